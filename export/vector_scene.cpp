// From the record of the run's drawing operations to the shapes of the final screen: each
// operation becomes its shapes here, scrolls go to the scroll's clipping, and the finished
// list loses what is covered and has its text cells joined into runs.
#include "export/vector_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "export/covered_shapes.h"
#include "export/dash_pattern.h"
#include "export/scroll_clip.h"
#include "export/text_runs.h"
#include "screen/raster/raster.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

constexpr std::uint16_t solid = 0xFFFF;

// One pixel as a stroke: one pixel long along x, one wide, centred in the pixel's row.
StrokedLine pixel_dot(std::int64_t x, std::int64_t y, int color) {
    const auto left = static_cast<double>(x);
    const double middle = static_cast<double>(y) + 0.5;
    return {left, middle, left + 1, middle, color, {}, 0};
}

}  // namespace

std::optional<StrokedLine> line_stroke(const LineDrawn& line) {
    bool shown = false;
    raster_line(line.x1, line.y1, line.x2, line.y2, line.style, [&](int, int) { shown = true; });
    if (!shown) return std::nullopt;

    using raster_detail::round_end;
    const std::int64_t x1 = round_end(line.x1);
    const std::int64_t y1 = round_end(line.y1);
    const std::int64_t x2 = round_end(line.x2);
    const std::int64_t y2 = round_end(line.y2);
    const int color = line.color & 15;
    const std::int64_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    if (steps == 0) return pixel_dot(x1, y1, color);

    // The pixels sit one step apart along the major axis; the stroke reaches half a step
    // beyond the end pixels' centres, so pixel i of the line is the stretch from i to i + 1
    // steps, as its bit of the dash pattern is.
    const double step_x = static_cast<double>(x2 - x1) / static_cast<double>(steps);
    const double step_y = static_cast<double>(y2 - y1) / static_cast<double>(steps);
    StrokedLine stroke;
    stroke.x1 = static_cast<double>(x1) + 0.5 - step_x / 2;
    stroke.y1 = static_cast<double>(y1) + 0.5 - step_y / 2;
    stroke.x2 = static_cast<double>(x2) + 0.5 + step_x / 2;
    stroke.y2 = static_cast<double>(y2) + 0.5 + step_y / 2;
    stroke.color = color;
    if (line.style != solid) {
        const double step_length = std::hypot(step_x, step_y);
        DashPattern pattern = dash_pattern(line.style);
        stroke.dashes = std::move(pattern.runs);
        for (double& run : stroke.dashes) run *= step_length;
        stroke.dash_offset = pattern.offset * step_length;
    }
    return stroke;
}

std::optional<std::variant<StrokedCircle, StrokedLine>> circle_outline(const CircleDrawn& circle) {
    bool shown = false;
    raster_circle(circle.x, circle.y, circle.radius, [&](int, int) { shown = true; });
    if (!shown) return std::nullopt;
    // The same centre and radius as the pixels of the outline take.
    const double cx = circle.x >= 0 ? std::trunc(circle.x + 0.5) : std::trunc(circle.x - 0.5);
    const double cy = circle.y >= 0 ? std::trunc(circle.y + 0.5) : std::trunc(circle.y - 0.5);
    const double radius = std::fabs((circle.x + circle.radius) - circle.x);
    const int color = circle.color & 15;
    if (radius == 0) {
        return pixel_dot(static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy), color);
    }
    return StrokedCircle{cx + 0.5, cy + 0.5, radius, color};
}

VectorScene vector_scene(const std::vector<DrawingOperation>& operations,
                         std::vector<PrimedCell> primed_cells) {
    std::vector<VectorShape> shapes;
    std::vector<VectorShape> saved;
    // The entry cursor's block in each cell where it shows, by its place in shapes.
    std::map<std::pair<int, int>, std::size_t> cursor_blocks;

    for (const DrawingOperation& operation : operations) {
        if (const auto* line = std::get_if<LineDrawn>(&operation)) {
            if (auto stroke = line_stroke(*line)) shapes.push_back({std::move(*stroke), {}});
        } else if (const auto* circle = std::get_if<CircleDrawn>(&operation)) {
            if (auto outline = circle_outline(*circle)) {
                std::visit(
                    [&](auto& figure) {
                        shapes.push_back({std::move(figure), {}});
                    },
                    *outline);
            }
        } else if (const auto* cell = std::get_if<CellPrinted>(&operation)) {
            shapes.push_back(
                {FilledArea{cell_rect(cell->row, cell->column), background_color}, {}});
            // A glyph in the background color shows nothing; outside the printable
            // characters of the program there is no text to set.
            const bool printable = cell->character >= 32 && cell->character < 127;
            if (printable && (cell->color & 15) != background_color) {
                shapes.push_back(
                    {TextRun{cell->row, cell->column,
                             std::string(1, static_cast<char>(cell->character)), cell->color & 15},
                     {}});
            }
        } else if (const auto* cleared = std::get_if<AreaCleared>(&operation)) {
            shapes.push_back(
                {FilledArea{{static_cast<double>(cleared->left), static_cast<double>(cleared->top),
                             static_cast<double>(cleared->left + cleared->width),
                             static_cast<double>(cleared->top + cleared->height)},
                            cleared->color & 15},
                 {}});
        } else if (const auto* scroll = std::get_if<RowsScrolled>(&operation)) {
            scroll_shapes(shapes, scroll->top_row, scroll->bottom_row);
            cursor_blocks.clear();
        } else if (const auto* inverted = std::get_if<CellInverted>(&operation)) {
            // The entry cursor over an empty cell is a block of the current color; the
            // entry hides it again before drawing anything else, which removes the block.
            const std::pair<int, int> place{inverted->row, inverted->column};
            const auto block = cursor_blocks.find(place);
            if (block != cursor_blocks.end() && block->second + 1 == shapes.size()) {
                shapes.pop_back();
                cursor_blocks.erase(block);
            } else {
                cursor_blocks[place] = shapes.size();
                shapes.push_back(
                    {FilledArea{cell_rect(inverted->row, inverted->column), inverted->color & 15},
                     {}});
            }
        } else if (std::holds_alternative<ScreenSaved>(operation)) {
            saved = shapes;
        } else if (std::holds_alternative<ScreenRestored>(operation)) {
            shapes = saved;
            cursor_blocks.clear();
        }
    }
    return {with_runs_joined(without_covered(shapes)), std::move(primed_cells)};
}

}  // namespace lapscheme::render

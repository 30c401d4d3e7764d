// From the record of the run's drawing operations to the shapes of the final screen.
#include "export/vector_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "screen/raster/raster.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

constexpr int background_color = 0;
constexpr std::uint16_t solid = 0xFFFF;
constexpr int pattern_length = 16;

PixelRect cell_rect(int row, int column, int columns = 1) {
    return {static_cast<double>(cell_width * (column - 1)),
            static_cast<double>(cell_height * (row - 1)),
            static_cast<double>(cell_width * (column - 1 + columns)),
            static_cast<double>(cell_height * row)};
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Where a shape can show: its bounds within its clip.
PixelRect visible_bounds(const VectorShape& shape) {
    const PixelRect bounds = pixel_bounds(shape.figure);
    return shape.clip ? intersection(bounds, *shape.clip) : bounds;
}

// One pixel as a stroke: one pixel long along x, one wide, centred in the pixel's row.
StrokedLine pixel_dot(std::int64_t x, std::int64_t y, int color) {
    const auto left = static_cast<double>(x);
    const double middle = static_cast<double>(y) + 0.5;
    return {left, middle, left + 1, middle, color, {}, 0};
}

// The on and off lengths of a 16-bit dash mask in pixel steps, starting with an on run, and
// how far into them the line's first pixel (bit 15) lies.
void dash_runs(std::uint16_t style, std::vector<double>& runs, double& offset) {
    const auto lit = [style](int step) {
        return ((style >> (15 - (step % pattern_length))) & 1u) != 0;
    };
    int start = 0;
    while (!(lit(start) && !lit(start + pattern_length - 1))) ++start;
    runs.clear();
    bool on = true;
    double length = 0;
    for (int step = start; step < start + pattern_length; ++step) {
        if (lit(step) != on) {
            runs.push_back(length);
            length = 0;
            on = !on;
        }
        ++length;
    }
    runs.push_back(length);
    offset = (pattern_length - start) % pattern_length;
}

void shift_down(VectorShape& shape, double dy) {
    std::visit(
        [dy](auto& figure) {
            using Figure = std::decay_t<decltype(figure)>;
            if constexpr (std::is_same_v<Figure, FilledArea>) {
                figure.area.top += dy;
                figure.area.bottom += dy;
            } else if constexpr (std::is_same_v<Figure, StrokedLine>) {
                figure.y1 += dy;
                figure.y2 += dy;
            } else if constexpr (std::is_same_v<Figure, StrokedCircle>) {
                figure.y += dy;
            } else {
                figure.row += static_cast<int>(dy) / cell_height;
            }
        },
        shape.figure);
    if (shape.clip) {
        shape.clip->top += dy;
        shape.clip->bottom += dy;
    }
}

// The shapes in rows top + 1 .. bottom move up one text row, those in row top are lost; a
// shape reaching across the area's edge is cut at it, each part clipped to where it shows.
void scroll_shapes(std::vector<VectorShape>& shapes, int top_row, int bottom_row) {
    const double area_top = cell_height * (top_row - 1);
    const double moving_top = cell_height * top_row;
    const double area_bottom = cell_height * bottom_row;
    const double screen_right = screen_width;
    const PixelRect above{0, -1e9, screen_right, area_top};
    const PixelRect below{0, area_bottom, screen_right, 1e9};
    const PixelRect moving{0, moving_top, screen_right, area_bottom};

    std::vector<VectorShape> scrolled;
    scrolled.reserve(shapes.size());
    const auto keep_part = [&](const VectorShape& shape, const PixelRect& part, double dy) {
        const PixelRect bounds = visible_bounds(shape);
        const PixelRect inside = intersection(bounds, part);
        if (inside.empty()) return;
        VectorShape piece = shape;
        if (!contains(part, bounds))
            piece.clip = shape.clip ? intersection(*shape.clip, part) : part;
        if (dy != 0) shift_down(piece, dy);
        scrolled.push_back(std::move(piece));
    };
    for (const VectorShape& shape : shapes) {
        keep_part(shape, above, 0);
        keep_part(shape, moving, -cell_height);
        keep_part(shape, below, 0);
    }
    shapes = std::move(scrolled);
    shapes.push_back({FilledArea{cell_rect(bottom_row, 1, text_columns), background_color}, {}});
}

bool is_cell_shape(const VectorShape& shape) {
    if (std::holds_alternative<TextRun>(shape.figure)) return true;
    const auto* area = std::get_if<FilledArea>(&shape.figure);
    return area != nullptr && area->area.right - area->area.left == cell_width &&
           area->area.bottom - area->area.top == cell_height;
}

// Leaves out every shape that later opaque areas cover entirely, and the text cells among
// them one by one.
std::vector<VectorShape> without_covered(const std::vector<VectorShape>& shapes) {
    std::vector<bool> covered(static_cast<std::size_t>(screen_width) * screen_height, false);
    const auto whole_pixels = [](const PixelRect& r, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(static_cast<int>(std::floor(r.left)), 0, screen_width);
        y0 = std::clamp(static_cast<int>(std::floor(r.top)), 0, screen_height);
        x1 = std::clamp(static_cast<int>(std::ceil(r.right)), 0, screen_width);
        y1 = std::clamp(static_cast<int>(std::ceil(r.bottom)), 0, screen_height);
    };
    const auto all_covered = [&](const PixelRect& r) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        whole_pixels(r, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!covered[static_cast<std::size_t>(y * screen_width + x)]) return false;
            }
        }
        return true;  // also when nothing of it lies on the screen
    };
    const auto cover = [&](const PixelRect& r) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        whole_pixels(r, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                covered[static_cast<std::size_t>(y * screen_width + x)] = true;
        }
    };

    std::vector<VectorShape> kept;
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if (const auto* run = std::get_if<TextRun>(&shape->figure)) {
            // Each cell on its own: the cells still seen stay, in runs.
            std::optional<VectorShape> part;
            std::vector<VectorShape> parts;
            for (std::size_t i = 0; i < run->text.size(); ++i) {
                const int column = run->column + static_cast<int>(i);
                PixelRect cell = cell_rect(run->row, column);
                if (shape->clip) cell = intersection(cell, *shape->clip);
                if (all_covered(cell)) {
                    if (part) parts.push_back(std::move(*part));
                    part.reset();
                    continue;
                }
                if (!part)
                    part = VectorShape{TextRun{run->row, column, "", run->color}, shape->clip};
                std::get<TextRun>(part->figure).text += run->text[i];
            }
            if (part) parts.push_back(std::move(*part));
            for (auto p = parts.rbegin(); p != parts.rend(); ++p) kept.push_back(std::move(*p));
            continue;
        }
        const PixelRect bounds = visible_bounds(*shape);
        if (all_covered(bounds)) continue;
        if (const auto* area = std::get_if<FilledArea>(&shape->figure)) {
            cover(shape->clip ? intersection(area->area, *shape->clip) : area->area);
        }
        kept.push_back(*shape);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

// Text cells printed one after another become one background and one run of text each
// line: consecutive cell shapes with the same clip cover distinct cells (a cell printed
// twice lost its first glyph to the second's background already), so their backgrounds may
// go first and their characters after.
std::vector<VectorShape> with_runs_joined(const std::vector<VectorShape>& shapes) {
    std::vector<VectorShape> joined;
    std::size_t i = 0;
    while (i < shapes.size()) {
        if (!is_cell_shape(shapes[i])) {
            joined.push_back(shapes[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < shapes.size() && is_cell_shape(shapes[end]) &&
               shapes[end].clip == shapes[i].clip) {
            ++end;
        }
        std::vector<VectorShape> areas;
        std::vector<VectorShape> runs;
        for (std::size_t k = i; k < end; ++k) {
            if (const auto* area = std::get_if<FilledArea>(&shapes[k].figure)) {
                auto* last =
                    areas.empty() ? nullptr : std::get_if<FilledArea>(&areas.back().figure);
                if (last != nullptr && last->color == area->color &&
                    last->area.top == area->area.top && last->area.bottom == area->area.bottom &&
                    last->area.right == area->area.left) {
                    last->area.right = area->area.right;
                } else {
                    areas.push_back(shapes[k]);
                }
            } else {
                const auto& run = std::get<TextRun>(shapes[k].figure);
                auto* last = runs.empty() ? nullptr : std::get_if<TextRun>(&runs.back().figure);
                if (last != nullptr && last->color == run.color && last->row == run.row &&
                    last->column + static_cast<int>(last->text.size()) == run.column) {
                    last->text += run.text;
                } else {
                    runs.push_back(shapes[k]);
                }
            }
        }
        joined.insert(joined.end(), areas.begin(), areas.end());
        joined.insert(joined.end(), runs.begin(), runs.end());
        i = end;
    }
    return joined;
}

}  // namespace

PixelRect pixel_bounds(const VectorFigure& figure) {
    return std::visit(
        [](const auto& f) -> PixelRect {
            using Figure = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<Figure, FilledArea>) {
                return f.area;
            } else if constexpr (std::is_same_v<Figure, StrokedLine>) {
                // The stroke is one pixel wide: its corners lie half a pixel across from its
                // ends.
                const double length = std::hypot(f.x2 - f.x1, f.y2 - f.y1);
                const double half_x = length > 0 ? 0.5 * std::fabs(f.y2 - f.y1) / length : 0.5;
                const double half_y = length > 0 ? 0.5 * std::fabs(f.x2 - f.x1) / length : 0.5;
                return {std::floor(std::min(f.x1, f.x2) - half_x),
                        std::floor(std::min(f.y1, f.y2) - half_y),
                        std::ceil(std::max(f.x1, f.x2) + half_x),
                        std::ceil(std::max(f.y1, f.y2) + half_y)};
            } else if constexpr (std::is_same_v<Figure, StrokedCircle>) {
                return {std::floor(f.x - f.radius - 0.5), std::floor(f.y - f.radius - 0.5),
                        std::ceil(f.x + f.radius + 0.5), std::ceil(f.y + f.radius + 0.5)};
            } else {
                return cell_rect(f.row, f.column, static_cast<int>(f.text.size()));
            }
        },
        figure);
}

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
        dash_runs(line.style, stroke.dashes, stroke.dash_offset);
        for (double& run : stroke.dashes) run *= step_length;
        stroke.dash_offset *= step_length;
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

VectorScene vector_scene(const std::vector<DrawingOperation>& operations) {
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
    return {with_runs_joined(without_covered(shapes))};
}

}  // namespace lapscheme::render

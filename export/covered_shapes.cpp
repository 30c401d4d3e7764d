// The shapes are walked from the last drawn to the first, marking the screen's pixels that
// opaque areas cover: a shape whose every pixel is already marked cannot show.
#include "export/covered_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "export/shape_bounds.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

// The screen's pixels, each marked once a later opaque area covers it.
class CoveredPixels {
  public:
    bool all_covered(const PixelRect& r) const {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        whole_pixels(r, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!covered_[static_cast<std::size_t>(y * screen_width + x)]) return false;
            }
        }
        return true;  // also when nothing of it lies on the screen
    }

    void cover(const PixelRect& r) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        whole_pixels(r, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                covered_[static_cast<std::size_t>(y * screen_width + x)] = true;
        }
    }

  private:
    static void whole_pixels(const PixelRect& r, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(static_cast<int>(std::floor(r.left)), 0, screen_width);
        y0 = std::clamp(static_cast<int>(std::floor(r.top)), 0, screen_height);
        x1 = std::clamp(static_cast<int>(std::ceil(r.right)), 0, screen_width);
        y1 = std::clamp(static_cast<int>(std::ceil(r.bottom)), 0, screen_height);
    }

    std::vector<bool> covered_ =
        std::vector<bool>(static_cast<std::size_t>(screen_width) * screen_height, false);
};

// The cells of a run still seen, in runs, in drawing order.
std::vector<VectorShape> seen_cells(const VectorShape& shape, const TextRun& run,
                                    const CoveredPixels& covered) {
    std::optional<VectorShape> part;
    std::vector<VectorShape> parts;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        const int column = run.column + static_cast<int>(i);
        PixelRect cell = cell_rect(run.row, column);
        if (shape.clip) cell = intersection(cell, *shape.clip);
        if (covered.all_covered(cell)) {
            if (part) parts.push_back(std::move(*part));
            part.reset();
            continue;
        }
        if (!part) part = VectorShape{TextRun{run.row, column, "", run.color}, shape.clip};
        std::get<TextRun>(part->figure).text += run.text[i];
    }
    if (part) parts.push_back(std::move(*part));
    return parts;
}

}  // namespace

std::vector<VectorShape> without_covered(const std::vector<VectorShape>& shapes) {
    CoveredPixels covered;
    std::vector<VectorShape> kept;
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if (const auto* run = std::get_if<TextRun>(&shape->figure)) {
            std::vector<VectorShape> parts = seen_cells(*shape, *run, covered);
            for (auto p = parts.rbegin(); p != parts.rend(); ++p) kept.push_back(std::move(*p));
            continue;
        }
        if (covered.all_covered(visible_bounds(*shape))) continue;
        if (const auto* area = std::get_if<FilledArea>(&shape->figure)) {
            covered.cover(shape->clip ? intersection(area->area, *shape->clip) : area->area);
        }
        kept.push_back(*shape);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

}  // namespace lapscheme::render

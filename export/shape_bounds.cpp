// A stroke's bounds reach half its width across from its ends, a circle's half a pixel
// beyond its radius, both out to whole pixels.
#include "export/shape_bounds.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "screen/surface/surface.h"

namespace lapscheme::render {

// Row 2, column 3, columns 2 gives x from 2 * cell_width to 4 * cell_width and y from cell_height
// to 2 * cell_height.
PixelRect cell_rect(int row, int column, int columns) {
    return {static_cast<double>(cell_width * (column - 1)),
            static_cast<double>(cell_height * (row - 1)),
            static_cast<double>(cell_width * (column - 1 + columns)),
            static_cast<double>(cell_height * row)};
}

// No overlap test: rectangles apart give left >= right or top >= bottom, which empty() reports.
PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Shared edges count as inside, so a shape ending exactly on a part's edge needs no clip.
bool contains(const PixelRect& outer, const PixelRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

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
                // Half the stroke's width projected on each axis: a horizontal line from (0, 0.5)
                // to (10, 0.5) gets half_x 0 and half_y 0.5, so bounds 0, 0, 10, 1; a line of
                // length 0 takes half a pixel both ways.
                const double half_x = length > 0 ? 0.5 * std::fabs(f.y2 - f.y1) / length : 0.5;
                const double half_y = length > 0 ? 0.5 * std::fabs(f.x2 - f.x1) / length : 0.5;
                return {std::floor(std::min(f.x1, f.x2) - half_x),
                        std::floor(std::min(f.y1, f.y2) - half_y),
                        std::ceil(std::max(f.x1, f.x2) + half_x),
                        std::ceil(std::max(f.y1, f.y2) + half_y)};
            } else if constexpr (std::is_same_v<Figure, StrokedCircle>) {
                // The outline is one pixel wide, so it reaches half a pixel past the radius on
                // each side.
                return {std::floor(f.x - f.radius - 0.5), std::floor(f.y - f.radius - 0.5),
                        std::ceil(f.x + f.radius + 0.5), std::ceil(f.y + f.radius + 0.5)};
            } else {
                // A run takes one cell per character of its text.
                return cell_rect(f.row, f.column, static_cast<int>(f.text.size()));
            }
        },
        figure);
}

PixelRect visible_bounds(const VectorShape& shape) {
    const PixelRect bounds = pixel_bounds(shape.figure);
    // A clip can only narrow the bounds.
    return shape.clip ? intersection(bounds, *shape.clip) : bounds;
}

}  // namespace lapscheme::render

// Vector shapes as text in the tests' failure messages, so a mismatch names the figure, its
// place and its clip instead of showing bytes.
#pragma once

#include <ostream>
#include <variant>
#include <vector>

#include "export/vector_shapes.h"

namespace lapscheme::render {

// Prints a rectangle as {left, top, right, bottom}; PrintTo uses it for a shape's clip.
inline std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}

// googletest finds PrintTo through argument-dependent lookup, so it must stay in VectorShape's
// namespace to be used in failure messages.
inline void PrintTo(const VectorShape& shape, std::ostream* out) {
    std::visit(
        [out](const auto& f) {
            using Figure = std::decay_t<decltype(f)>;
            // Chosen at compile time per alternative; the last branch takes whatever alternative
            // remains and needs row, column, text and color on it. A line prints only how many
            // dashes it has, not their lengths.
            if constexpr (std::is_same_v<Figure, FilledArea>) {
                *out << "area " << f.area << " color " << f.color;
            } else if constexpr (std::is_same_v<Figure, StrokedLine>) {
                *out << "line (" << f.x1 << ", " << f.y1 << ") to (" << f.x2 << ", " << f.y2
                     << ") color " << f.color << " dashes " << f.dashes.size();
            } else if constexpr (std::is_same_v<Figure, StrokedCircle>) {
                *out << "circle (" << f.x << ", " << f.y << ") radius " << f.radius << " color "
                     << f.color;
            } else {
                *out << "text row " << f.row << " column " << f.column << " \"" << f.text
                     << "\" color " << f.color;
            }
        },
        shape.figure);
    // Only a set clip is printed; an unclipped shape ends after its color.
    if (shape.clip) *out << " clipped to " << *shape.clip;
}

}  // namespace lapscheme::render

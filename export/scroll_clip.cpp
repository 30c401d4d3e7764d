// Each shape is split into three parts: above the scrolled area, within its moving rows,
// and below it; only the middle part moves, and a part that does not show is dropped.
#include "export/scroll_clip.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "export/shape_bounds.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

// Moves a shape down by dy pixels, up when dy is negative; a text run moves by whole rows, so dy
// of -cell_height moves it up one row.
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
    // The clip moves with the figure, so the cut stays at the same part of it.
    if (shape.clip) {
        shape.clip->top += dy;
        shape.clip->bottom += dy;
    }
}

}  // namespace

void scroll_shapes(std::vector<VectorShape>& shapes, int top_row, int bottom_row) {
    // Rows count from 1, so top_row begins at cell_height * (top_row - 1); the moving band starts
    // one row lower, so a shape within top_row alone falls in no part and is dropped.
    const double area_top = cell_height * (top_row - 1);
    const double moving_top = cell_height * top_row;
    const double area_bottom = cell_height * bottom_row;
    const double screen_right = screen_width;
    // The huge bounds stand for no limit above or below the screen.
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
        // A shape wholly inside its part keeps its clip; otherwise it is clipped to the part,
        // within any clip it had, before it moves.
        if (!contains(part, bounds))
            piece.clip = shape.clip ? intersection(*shape.clip, part) : part;
        if (dy != 0) shift_down(piece, dy);
        scrolled.push_back(std::move(piece));
    };
    // The pieces of one shape take its place in the list, so later shapes still cover earlier
    // ones.
    for (const VectorShape& shape : shapes) {
        keep_part(shape, above, 0);
        keep_part(shape, moving, -cell_height);
        keep_part(shape, below, 0);
    }
    shapes = std::move(scrolled);
    // Appended last so it is drawn over everything: the bottom row, left empty by the move, shows
    // only the background.
    shapes.push_back({FilledArea{cell_rect(bottom_row, 1, text_columns), background_color}, {}});
}

}  // namespace lapscheme::render

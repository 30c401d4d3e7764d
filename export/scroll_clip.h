// A scroll of text rows among vector shapes: what lies in the scrolled rows moves up one
// text row, what reaches across the scrolled area's edges is cut there, and the area's top
// row is lost, as the screen's pixels scroll.
#pragma once

#include <vector>

#include "export/vector_shapes.h"

namespace lapscheme::render {

// The shapes in rows top_row + 1 .. bottom_row move up one text row, those in top_row are
// lost; a shape reaching across the area's edge is cut at it, each part clipped to where it
// shows. The bottom row is then filled with the background.
void scroll_shapes(std::vector<VectorShape>& shapes, int top_row, int bottom_row);

}  // namespace lapscheme::render

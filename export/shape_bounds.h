// Where shapes lie on the screen, in whole pixels: the rectangle of a text cell, the pixels
// a figure can light, and the overlap of two rectangles. The scroll, the covering of shapes
// and the scene itself all measure with these.
#pragma once

#include "export/vector_shapes.h"

namespace lapscheme::render {

// The text cells of row, from column on, columns of them (rows and columns from 1).
PixelRect cell_rect(int row, int column, int columns = 1);

// Where a and b overlap; empty() when they do not.
PixelRect intersection(const PixelRect& a, const PixelRect& b);

bool contains(const PixelRect& outer, const PixelRect& inner);

// The smallest rectangle of whole pixels that holds every pixel the figure can light.
PixelRect pixel_bounds(const VectorFigure& figure);

// Where a shape can show: its figure's bounds within its clip.
PixelRect visible_bounds(const VectorShape& shape);

}  // namespace lapscheme::render

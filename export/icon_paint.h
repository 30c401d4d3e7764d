// The icon grid painted as a full-color picture: each grid pixel a square block, the tile's
// corners rounded with soft edges, and its border a rim like the program's window frame.
#pragma once

#include "export/icon_grid.h"
#include "export/rgba_image.h"

namespace lapscheme::render {

// size by size pixels, size a whole multiple of grid.size: the grid enlarged, clipped to a
// square with corners of radius size / 8, smoothed by 4 x 4 samples a pixel; background
// within one grid pixel of the edge shows the rim color, outside the tile is transparent.
RgbaImage painted_icon(const IconGrid& grid, int size);

}  // namespace lapscheme::render

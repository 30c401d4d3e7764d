// The desktop icon as color indexes on a square grid of icon pixels: the program's logo,
// cut from the screen, centred on a black tile with a bar in a phase belt's color beneath
// each of its glyphs. The icon's pictures, PNG and SVG, are drawn from this grid.
#pragma once

#include <optional>
#include <vector>

#include "export/indexed_image.h"

namespace lapscheme::render {

// The tile's black and its rim's dark grey, as the program's screen and its frame.
inline constexpr int icon_background_color = 0;
inline constexpr int icon_rim_color = 8;

struct IconGrid {
    int size = 0;
    std::vector<int> colors;  // size * size color indexes, row by row
    int& at(int x, int y) { return colors[static_cast<std::size_t>(y * size + x)]; }
    int at(int x, int y) const { return colors[static_cast<std::size_t>(y * size + x)]; }
};

// The logo's pixels (those not in the background color) centred on a tile of grid_size, a
// bar under each glyph in the belt colors of the slot tables in turn; columns without a pixel
// separate the glyphs. Nothing when the logo has no pixel.
std::optional<IconGrid> icon_grid(const IndexedImage& logo, int grid_size);

// The strokes made two pixels thick (each pixel also colours its right and lower neighbours
// where they are background), so that they survive being shrunk to the smallest icon.
IconGrid thickened(const IconGrid& grid);

}  // namespace lapscheme::render

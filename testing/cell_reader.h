// The one glyph matcher of the tests and the fuzz targets: text cells read back from the
// surface or from a picture (a screenshot, a drawn dialog), so that a test states what a row
// shows (" Z=", " 36 ") and in which color, not which pixels it has. Also the cell pictures
// that a failed comparison prints, one hex digit a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/surface/surface.h"
#include "screen/text/font.h"
#include "testing/rgb_picture.h"

namespace lapscheme::testing {

// A cell's pixels of one kind as a glyph is stored: one byte per pixel row, top row first,
// bit 7 the leftmost pixel.
using CellPattern = std::array<std::uint8_t, cell_height>;

// The character (32..255) whose glyph is exactly pattern, the lowest when glyphs share a
// shape; '?' when none is.
char character_of(const CellPattern& pattern);

// The set pixels (pixel != 0) of the cell in row 1..30, column 1..80; throws
// std::out_of_range for a cell off the grid.
CellPattern cell_pattern(const Surface& surface, int row, int column);

// The character whose glyph the cell shows, whatever its color; a blank cell is ' ', the
// entry cursor's solid block '\xDB', and '?' stands for anything else (a line through the
// cell, a glyph drawn over).
char char_at(const Surface& surface, int row, int column);
// The characters of length cells of one row, from column on.
std::string text_at(const Surface& surface, int row, int column, int length);

// As text_at, but a cell counts only when its glyph is drawn in color on color 0: a glyph
// in another color, or a pixel of a third color in the cell, reads '?'.
std::string text_at(const Surface& surface, int row, int column, int length, int color);

inline constexpr int no_set_pixel = -1;
inline constexpr int mixed_colors = -2;

// The color of the set pixels of the cell: no_set_pixel (-1) for a blank cell,
// mixed_colors (-2) when they differ.
int color_at(const Surface& surface, int row, int column);

// The color of every printed glyph of length cells from column on; no_set_pixel when all
// are blank, mixed_colors when they differ.
int text_color(const Surface& surface, int row, int column, int length);

// Every pixel of the character's glyph in the cell holds color; other pixels may hold
// anything (a line drawn through the cell adds pixels but takes none away).
bool glyph_stands_in(const Surface& surface, int row, int column, char character, int color);

// count cells of a picture whose glyphs are drawn in foreground on background, from pixel
// (left, top) on: the character each shows, '?' for anything else (a pixel of a
// third color, a cell off the picture).
std::string text_in_picture(const RgbPicture& picture, int left, int top, int count,
                            std::uint32_t foreground, std::uint32_t background);

// The cell at (row, column) as the surface holds it, one hex digit per pixel's color, one
// line per pixel row.
std::string cell_picture(const Surface& surface, int row, int column);
// The glyph of character in color on color 0, drawn as cell_picture draws a cell.
std::string glyph_picture(unsigned char character, int color);
// A cell of one color throughout.
std::string filled_picture(int color);

}  // namespace lapscheme::testing

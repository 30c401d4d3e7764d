// Text cells as pictures: one hex digit per pixel color, 8 per line, 16 lines, so a
// failed comparison shows the glyph that was drawn beside the one that was expected.
#pragma once

#include <string>

#include "screen/surface/surface.h"
#include "screen/text/font.h"

namespace lapscheme::testing {

inline char color_digit(int color) { return "0123456789abcdef"[color & 15]; }

// The cell at (row, column) as the surface holds it.
inline std::string cell_picture(const Surface& surface, int row, int column) {
    std::string picture;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            picture += color_digit(
                surface.pixel(cell_width * (column - 1) + x, cell_height * (row - 1) + y));
        }
        picture += '\n';
    }
    return picture;
}

// The cell as a glyph of the font in color on the background 0.
inline std::string glyph_picture(unsigned char character, int color) {
    std::string picture;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const bool set = (vga_font[character][y] & (0x80 >> x)) != 0;
            picture += set ? color_digit(color) : '0';
        }
        picture += '\n';
    }
    return picture;
}

// A cell of one color throughout.
inline std::string filled_picture(int color) { return glyph_picture(0xDB, color); }

}  // namespace lapscheme::testing

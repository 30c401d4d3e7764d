// Reads text cells back from the surface, so tests and fuzz targets can state what a row
// shows ("Z=", " 36 ") and in which color, not which pixels it has.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "screen/surface/surface.h"
#include "screen/text/font.h"

namespace lapscheme::testing {

// The set pixels (pixel != 0) of the cell in row 1..30, column 1..80, in the font's layout:
// one byte per pixel row, top row first, bit 7 the leftmost pixel.
inline std::array<std::uint8_t, cell_height> cell_pattern(const Surface& surface, int row,
                                                          int column) {
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) {
        throw std::out_of_range("no text cell at row " + std::to_string(row) + ", column " +
                                std::to_string(column));
    }
    std::array<std::uint8_t, cell_height> pattern{};
    for (int y = 0; y < cell_height; ++y) {
        unsigned bits = 0;
        for (int x = 0; x < cell_width; ++x) {
            if (surface.pixel(cell_width * (column - 1) + x, cell_height * (row - 1) + y) != 0) {
                bits |= 0x80u >> x;
            }
        }
        pattern[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(bits);
    }
    return pattern;
}

// The printable character (32..126) whose glyph the cell shows, whatever its color; a
// blank cell is ' ', and '?' stands for anything else (a line through the cell, a glyph
// drawn over).
inline char char_at(const Surface& surface, int row, int column) {
    const auto pattern = cell_pattern(surface, row, column);
    for (int character = 32; character <= 126; ++character) {
        if (vga_font[static_cast<std::size_t>(character)] == pattern) {
            return static_cast<char>(character);
        }
    }
    return '?';
}

// The characters of length cells of one row, from column on.
inline std::string text_at(const Surface& surface, int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += char_at(surface, row, column + i);
    return text;
}

inline constexpr int no_set_pixel = -1;
inline constexpr int mixed_colors = -2;

// The color of the set pixels of the cell: no_set_pixel (-1) for a blank cell,
// mixed_colors (-2) when they differ.
inline int color_at(const Surface& surface, int row, int column) {
    cell_pattern(surface, row, column);  // checks the cell lies on the grid
    int color = no_set_pixel;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const int value =
                surface.pixel(cell_width * (column - 1) + x, cell_height * (row - 1) + y);
            if (value == 0) continue;
            if (color == no_set_pixel) {
                color = value;
            } else if (value != color) {
                return mixed_colors;
            }
        }
    }
    return color;
}

}  // namespace lapscheme::testing

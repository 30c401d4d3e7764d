/*
 * Reads characters and colors back out of the text cells of a Surface, or out of an RgbPicture, by
 * matching pixel patterns against vga_font. A cell is sampled through surface_cell, which turns
 * cell-local pixel (x, y) into surface coordinates. ink_pattern or cell_pattern then folds the
 * pixels into one byte per pixel row, and character_of looks that pattern up among the glyphs
 * 32..255. color_at and text_color report the single color of a cell's set pixels instead.
 * cell_picture and glyph_picture write a cell or a glyph as hex-digit text for a test's failure
 * message.
 */
#include "testing/cell_reader.h"

#include <stdexcept>

namespace lapscheme::testing {
namespace {

// Rows and columns count from 1, and text_rows and text_columns are the last valid ones, so row 0
// or column text_columns + 1 throws.
void check_on_grid(int row, int column) {
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) {
        throw std::out_of_range("no text cell at row " + std::to_string(row) + ", column " +
                                std::to_string(column));
    }
}

// The cell's pixels of the ink as a pattern; clean turns false at a pixel that is neither
// the ink nor the background.
template <class Pixel>
CellPattern ink_pattern(Pixel pixel_at, auto ink, auto background, bool& clean) {
    CellPattern pattern{};
    clean = true;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const auto pixel = pixel_at(x, y);
            if (pixel == ink) {
                // Bit 7 is the leftmost pixel, so x = 0 sets 0x80 and x = 3 sets 0x10, as the font
                // stores its glyphs.
                pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
            } else if (pixel != background) {
                // The scan goes on after a third color, so the ink pattern is still complete; the
                // caller decides through clean whether to use it.
                clean = false;
            }
        }
    }
    return pattern;
}

auto surface_cell(const Surface& surface, int row, int column) {
    // The lambda keeps a reference to surface, so it must not outlive it. For row 2, column 3,
    // local (0, 0) maps to surface pixel (2 * cell_width, cell_height).
    return [&surface, row, column](int x, int y) {
        return surface.pixel(cell_width * (column - 1) + x, cell_height * (row - 1) + y);
    };
}

char char_in_color(const Surface& surface, int row, int column, int color) {
    check_on_grid(row, column);
    bool clean = true;
    const CellPattern pattern = ink_pattern(surface_cell(surface, row, column), std::uint8_t(color),
                                            std::uint8_t{0}, clean);
    // Any pixel that is neither color nor 0 makes the cell read '?', even when the ink pixels
    // alone match a glyph.
    return clean ? character_of(pattern) : '?';
}

// Only the low four bits are used, so color 17 prints as '1'.
char color_digit(int color) { return "0123456789abcdef"[color & 15]; }

}  // namespace

char character_of(const CellPattern& pattern) {
    // From the space up, so a printable character wins over a later glyph of the same shape.
    for (int character = 32; character <= 255; ++character) {
        if (vga_font[static_cast<std::size_t>(character)] == pattern) {
            return static_cast<char>(character);
        }
    }
    // Characters below 32 are never returned; a pattern that matches no glyph from 32 to 255 reads
    // '?'.
    return '?';
}

CellPattern cell_pattern(const Surface& surface, int row, int column) {
    check_on_grid(row, column);
    CellPattern pattern{};
    const auto pixel_at = surface_cell(surface, row, column);
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            // Any nonzero pixel counts whatever its color, so a glyph drawn in two colors still
            // matches its character.
            if (pixel_at(x, y) != 0) {
                pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
            }
        }
    }
    return pattern;
}

char char_at(const Surface& surface, int row, int column) {
    return character_of(cell_pattern(surface, row, column));
}

std::string text_at(const Surface& surface, int row, int column, int length) {
    std::string text;
    // Each cell is checked on its own, so a run past the last column throws at the first cell off
    // the grid; a length of 0 or less gives an empty string.
    for (int i = 0; i < length; ++i) text += char_at(surface, row, column + i);
    return text;
}

std::string text_at(const Surface& surface, int row, int column, int length, int color) {
    std::string text;
    for (int i = 0; i < length; ++i) text += char_in_color(surface, row, column + i, color);
    return text;
}

int color_at(const Surface& surface, int row, int column) {
    check_on_grid(row, column);
    const auto pixel_at = surface_cell(surface, row, column);
    int color = no_set_pixel;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const int value = pixel_at(x, y);
            // Background pixels are skipped. The first set pixel fixes the color, and the first
            // one that differs returns mixed_colors at once.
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

int text_color(const Surface& surface, int row, int column, int length) {
    int color = no_set_pixel;
    for (int i = 0; i < length; ++i) {
        const int cell = color_at(surface, row, column + i);
        if (cell == no_set_pixel) continue;
        // Blank cells are passed over, so " 36 " has one color when both digits do. Two printed
        // cells in different colors, or a cell that is itself mixed, give mixed_colors.
        if (color != no_set_pixel && cell != color) return mixed_colors;
        color = cell;
    }
    return color;
}

bool glyph_stands_in(const Surface& surface, int row, int column, char character, int color) {
    check_on_grid(row, column);
    bool clean = true;
    const CellPattern in_color = ink_pattern(surface_cell(surface, row, column),
                                             std::uint8_t(color), std::uint8_t{0}, clean);
    // The char goes through unsigned char so that characters above 127 index the upper half of the
    // font and not a negative position.
    const auto& glyph = vga_font[static_cast<unsigned char>(character)];
    for (std::size_t y = 0; y < glyph.size(); ++y) {
        // Containment, not equality: every glyph bit must be set in color, and extra bits of color
        // in the cell are allowed.
        if ((in_color[y] & glyph[y]) != glyph[y]) return false;
    }
    return true;
}

std::string text_in_picture(const RgbPicture& picture, int left, int top, int count,
                            std::uint32_t foreground, std::uint32_t background) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Cells lie side by side with no gap, so cell i starts at left + i * cell_width.
        const int cell_left = left + i * cell_width;
        // A cell that would reach past any edge reads '?' and the loop goes on, so a positive
        // count always gives count characters.
        if (cell_left < 0 || cell_left + cell_width > picture.width || top < 0 ||
            top + cell_height > picture.height) {
            text += '?';
            continue;
        }
        bool clean = true;
        const CellPattern pattern =
            ink_pattern([&](int x, int y) { return picture.at(cell_left + x, top + y); },
                        foreground, background, clean);
        text += clean ? character_of(pattern) : '?';
    }
    return text;
}

std::string cell_picture(const Surface& surface, int row, int column) {
    const auto pixel_at = surface_cell(surface, row, column);
    std::string picture;
    for (int y = 0; y < cell_height; ++y) {
        // Each pixel becomes the hex digit of its color's low four bits, so the text compares line
        // by line with glyph_picture.
        for (int x = 0; x < cell_width; ++x) picture += color_digit(pixel_at(x, y));
        picture += '\n';
    }
    return picture;
}

std::string glyph_picture(unsigned char character, int color) {
    std::string picture;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const bool set = (vga_font[character][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            picture += set ? color_digit(color) : '0';
        }
        picture += '\n';
    }
    return picture;
}

// Glyph 0xDB is the solid block, the same glyph char_at reads for the entry cursor.
std::string filled_picture(int color) { return glyph_picture(0xDB, color); }

}  // namespace lapscheme::testing

// Glyphs and scrolling of the text cells, written through the surface.
#include "screen/text/text_writer.h"

#include "screen/text/font.h"

namespace lapscheme {

namespace {

// Each font byte is one pixel row, with bit 0x80 the leftmost pixel: 0x18 sets x 3 and 4. Clear
// bits get the background, so the glyph replaces the whole cell.
void draw_glyph(Surface::Edit& edit, const TextGrid& grid, unsigned char character) {
    const int left = cell_width * (grid.column() - 1);
    const int top = cell_height * (grid.row() - 1);
    const auto& glyph = vga_font[character];
    for (int y = 0; y < cell_height; ++y) {
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < cell_width; ++x) {
            const bool set = (bits & (0x80u >> x)) != 0;
            edit.put(left + x, top + y, set ? grid.color() : background_color);
        }
    }
    edit.drawn(CellPrinted{grid.row(), grid.column(), character, grid.color()});
}

}  // namespace

void write_text(Surface::Edit& edit, TextGrid& grid, std::string_view text) {
    if (text.empty()) return;
    // The wrap left by a text ending in column 80 is taken only here, so the line feed happens
    // once further output actually comes.
    if (grid.take_wrap()) write_line_feed(edit, grid);
    for (std::size_t i = 0; i < text.size(); ++i) {
        draw_glyph(edit, grid, static_cast<unsigned char>(text[i]));
        if (grid.advance(i + 1 < text.size())) write_line_feed(edit, grid);
    }
}

void write_line_feed(Surface::Edit& edit, TextGrid& grid) {
    // A band comes back only when the cursor leaves the scroll area. Its pixel rows map back to
    // text rows: [0, 464) gives rows 1 to 29.
    if (const auto area = grid.line_feed()) {
        edit.scroll_up(area->top, area->bottom, cell_height, background_color);
        edit.drawn(RowsScrolled{area->top / cell_height + 1, area->bottom / cell_height});
    }
}

void toggle_cell(Surface::Edit& edit, const TextGrid& grid) {
    const int left = cell_width * (grid.column() - 1);
    const int top = cell_height * (grid.row() - 1);
    for (int y = top; y < top + cell_height; ++y) {
        for (int x = left; x < left + cell_width; ++x) {
            // Exclusive-or with the same color twice gives the old pixel back. Each put also marks
            // its row changed.
            edit.put(x, y, edit.at(x, y) ^ grid.color());
        }
    }
    edit.drawn(CellInverted{grid.row(), grid.column(), grid.color()});
}

}  // namespace lapscheme

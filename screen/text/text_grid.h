// The rules of the 80 by 30 grid of text cells, without pixels: where the cursor stands,
// when printing wraps to a new line, when a line feed scrolls the text area, and where the
// next print zone starts. The drawing of glyphs follows these answers (text_writer.h).
#pragma once

#include <cstddef>
#include <optional>

#include "screen/surface/row_band.h"

namespace lapscheme {

class TextGrid {
  public:
    int row() const { return row_; }
    int column() const { return column_; }
    bool wrap_pending() const { return wrap_pending_; }
    int color() const { return color_; }

    // A new screen: the cursor in row 1, column 1, color 15, rows 1 to 29 scrolling.
    void reset();

    // Integer arguments arrive as the program computed them and are rounded to the nearest
    // integer, ties to even. False, and nothing changes, when one lies off the grid.
    bool set_cursor(double row, double column);
    bool set_color(double index);

    // Puts the cursor at a cell again (number entry's redraw); row, column on the grid.
    void place(int row, int column, bool wrap_pending);

    // A text of length characters printed now would run past column 80 and does not start
    // in column 1 (where it could not fit any better): it starts on a new line.
    bool wraps_before(std::size_t length) const;

    // Takes back a pending wrap; true when there was one (the next output starts with a
    // line feed).
    bool take_wrap();

    // After a glyph was drawn at the cursor: moves one column on. True when the cursor ran
    // past column 80 and more characters follow, so a line feed comes first; for the last
    // character the cursor stays in column 80 with a wrap pending.
    bool advance(bool more_follow);

    // Moves to column 1 of the next row. When that row lies below the scroll area, the
    // cursor stays on its bottom row and the answer is the pixel rows to scroll up by one
    // text row (the bottom text row becoming blank).
    std::optional<RowBand> line_feed();

    // next_zone's stop after a space: column 1, or the start of a print zone (every 14
    // columns) that still fits 14 columns, or the last column.
    bool at_zone_stop() const;

    // The closing prompt's row: row 30 alone scrolls, the cursor at its start.
    void enter_closing_row();

  private:
    int color_ = 15;
    int row_ = 1;
    int column_ = 1;
    bool wrap_pending_ = false;
    int scroll_top_ = 1;
    int scroll_bottom_ = 29;
};

}  // namespace lapscheme

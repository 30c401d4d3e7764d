// The cursor, wrapping, scrolling and print zones of the text cells.
#include "screen/text/text_grid.h"

#include <cmath>

#include "screen/surface/surface.h"

namespace lapscheme {

namespace {

// Print zones are 14 columns wide; the last one that can start fits 14 columns.
constexpr int zone_width = 14;
constexpr int last_zone_column = text_columns - 13;

// An integer argument as the program gives it: rounded to the nearest integer, ties to
// even. True when the result lies in first..last (a NaN never does).
bool round_into(double value, int first, int last, int& result) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= first && rounded <= last)) return false;
    result = static_cast<int>(rounded);
    return true;
}

}  // namespace

void TextGrid::reset() { *this = TextGrid{}; }

bool TextGrid::set_cursor(double row, double column) {
    int new_row = 0;
    int new_column = 0;
    if (!round_into(row, 1, text_rows, new_row) ||
        !round_into(column, 1, text_columns, new_column)) {
        return false;
    }
    row_ = new_row;
    column_ = new_column;
    wrap_pending_ = false;
    return true;
}

bool TextGrid::set_color(double index) { return round_into(index, 0, 15, color_); }

void TextGrid::place(int row, int column, bool wrap_pending) {
    row_ = row;
    column_ = column;
    wrap_pending_ = wrap_pending;
}

bool TextGrid::wraps_before(std::size_t length) const {
    return !wrap_pending_ && column_ > 1 &&
           (column_ - 1) + static_cast<std::ptrdiff_t>(length) > text_columns;
}

bool TextGrid::take_wrap() {
    const bool was_pending = wrap_pending_;
    wrap_pending_ = false;
    return was_pending;
}

bool TextGrid::advance(bool more_follow) {
    ++column_;
    if (column_ <= text_columns) return false;
    if (more_follow) return true;
    // The cursor stays in the last column until the next output needs a line.
    column_ = text_columns;
    wrap_pending_ = true;
    return false;
}

std::optional<RowBand> TextGrid::line_feed() {
    ++row_;
    column_ = 1;
    if (row_ <= scroll_bottom_) return std::nullopt;
    row_ = scroll_bottom_;
    return RowBand::rows(cell_height * (scroll_top_ - 1), cell_height * scroll_bottom_);
}

bool TextGrid::at_zone_stop() const {
    if (column_ == 1) return true;
    if ((column_ - 1) % zone_width == 0 && column_ <= last_zone_column) return true;
    return column_ >= text_columns;
}

void TextGrid::enter_closing_row() {
    scroll_top_ = text_rows;
    scroll_bottom_ = text_rows;
    row_ = text_rows;
    column_ = 1;
    wrap_pending_ = false;
}

}  // namespace lapscheme

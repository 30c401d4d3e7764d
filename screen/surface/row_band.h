// A band of whole surface rows, [top, bottom): what a drawing operation changed, what a
// frame must convert and what the window must upload and show again. Most elements of the
// scheme touch a few dozen of the 480 rows, so the band keeps that work small.
#pragma once

#include <algorithm>

namespace lapscheme {

struct RowBand {
    int top = 0;
    int bottom = 0;  // one past the last row; top >= bottom is the empty band

    static constexpr RowBand rows(int first, int past_last) { return {first, past_last}; }

    constexpr bool empty() const { return top >= bottom; }
    constexpr int height() const { return empty() ? 0 : bottom - top; }

    // The smallest band that holds both.
    constexpr RowBand joined(RowBand other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        return {std::min(top, other.top), std::max(bottom, other.bottom)};
    }
    constexpr void add(RowBand other) { *this = joined(other); }
    constexpr void add_row(int row) { add({row, row + 1}); }

    // The rows that lie inside [0, height); empty when none does.
    constexpr RowBand clamped(int height_rows) const {
        const RowBand band{std::max(top, 0), std::min(bottom, height_rows)};
        return band.empty() ? RowBand{} : band;
    }

    friend constexpr bool operator==(RowBand a, RowBand b) {
        return (a.empty() && b.empty()) || (a.top == b.top && a.bottom == b.bottom);
    }
};

}  // namespace lapscheme

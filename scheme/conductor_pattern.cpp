// The conductor symbols: for every pole column and phase belt a circle in the color of the
// belt's phase, with a cross or a dot for the two directions of current, alternating in drawing
// order.
#include <array>

#include "scheme/drawing.h"
#include "scheme/winding_scheme.h"

namespace lapscheme {

namespace {

struct PatternOffsets {
    double col;
    double row;
};

// By slots per pole per phase 1 to 8; the symbol stands a few rows above its belt's first
// slot number. Any other value keeps both offsets at 0.
constexpr std::array<PatternOffsets, 8> pattern_offsets = {{
    {2, 5},
    {4, 4},
    {4, 5},
    {5, 1},
    {5, 7},
    {5, 5},
    {5, 3},
    {5, 2},
}};

}  // namespace

void WindingScheme::draw_conductor_pattern() {
    for (int q = 1; q <= static_cast<int>(pattern_offsets.size()); ++q) {
        if (slots_per_pole_phase == q) {
            pattern_col_offset = pattern_offsets[q - 1].col;
            pattern_row_offset = pattern_offsets[q - 1].row;
        }
    }
    slot_no = 0;
    const double last_pole_col = pole_count + 1;
    for (pole_col = 1; pole_col <= last_pole_col; pole_col = pole_col + 1) {
        count_round();
        const double last_belt = phase_count;
        for (belt = 1; belt <= last_belt; belt = belt + 1) {
            count_round();
            pace_step();
            slot_no = slot_no + 1;
            // The belt's phase in its color; a belt of no phase keeps the last color.
            const std::optional<Phase> shown = phase_of_belt(belt);
            if (shown) ink = color_of_phase(*shown);
            cell_col = round(col_step * 3 / 8) + col_step * (pole_col - 1) + pattern_col_offset;
            // Belts lie q slot rows plus one empty position apart, as in the slot tables.
            cell_row = row_step * (slots_per_pole_phase + 1) * (belt - 1) + pattern_row_offset;
            screen.set_color(ink);
            pix_x = columns_to_x(cell_col) + 2;
            pix_y = rows_to_y(cell_row) - 7;
            // Row 0 is off the text grid; its symbol is still drawn (above the screen).
            if (cell_row != 0) screen.set_cursor(cell_row, cell_col);
            screen.draw_circle(pix_x, pix_y, 5, color_of(ink));
            if (slot_no != 2 * floor_of(slot_no / 2)) {
                screen.draw_line(pix_x - 2, pix_y - 2, pix_x + 2, pix_y + 2);
                screen.draw_line(pix_x - 2, pix_y + 2, pix_x + 2, pix_y - 2);
                report(ConductorDrawn{pole_col, belt, shown, Current::into_page});
            } else {
                screen.draw_circle(pix_x, pix_y, 1, color_of(ink));
                report(ConductorDrawn{pole_col, belt, shown, Current::out_of_page});
            }
        }
    }
}

}  // namespace lapscheme

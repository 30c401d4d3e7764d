// The two tables of slot numbers: one pole column per pole plus one, the slots of every
// pole pitch in three phase belts. The plain table holds the first layer; the primed table
// repeats every number a little further left with a prime mark, for the second layer, in the
// color of the phase whose coil side it holds.
#include "scheme/drawing.h"
#include "scheme/winding_scheme.h"
#include "screen/text/number_text.h"

namespace lapscheme {

void WindingScheme::draw_slot_tables() {
    // Both tables number the same slots into the same rows; they differ only in the column
    // where a number begins and in the prime mark after it.
    const auto draw_table = [this](bool primed) {
        slot_no = 0;
        const double last_pole_col = pole_count + 1;
        for (pole_col = 1; pole_col <= last_pole_col; pole_col = pole_col + 1) {
            // Each pole column is a program step of its own, so a closed window or Pause is
            // noticed even in columns without slot rows.
            count_round();
            screen.end_step();
            const double last_slot_row = coil_pitch;
            for (slot_row = 1; slot_row <= last_slot_row; slot_row = slot_row + 1) {
                count_round();
                pace_step();
                slot_no = slot_no + 1;
                belt = floor_of((slot_row + slots_per_pole_phase - 1) / slots_per_pole_phase);
                if (belt == 1) ink = belt1_color;
                if (belt == 2) ink = belt2_color;
                if (belt == 3) ink = belt3_color;
                // With coils shorter than a pole pitch, a bottom-layer entry shows the phase
                // of the coil side it holds: that of its twin's belt.
                if (primed && coil_span < coil_pitch) {
                    find_twin();
                    if (twin_belt == 1) ink = belt1_color;
                    if (twin_belt == 2) ink = belt2_color;
                    if (twin_belt == 3) ink = belt3_color;
                }
                if (primed) {
                    cell_col = round(col_step / 4) + col_step * (pole_col - 1) + table_col_offset;
                } else {
                    cell_col = round(col_step / 2) + col_step * (pole_col - 1) + table_col_offset;
                }
                // One empty slot-row position separates consecutive belts.
                cell_row = round(row_step / 2) + row_step * slot_row + table_row_offset +
                           (belt - 1) * row_step;
                screen.set_color(ink);
                screen.set_cursor(cell_row, cell_col);
                // The last pole column starts again from slot 1.
                if (slot_no > slot_count) slot_no = slot_no - slot_count;
                screen.print_text(number_text(slot_no.value()) + " ");
                screen.new_line();
                if (primed) {
                    pix_x = columns_to_x(cell_col) + 2;
                    pix_y = rows_to_y(cell_row) - 7;
                    // The prime mark, in the belt's color that is current.
                    screen.draw_line(pix_x + 12, pix_y - 2, pix_x + 14, pix_y - 5);
                }
                // The table's row counts the empty row before each belt, as the paths do.
                const TablePlace place{primed ? Layer::bottom : Layer::top, pole_col,
                                       slot_row + belt - 1};
                report(SlotNumberWritten{place, slot_row, belt, color_of(ink), slot_no});
            }
        }
    };

    draw_table(false);
    draw_table(true);
}

}  // namespace lapscheme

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
                // The belt's phase; with coils shorter than a pole pitch, a bottom-layer entry
                // shows the phase of the coil side it holds: that of its twin's belt.
                std::optional<Phase> shown = phase_of_belt(belt);
                if (primed && coil_span < coil_pitch) {
                    find_twin();
                    if (const auto twin_phase = phase_of_belt(twin_belt)) shown = twin_phase;
                }
                // The number in its phase's color; a belt of no phase keeps the last color.
                if (shown) {
                    ink = color_of_phase(*shown);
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
                std::optional<TextCell> number_cell = printed_number_cell();
                screen.new_line();
                // Tables that run off the grid scroll the text: the record keeps no cell then.
                if (screen.cursor_row() <= number_cell->row) number_cell.reset();
                if (primed) {
                    pix_x = columns_to_x(cell_col) + 2;
                    pix_y = rows_to_y(cell_row) - 7;
                    // The prime mark, in the belt's color that is current.
                    screen.draw_line(pix_x + 12, pix_y - 2, pix_x + 14, pix_y - 5);
                }
                // The table's row counts the empty row before each belt, as the paths do.
                const TablePlace place{primed ? Layer::bottom : Layer::top, pole_col,
                                       slot_row + belt - 1};
                report(SlotNumberWritten{place, slot_row, belt, shown, slot_no, number_cell});
            }
        }
    };

    draw_table(false);
    draw_table(true);
}

TextCell WindingScheme::printed_number_cell() const {
    // The number was printed as its sign's place, its digits and a space: the space stands
    // left of the cursor, or in the last column where the cursor waits to wrap.
    const std::size_t digits = number_text(slot_no.value()).size() - 1;
    const int space_column = screen.wrap_pending() ? text_columns : screen.cursor_column() - 1;
    return {screen.cursor_row(), space_column - static_cast<int>(digits)};
}

}  // namespace lapscheme

// The bottom layer's conductor symbols, for coils shorter than a pole pitch: the bottom
// layer's belts are then the top layer's moved tau - y slots toward the lower numbers, so
// the primed entries of a pole column change phase and direction where the plain ones do
// not. One symbol for each run of primed entries of one phase and direction within a pole
// column, beside the run's first entry, drawn after the top layer's symbols.
#include "scheme/drawing.h"
#include "scheme/winding_scheme.h"

namespace lapscheme {

namespace {

// The top layer's symbols are crosses at odd numbers in drawing order, dots at even ones.
bool is_odd(double symbol_no) { return symbol_no != 2 * floor_of(symbol_no / 2); }

void draw_run_symbol(WindingScheme& scheme) {
    ScreenServices& screen = scheme.screen;
    scheme.pace_step();
    // The run's first primed entry, as the primed table placed it.
    scheme.belt = floor_of((scheme.run_first_row + scheme.slots_per_pole_phase - 1) /
                           scheme.slots_per_pole_phase);
    scheme.cell_col = scheme.round(scheme.col_step / 4) + scheme.col_step * (scheme.pole_col - 1) +
                      scheme.table_col_offset;
    scheme.cell_row = scheme.round(scheme.row_step / 2) + scheme.row_step * scheme.run_first_row +
                      scheme.table_row_offset + (scheme.belt - 1) * scheme.row_step;
    screen.set_color(scheme.run_ink);
    // Centred in the cell of the space before the number's first digit.
    scheme.pix_x = columns_to_x(scheme.cell_col) - 6;
    scheme.pix_y = rows_to_y(scheme.cell_row) - 7;
    screen.draw_circle(scheme.pix_x, scheme.pix_y, 5, color_of(scheme.run_ink));
    Current current = Current::out_of_page;
    if (is_odd(scheme.run_symbol_no)) {
        screen.draw_line(scheme.pix_x - 2, scheme.pix_y - 2, scheme.pix_x + 2, scheme.pix_y + 2);
        screen.draw_line(scheme.pix_x - 2, scheme.pix_y + 2, scheme.pix_x + 2, scheme.pix_y - 2);
        current = Current::into_page;
    } else {
        screen.draw_circle(scheme.pix_x, scheme.pix_y, 1, color_of(scheme.run_ink));
    }
    scheme.report(ConductorDrawn{scheme.pole_col, scheme.belt, scheme.run_phase, current,
                                 Layer::bottom, scheme.run_first_row, scheme.run_rows});
}

}  // namespace

void WindingScheme::find_twin() {
    // tau - y slot rows further on; past the pole column's last row, in the next pole column.
    twin_row = slot_row + coil_pitch - coil_span;
    twin_col = pole_col;
    if (twin_row > coil_pitch) {
        twin_row = twin_row - coil_pitch;
        twin_col = pole_col + 1;
    }
    twin_belt = floor_of((twin_row + slots_per_pole_phase - 1) / slots_per_pole_phase);
    // The number of the twin's top-layer symbol in drawing order: three a pole column.
    twin_symbol_no = phase_count * (twin_col - 1) + twin_belt;
}

void WindingScheme::draw_bottom_layer_pattern() {
    const double last_pole_col = pole_count + 1;
    for (pole_col = 1; pole_col <= last_pole_col; pole_col = pole_col + 1) {
        count_round();
        run_rows = 0;
        const double last_slot_row = coil_pitch;
        for (slot_row = 1; slot_row <= last_slot_row; slot_row = slot_row + 1) {
            count_round();
            find_twin();
            // The phase of the twin's belt in its color; a belt of no phase keeps the last color.
            const std::optional<Phase> shown = phase_of_belt(twin_belt);
            if (shown) ink = color_of_phase(*shown);
            // A run ends where the phase or the direction of the current changes.
            if (run_rows > 0 &&
                (ink != run_ink || is_odd(twin_symbol_no) != is_odd(run_symbol_no))) {
                draw_run_symbol(*this);
                run_rows = 0;
            }
            if (run_rows == 0) {
                run_first_row = slot_row;
                run_ink = ink;
                run_phase = shown;
                run_symbol_no = twin_symbol_no;
            }
            run_rows = run_rows + 1;
        }
        if (run_rows > 0) draw_run_symbol(*this);
    }
}

}  // namespace lapscheme

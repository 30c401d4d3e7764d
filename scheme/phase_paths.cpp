// The path of each phase, U, V and W in turn, over the slot tables: its terminal labels,
// the inside of U's first coil group, and the walk that computes one point per path step
// into path_x and path_y for the path elements to draw.
#include <string_view>

#include "scheme/drawing.h"
#include "scheme/winding_scheme.h"
#include "screen/services/source_line.h"

namespace lapscheme {

namespace {

// A terminal label: its row and column are rounded by the cursor move itself. A failed
// cursor move reports the line of the statement that prints the label.
void print_label(ScreenServices& screen, std::string_view label, double row, double column,
                 double color, SourceLine where = SourceLine::current()) {
    screen.set_cursor(row, column, where);
    screen.set_color(color, where);
    screen.print_text(label);
    screen.new_line();
}

}  // namespace

Phase WindingScheme::phase_drawn() const {
    if (phase == 2) return Phase::v;
    if (phase == 3) return Phase::w;
    return Phase::u;
}

TablePlace WindingScheme::walk_place() const {
    return {layer_flag == 1 ? Layer::bottom : Layer::top, pole_col + phase_col_shift, path_row};
}

void WindingScheme::draw_phase_paths() {
    screen.set_color(phase_u_color);
    step_delay = 1;
    path_row = 1;
    for (phase = 1; phase <= 3; phase = phase + 1) {
        count_round();
        if (phase == 1) {
            // U starts at the plain entry of slot 1.
            path_row = 1;
            cell_col = round(col_step / 2) + table_col_offset;
            cell_row = round(row_step / 2) + row_step * path_row + table_row_offset;
            print_label(screen, "U1", cell_row - 1, cell_col - 1, phase_u_color);
            report_label(Phase::u, {Layer::top, 1, path_row}, "U1");
            phase_col_shift = 0;
            ink = phase_u_color;
            zig_sign = 1;

            // The coils of the first group, one below the other, joined in series by
            // diagonals; the first point has no predecessor and draws nothing. A coil runs
            // from its top-layer entry in pole column 1 to its bottom-layer entry y slots on:
            // in column 2 at full pitch, and for a short coil while y slots on is still
            // within the pole pitch, in column 1.
            TablePlace point_place;
            TablePlace previous_place;
            TablePlace inner_end;
            const double last_coil_no = slots_per_pole_phase;
            for (coil_no = 1; coil_no <= last_coil_no; coil_no = coil_no + 1) {
                count_round();
                for (coil_side = 1; coil_side <= 2; coil_side = coil_side + 1) {
                    count_round();
                    coil_point_no = coil_point_no + 1;
                    if (coil_side == 1) {
                        cell_col = round(col_step / 2) + table_col_offset;
                        cell_row = round(row_step / 2) + row_step * coil_no + table_row_offset;
                        point_place = {Layer::top, 1, coil_no};
                    } else {
                        // A short coil returns tau - y rows higher, wrapping into its own pole
                        // column above the first row. At full pitch tau - y is 0, so the coil
                        // returns on its own row even where the pole pitch is no whole number,
                        // which added to the row and taken off again would not give it back.
                        return_row = coil_no - (coil_pitch - coil_span);
                        return_col = 2;
                        if (return_row < 1) {
                            return_row = return_row + coil_pitch;
                            return_col = 1;
                        }
                        return_belt = floor_of((return_row + slots_per_pole_phase - 1) /
                                               slots_per_pole_phase);
                        // The bottom-layer entry as the walk takes it, a quarter pole column
                        // left of the plain one; the empty row before each belt counts.
                        cell_col = round(col_step / 2) + col_step * (return_col - 1) +
                                   table_col_offset - col_step / 4;
                        cell_row = round(row_step / 2) + row_step * (return_row + return_belt - 1) +
                                   table_row_offset;
                        point_place = {Layer::bottom, return_col, return_row + return_belt - 1};
                    }
                    path_x.at(guard, coil_point_no) = columns_to_x(cell_col) + 5;
                    path_y.at(guard, coil_point_no) = rows_to_y(cell_row) - 7;
                    const TablePlace from_place = previous_place;
                    previous_place = point_place;
                    if (path_x.at(guard, coil_point_no - 1) == 0) continue;
                    seg_x1 = path_x.at(guard, coil_point_no - 1) + 30 * zig_sign;
                    seg_y1 = path_y.at(guard, coil_point_no - 1);
                    seg_x2 = path_x.at(guard, coil_point_no) - 30 * zig_sign;
                    // A coil that returns in its own pole column comes to its bottom-layer
                    // entry from the right, so it ends on that side of the entry.
                    if (coil_side == 2 && return_col == 1) {
                        seg_x2 = path_x.at(guard, coil_point_no) + 30 * zig_sign;
                    }
                    seg_y2 = path_y.at(guard, coil_point_no);
                    screen.draw_line(seg_x1, seg_y1, seg_x2, seg_y2, color_of(ink), path_dashes);
                    inner_end = point_place;
                    if (coil_side == 2) {
                        report_path(PathPart::coil, {Layer::top, 1, coil_no}, inner_end);
                    } else {
                        report_path(PathPart::series_connection, from_place, inner_end);
                    }
                    pace_step();
                    zig_sign = -zig_sign;
                }
            }
            // The tip at the end of the last line points right.
            screen.draw_line(seg_x2 - 3, seg_y2 - 3, seg_x2, seg_y2, color_of(ink), path_dashes);
            screen.draw_line(seg_x2, seg_y2, seg_x2 - 3, seg_y2 + 3, color_of(ink), path_dashes);
            report_path(PathPart::coil_tip, inner_end, inner_end);
        }
        if (phase == 2) {
            // cell_col and cell_row still hold U's last point.
            print_label(screen, "U2", cell_row, cell_col + 4, phase_u_color);
            report_label(Phase::u, walk_place(), "U2");
            ink = phase_v_color;
            phase_row_shift = (slots_per_pole_phase + 1) * 2;
            phase_col_shift = 0;
            cell_col = round(col_step / 2) + table_col_offset;
            cell_row =
                round(row_step / 2) + row_step * (path_row + phase_row_shift) + table_row_offset;
            print_label(screen, "V1", cell_row - 1, cell_col - 1, phase_v_color);
            report_label(Phase::v, {Layer::top, 1, path_row + phase_row_shift}, "V1");
        }
        if (phase == 3) {
            // cell_col and cell_row still hold V's last point; path_row still carries
            // V's shift, which W's smaller one takes back to belt 2.
            print_label(screen, "V2", cell_row, cell_col + 4, phase_v_color);
            report_label(Phase::v, walk_place(), "V2");
            ink = phase_w_color;
            phase_col_shift = 1;
            phase_row_shift = slots_per_pole_phase + 1;
            cell_col = round(col_step / 2) + col_step * phase_col_shift + table_col_offset;
            cell_row =
                round(row_step / 2) + row_step * (path_row - phase_row_shift) + table_row_offset;
            print_label(screen, "W1", cell_row - 1, cell_col - 1, phase_w_color);
            report_label(Phase::w, {Layer::top, 1 + phase_col_shift, path_row - phase_row_shift},
                         "W1");
        }

        // The walk: one coil group per pole, odd groups forwards and even ones backwards,
        // so the state repeats every four steps two pole columns further right.
        pole_col = 0;
        bulge_sign = 1;
        const double last_path_step = 2 * pole_count + 1;
        for (path_step = 2; path_step <= last_path_step; path_step = path_step + 1) {
            count_round();
            dir_sign = 1;
            if (path_step - 1 == 4 * floor_of((path_step - 1) / 4)) {
                pole_col = pole_col - 2;
                dir_sign = -1;
            }
            pole_col = pole_col + 1;
            if (path_step != 2 * floor_of(path_step / 2)) odd_count = odd_count + 1;
            if (odd_count == 2 * floor_of(odd_count / 2)) {
                path_row = 1;
            } else {
                path_row = slots_per_pole_phase;
            }
            // A group's last slot is taken at its primed entry, a quarter pole column left.
            if (path_row == 1) {
                layer_flag = 0;
            } else {
                layer_flag = 1;
            }
            // A short coil returns tau - y slots before the full pitch would: the group's
            // last coil side still stands in the next pole column and on the bottom layer,
            // tau - y rows higher, which can be its belt's first row.
            if (coil_span < coil_pitch && odd_count != 2 * floor_of(odd_count / 2)) {
                path_row = path_row - (coil_pitch - coil_span);
                layer_flag = 1;
            }
            path_row = floor_of(path_row) + phase_row_shift;
            cell_col = round(col_step / 2) + col_step * (pole_col - 1 + phase_col_shift) +
                       table_col_offset - layer_flag * col_step / 4;
            cell_row = round(row_step / 2) + row_step * path_row + table_row_offset;
            path_x.at(guard, path_step) = columns_to_x(cell_col) + 5;
            path_y.at(guard, path_step) = rows_to_y(cell_row) - 7;
            draw_step_element();
            if (phase == 3) draw_wrapped_element();
            previous_walk_place = walk_place();
            pace_step();
        }
        odd_count = 0;
    }

    // cell_col holds the left-hand copy of W's last point.
    print_label(screen, "W2", cell_row, cell_col + 4, phase_w_color);
    report_label(Phase::w, wrapped_left(walk_place()), "W2", true);
}

}  // namespace lapscheme

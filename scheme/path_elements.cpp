// The element of one path step: a marker circle around the step's slot entry, a coil-group
// arrow with a two-barb head at an odd step, a bent end connection at an even step; and for
// phase W the wrap-around copy of each step, one full revolution further left.
#include <cmath>

#include "scheme/drawing.h"
#include "scheme/winding_scheme.h"

namespace lapscheme {

namespace {

double square(double x) { return x * x; }

}  // namespace

TablePlace WindingScheme::wrapped_left(TablePlace place) const {
    // The record's one rule of the same place a revolution on.
    return revolutions_on(place, pole_count, -1);
}

void WindingScheme::draw_step_element() {
    // W's last point shows only in its wrap-around copy.
    if (phase == 3 && path_step == 2 * pole_count + 1) return;
    screen.draw_circle(path_x.at(guard, path_step), path_y.at(guard, path_step), 15, color_of(ink));
    report_path(PathPart::marker, walk_place(), walk_place());
    // The first point of a walk has no predecessor on this walk.
    if (path_step == 2) return;
    if (path_step == 2 * floor_of(path_step / 2)) {
        // End connection between two coil groups, bending half a row step off the chord,
        // below and above in turn.
        seg_x1 = path_x.at(guard, path_step - 1) + 15 * dir_sign;
        seg_y1 = path_y.at(guard, path_step - 1);
        seg_x2 = path_x.at(guard, path_step) - 15 * dir_sign;
        seg_y2 = path_y.at(guard, path_step);
        mid_x = seg_x1 + (seg_x2 - seg_x1) / 2;
        mid_y = seg_y1 + (seg_y2 - seg_y1) / 2 + columns_to_x(bulge_sign * row_step);
        bulge_sign = -bulge_sign;
        // Past the right edge of the tables only W's copy shows the connection.
        if (seg_x2 > 640) return;
        screen.draw_line(seg_x1, seg_y1, mid_x, mid_y, color_of(ink), path_dashes);
        screen.draw_circle(mid_x, mid_y, 2, color_of(ink));
        screen.draw_line(mid_x, mid_y, seg_x2, seg_y2, color_of(ink));
        report_path(PathPart::end_connection, previous_walk_place, walk_place());
    } else {
        // Coil-group arrow, kept clear of the two marker circles it joins.
        seg_x1 = path_x.at(guard, path_step - 1) + 30 * dir_sign;
        seg_y1 = path_y.at(guard, path_step - 1) + 10 * dir_sign;
        seg_x2 = path_x.at(guard, path_step) - 30 * dir_sign;
        seg_y2 = path_y.at(guard, path_step) - 10 * dir_sign;
        draw_arrow();
        report_path(PathPart::coil_group_arrow, previous_walk_place, walk_place());
    }
}

void WindingScheme::draw_wrapped_element() {
    // One full revolution, pole_count pole columns, to the left.
    cell_col = cell_col - col_step * pole_count;
    pix_x = columns_to_x(cell_col) + 5;
    pix_y = rows_to_y(cell_row) - 7;
    screen.draw_circle(pix_x, pix_y, 15, color_of(ink));
    // A copy joins the entries of the tables that it is drawn over.
    report_path(PathPart::marker, wrapped_left(walk_place()), wrapped_left(walk_place()), true);
    wrap_dx = columns_to_x(col_step * pole_count) + 5;
    if (path_step == 2 * floor_of(path_step / 2)) {
        // The copied connection always bends down and has no right-edge test.
        seg_x1 = path_x.at(guard, path_step - 1) + 15 * dir_sign - wrap_dx;
        seg_y1 = path_y.at(guard, path_step - 1);
        seg_x2 = path_x.at(guard, path_step) - 15 * dir_sign - wrap_dx;
        seg_y2 = path_y.at(guard, path_step);
        mid_x = seg_x1 + (seg_x2 - seg_x1) / 2;
        mid_y = seg_y1 + (seg_y2 - seg_y1) / 2 + columns_to_x(row_step);
        screen.draw_line(seg_x1, seg_y1, mid_x, mid_y, color_of(ink), path_dashes);
        screen.draw_circle(mid_x, mid_y, 2, color_of(ink));
        screen.draw_line(mid_x, mid_y, seg_x2, seg_y2, color_of(ink));
        report_path(PathPart::end_connection, wrapped_left(previous_walk_place),
                    wrapped_left(walk_place()), true);
    } else {
        seg_x1 = path_x.at(guard, path_step - 1) + 30 * dir_sign - wrap_dx;
        seg_y1 = path_y.at(guard, path_step - 1) + 10 * dir_sign;
        seg_x2 = path_x.at(guard, path_step) - 30 * dir_sign - wrap_dx;
        seg_y2 = path_y.at(guard, path_step) - 10 * dir_sign;
        // A copied arrow starting this far left would only repeat the main drawing's.
        if (seg_x1 < half_columns_to_x(col_step)) return;
        draw_arrow();
        report_path(PathPart::coil_group_arrow, wrapped_left(previous_walk_place),
                    wrapped_left(walk_place()), true);
    }
}

void WindingScheme::draw_arrow() {
    head_len = 12;
    // The slope angle of the shaft; a vertical shaft gives +-pi/2.
    const double slope_angle = std::atan((seg_y2 - seg_y1) / (seg_x2 - seg_x1));
    barb1_angle = slope_angle + 0.3925;
    barb2_angle = slope_angle - 0.3925;
    // Each barb reaches head_len |cos a| across and head_len |sin a| down or up from the tip,
    // both back toward the shaft's start side.
    barb1_x = seg_x2 - dir_sign * head_len / std::sqrt(square(std::tan(barb1_angle)) + 1);
    barb1_y = seg_y2 - dir_sign * head_len / std::sqrt(1 / square(std::tan(barb1_angle)) + 1);
    barb2_x = seg_x2 - dir_sign * head_len / std::sqrt(square(std::tan(barb2_angle)) + 1);
    barb2_y = seg_y2 - dir_sign * head_len / std::sqrt(1 / square(std::tan(barb2_angle)) + 1);
    screen.draw_line(seg_x1, seg_y1, seg_x2, seg_y2, color_of(ink));
    screen.draw_line(barb1_x, barb1_y, seg_x2, seg_y2, color_of(ink));
    screen.draw_line(barb2_x, barb2_y, seg_x2, seg_y2, color_of(ink));
}

}  // namespace lapscheme

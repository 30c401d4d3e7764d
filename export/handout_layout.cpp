#include "export/handout_layout.h"

#include <algorithm>

#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

constexpr double a4_width = 297 * 72 / 25.4;
constexpr double a4_height = 210 * 72 / 25.4;
constexpr double margin = 22;
constexpr double gap = 10;
constexpr double views_width = 400;
constexpr double field_width = views::field_picture_width;
// The pair and the link: nine lines of text and its heading.
constexpr double pair_height = 120;
// The legend: a heading and four rows of marks in three columns.
constexpr double legend_height = 70;
// A QR code of a link some 60 characters long is 33 modules and a quiet zone of 4 a side:
// 90 points make a module about 0.6 mm, which a phone reads from a hand's length.
constexpr double qr_side = 90;
// Left of the scheme: the letter of each phase belt.
constexpr double belt_names_width = 12;

}  // namespace

HandoutLayout handout_layout(double star_height, double factors_height, double staircase_height) {
    HandoutLayout layout;
    layout.page_width = a4_width;
    layout.page_height = a4_height;
    layout.title = {margin, margin, a4_width - 2 * margin, 18};
    const double body_top = layout.title.bottom() + 4;
    const double body_bottom = a4_height - margin;

    // The column of the views: as narrow as its smallest text allows.
    layout.views_scale = 6.4 / views_smallest_text;
    const double column_width = views_width * layout.views_scale;
    const double column_left = a4_width - margin - column_width;
    layout.pair = {column_left, body_top, column_width, pair_height};
    layout.star = {column_left, layout.pair.bottom(), column_width,
                   star_height * layout.views_scale};
    layout.factors = {column_left, layout.star.bottom() + 2, column_width,
                      factors_height * layout.views_scale};

    // The scheme takes the rest of the width, above the legend, the field and the QR code.
    const double left_width = column_left - gap - margin;
    const double scheme_width_room = left_width - belt_names_width;
    const double scheme_height_room = body_bottom - body_top - legend_height - qr_side - gap;
    layout.scheme_scale =
        std::min(scheme_width_room / screen_width, scheme_height_room / screen_height);
    layout.scheme = {margin + belt_names_width, body_top, screen_width * layout.scheme_scale,
                     screen_height * layout.scheme_scale};
    layout.legend = {margin, layout.scheme.bottom() + 4, left_width, legend_height};
    layout.qr = {margin + left_width - qr_side, body_bottom - qr_side, qr_side, qr_side};
    // The staircase as large as the room between the legend and the QR code takes it.
    const PageBox field_room = {margin, layout.legend.bottom() + 2, left_width - qr_side - gap,
                                body_bottom - layout.legend.bottom() - 2};
    layout.field_scale =
        std::min(field_room.width / field_width, field_room.height / staircase_height);
    layout.field = {field_room.left, field_room.top, field_width * layout.field_scale,
                    staircase_height * layout.field_scale};
    layout.smallest_text_pt =
        std::min({handout_link_pt, handout_text_pt, views_smallest_text * layout.views_scale,
                  field_smallest_text * layout.field_scale});
    return layout;
}

}  // namespace lapscheme::render

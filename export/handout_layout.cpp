#include "export/handout_layout.h"

#include <algorithm>
#include <cmath>

#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

constexpr double margin = 22;
constexpr double gap = 10;
constexpr double views_width = 400;
constexpr double field_width = views::field_picture_width;
// The pair and the link: ten lines of text and its heading.
constexpr double pair_height = 128;
// A QR code of a link some 60 characters long is 33 modules and a quiet zone of 4 a side:
// 90 points make a module about 0.6 mm, which a phone reads from a hand's length.
constexpr double qr_side = 90;
// Left of the scheme: the letters of the phase belts, of the bottom layer and of the top.
constexpr double belt_names_width = 24;
// Between the scheme and the table under it, and between the table and the legend.
constexpr double table_gap = 4;
// The table's lines named at its left ("bottom" in the prose font), and the room of a
// column: its widest entry with some space beside it, no more than that and a half again.
constexpr double table_label_width = 30;
constexpr double narrowest_column_chars = 0.6;
constexpr double widest_column_chars = 2.5;

// The table in the width of the scheme's side of the page, at most max_height high.
ConductorTableLayout conductor_table(double width, double max_height,
                                     const HandoutContentSizes& sizes) {
    ConductorTableLayout table;
    if (sizes.table_slots <= 0) return table;
    table.label_width = table_label_width;
    table.line_height = handout_text_pt * 1.2;
    table.heading_height = handout_text_pt * 1.5;
    table.band_gap = 3;
    const double advance = handout_text_pt * mono_advance;
    const double room = width - table.label_width;
    const int per_band = std::max(
        1, static_cast<int>(room / ((sizes.table_cell_chars + narrowest_column_chars) * advance)));
    const int bands_room =
        std::max(1, static_cast<int>((max_height - table.heading_height + table.band_gap) /
                                     (table.band_height() + table.band_gap)));
    table.slots_shown = std::min(sizes.table_slots, per_band * bands_room);
    table.bands = (table.slots_shown + per_band - 1) / per_band;
    // The slots spread evenly over the bands, the last band no longer than the others.
    table.slots_per_band = (table.slots_shown + table.bands - 1) / table.bands;
    table.column_width = std::min(room / table.slots_per_band,
                                  (sizes.table_cell_chars + widest_column_chars) * advance);
    table.box.width = width;
    table.box.height = table.heading_height + table.bands * table.band_height() +
                       (table.bands - 1) * table.band_gap;
    return table;
}

}  // namespace

HandoutLayout handout_layout(PageSize page, const HandoutContentSizes& sizes) {
    HandoutLayout layout;
    layout.page_width = page.width;
    layout.page_height = page.height;
    layout.title = {margin, margin, page.width - 2 * margin, 18};
    const double body_top = layout.title.bottom() + 4;
    const double body_bottom = page.height - margin;

    // The column of the views: as narrow as its smallest text allows.
    layout.views_scale = 6.4 / views_smallest_text;
    const double column_width = views_width * layout.views_scale;
    const double column_left = page.width - margin - column_width;
    layout.pair = {column_left, body_top, column_width, pair_height};
    layout.star = {column_left, layout.pair.bottom(), column_width,
                   sizes.star_height * layout.views_scale};
    layout.factors = {column_left, layout.star.bottom() + 2, column_width,
                      sizes.factors_height * layout.views_scale};

    // The scheme takes the rest of the width, above its table, the legend, the field and
    // the QR code; the table takes no more than a third of the scheme's room. The staircase
    // stands beside the QR code where the width leaves it legible (A4); on a narrower page
    // (Letter) the QR code moves up beside the legend, which takes two columns for three,
    // and the staircase takes the whole width under them.
    const double left_width = column_left - gap - margin;
    const double legible_field_scale = 6 / field_smallest_text;
    const bool field_beside_qr = (left_width - qr_side - gap) / field_width >= legible_field_scale;
    layout.legend.columns = field_beside_qr ? 3 : 2;
    layout.legend.rows =
        (handout_legend_entries + layout.legend.columns - 1) / layout.legend.columns;
    const double legend_height = legend_heading_height + layout.legend.rows * legend_row_height;
    const double below_scheme = field_beside_qr ? legend_height + qr_side + gap
                                                : std::max(legend_height, qr_side) + 6 +
                                                      sizes.staircase_height * legible_field_scale;
    const double room_without_table = body_bottom - body_top - below_scheme;
    layout.table = conductor_table(left_width, room_without_table / 3, sizes);
    const double table_room = layout.table.bands > 0 ? layout.table.box.height + table_gap : 0;
    const double scheme_width_room = left_width - belt_names_width;
    const double scheme_height_room = room_without_table - table_room;
    layout.scheme_scale =
        std::min(scheme_width_room / screen_width, scheme_height_room / screen_height);
    layout.scheme = {margin + belt_names_width, body_top, screen_width * layout.scheme_scale,
                     screen_height * layout.scheme_scale};
    layout.belt_names = {margin, body_top, belt_names_width, layout.scheme.height};
    layout.table.box.left = margin;
    layout.table.box.top = layout.scheme.bottom() + table_gap;
    const double legend_top = layout.scheme.bottom() + table_room + 4;
    PageBox field_room;
    if (field_beside_qr) {
        layout.legend.box = {margin, legend_top, left_width, legend_height};
        layout.qr = {margin + left_width - qr_side, body_bottom - qr_side, qr_side, qr_side};
        // The staircase as large as the room between the legend and the QR code takes it.
        field_room = {margin, layout.legend.box.bottom() + 2, left_width - qr_side - gap,
                      body_bottom - layout.legend.box.bottom() - 2};
    } else {
        layout.legend.box = {margin, legend_top, left_width - qr_side - gap, legend_height};
        layout.qr = {margin + left_width - qr_side, legend_top, qr_side, qr_side};
        const double band_bottom = std::max(layout.legend.box.bottom(), layout.qr.bottom());
        field_room = {margin, band_bottom + 2, left_width, body_bottom - band_bottom - 2};
    }
    layout.field_scale =
        std::min(field_room.width / field_width, field_room.height / sizes.staircase_height);
    layout.field = {field_room.left, field_room.top, field_width * layout.field_scale,
                    sizes.staircase_height * layout.field_scale};
    layout.smallest_text_pt =
        std::min({handout_link_pt, handout_text_pt, views_smallest_text * layout.views_scale,
                  field_smallest_text * layout.field_scale});
    return layout;
}

}  // namespace lapscheme::render

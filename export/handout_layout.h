// Where each part of the handout lies on its landscape page (A4 or Letter): the scheme as
// large as the other parts leave room for, with the letters of its belts left of it and the
// table of every conductor's phase and current under it, then the legend, the MMF staircase
// and the QR code of the link; the pair, the star of slots and the factor table in a column
// beside them. Pure, so that a test can hold the parts apart, on the page and legible.
#pragma once

#include <vector>

#include "export/vector_writer.h"
#include "views/field_picture.h"

namespace lapscheme::render {

// A rectangle on the page in PDF points, from its top left corner.
struct PageBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The table of the conductors: a heading, then bands of three lines (the slots, the top
// layer, the bottom layer), each band as many slots as the width takes.
struct ConductorTableLayout {
    PageBox box;
    int slots_shown = 0;  // fewer than asked for only where the page has no room for them
    int slots_per_band = 0;
    int bands = 0;
    double label_width = 0;  // the lines' names at the left
    double column_width = 0;
    double line_height = 0;
    double heading_height = 0;
    double band_height() const { return 3 * line_height; }
    double band_gap = 0;
};

// The legend's entries in columns, filled top down.
inline constexpr int handout_legend_entries = 12;
inline constexpr double legend_heading_height = 13;
inline constexpr double legend_row_height = 14.25;
struct LegendLayout {
    PageBox box;
    int columns = 3;
    int rows = 4;
};

struct HandoutLayout {
    double page_width = 0;
    double page_height = 0;
    PageBox title;
    PageBox belt_names;  // the letters of the belts, left of the scheme
    PageBox scheme;      // the 640 by 480 screen at scheme_scale
    double scheme_scale = 0;
    ConductorTableLayout table;
    LegendLayout legend;
    PageBox field;           // the MMF staircase at field_scale
    double field_scale = 0;  // points per unit of the field's picture
    PageBox qr;              // the QR code of the link, with its quiet zone
    PageBox pair;            // the pair in words and numbers, and the link
    PageBox star;            // the views' star of slots at views_scale
    PageBox factors;
    double views_scale = 0;  // points per unit of the views' picture
    // The smallest text the page sets, in points: never below 6.
    double smallest_text_pt = 0;
    // Every part but the title, for checks that they keep apart.
    std::vector<PageBox> parts() const {
        return {belt_names, scheme, table.box, legend.box, field, qr, pair, star, factors};
    }
};

// The text sizes of the handout's own text, in points.
inline constexpr double handout_title_pt = 12;
inline constexpr double handout_heading_pt = 8.5;
inline constexpr double handout_text_pt = 7.2;
inline constexpr double handout_link_pt = 6.2;
// The smallest text of the views' picture, in its units (a spoke's slot numbers).
inline constexpr double views_smallest_text = 9;
// The smallest text of the staircase's band of the field picture, in its units.
inline constexpr double field_smallest_text = views::field_staircase_smallest_text;
// The monospaced font's advance, of its size: DejaVu Sans Mono's.
inline constexpr double mono_advance = 0.602;

// What the layout makes room for, besides the page's own text.
struct HandoutContentSizes {
    // The heights of the star and the factor table in the views' picture, in its units,
    // 400 wide, and of the staircase's band of the field picture, in its units, 640 wide.
    double star_height = 0;
    double factors_height = 0;
    double staircase_height = 0;
    int table_slots = 0;       // the slots of the conductor table
    int table_cell_chars = 2;  // its widest entry, in characters ("+U", "36")
};

HandoutLayout handout_layout(PageSize page, const HandoutContentSizes& sizes);

}  // namespace lapscheme::render

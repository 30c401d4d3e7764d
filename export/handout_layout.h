// Where each part of the handout lies on its A4 landscape page: the scheme as large as the
// other parts leave room for, the legend and the MMF staircase under it, the pair,
// the star of slots and the factor table in a column beside it, and the QR code of the
// link. Pure, so that a test can hold the parts apart, on the page and legible.
#pragma once

#include <vector>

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

struct HandoutLayout {
    double page_width = 0;
    double page_height = 0;
    PageBox title;
    PageBox scheme;  // the 640 by 480 screen at scheme_scale
    double scheme_scale = 0;
    PageBox legend;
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
    std::vector<PageBox> parts() const { return {scheme, legend, field, qr, pair, star, factors}; }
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

// star_height and factors_height: the heights of those parts of the views' picture, in its
// units, 400 wide; staircase_height: the height of the staircase's band of the field
// picture, in its units, 640 wide.
HandoutLayout handout_layout(double star_height, double factors_height, double staircase_height);

}  // namespace lapscheme::render

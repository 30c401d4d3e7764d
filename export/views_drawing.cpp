/*
 * Draws a views::Picture through cairo by visiting each shape variant, in picture order, with a
 * CairoShapes visitor. draw_views brackets the drawing with save and restore, paints the optional
 * background in the picture's own units and sets butt caps. Line width, dash pattern and font
 * remain in the context's state, so every shape sets the parts it uses. Group markers draw
 * nothing. set_ink_of maps a color index's low four bits to an RGB ink.
 */
#include "export/views_drawing.h"

#include <numbers>
#include <variant>

namespace lapscheme::render {

namespace {

// Holds the context and the inks by pointer and reference, so it must not outlive them; draw_views
// makes it for a single pass.
class CairoShapes {
  public:
    CairoShapes(cairo_t* cr, const Inks& inks) : cr_(cr), inks_(inks) {}

    void operator()(const views::LineShape& line) const {
        set_ink_of(cr_, inks_, line.color);
        cairo_set_line_width(cr_, line.width);
        // The SVG's dash pattern, "5 4".
        const double dashes[] = {5, 4};
        // A count of 0 turns dashing off, so a solid line clears the pattern an earlier dashed
        // line left.
        cairo_set_dash(cr_, dashes, line.dashed ? 2 : 0, 0);
        cairo_move_to(cr_, line.x1, line.y1);
        cairo_line_to(cr_, line.x2, line.y2);
        cairo_stroke(cr_);
    }
    void operator()(const views::CircleShape& circle) const {
        set_ink_of(cr_, inks_, circle.color);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, circle.cx, circle.cy, circle.r, 0, 2 * std::numbers::pi);
        if (circle.filled) {
            cairo_fill(cr_);
        } else {
            // Only an outline sets the width; a fill ignores it.
            cairo_set_line_width(cr_, 1);
            cairo_stroke(cr_);
        }
    }
    void operator()(const views::TextShape& text) const {
        cairo_select_font_face(cr_, views_font_family, CAIRO_FONT_SLANT_NORMAL,
                               text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, text.size);
        // The summed advances of all runs in this face and size give the total width used for
        // anchoring. Width 30 at x 100 starts at 85 for middle and at 70 for end.
        double width = 0;
        for (const views::TextRun& run : text.runs) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr_, run.text.c_str(), &extents);
            width += extents.x_advance;
        }
        double x = text.x;
        if (text.anchor == views::TextAnchor::middle) x -= width / 2;
        if (text.anchor == views::TextAnchor::end) x -= width;
        cairo_move_to(cr_, x, text.y);
        // cairo_show_text moves the current point to the end of its text, so each run follows the
        // previous one in its own ink.
        for (const views::TextRun& run : text.runs) {
            set_ink_of(cr_, inks_, run.color);
            cairo_show_text(cr_, run.text.c_str());
        }
        // Clears the path and current point that the text left, so the next shape starts fresh.
        cairo_new_path(cr_);
    }
    void operator()(const views::GroupStart&) const {}
    void operator()(const views::GroupEnd&) const {}

  private:
    cairo_t* cr_;
    const Inks& inks_;
};

}  // namespace

void set_ink_of(cairo_t* cr, const Inks& inks, int color) {
    // color & 15 keeps the index within 0 to 15. The ink's 0xRRGGBB bytes become the source's red,
    // green and blue on a 0 to 1 scale.
    const std::uint32_t rgb = inks[static_cast<std::size_t>(color & 15)];
    cairo_set_source_rgb(cr, static_cast<double>((rgb >> 16) & 0xFF) / 255.0,
                         static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
                         static_cast<double>(rgb & 0xFF) / 255.0);
}

void draw_views(cairo_t* cr, const views::Picture& picture, const Inks& inks,
                bool with_background) {
    cairo_save(cr);
    // The background rectangle is in picture units under the caller's transform.
    if (with_background) {
        set_ink_of(cr, inks, picture.background);
        cairo_rectangle(cr, 0, 0, picture.width, picture.height);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const CairoShapes shapes(cr, inks);
    for (const views::Shape& shape : picture.shapes) std::visit(shapes, shape);
    cairo_restore(cr);
}

}  // namespace lapscheme::render

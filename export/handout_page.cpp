/*
 * Builds the one-page PDF handout: a layout computed from the content's model and paper, then each
 * part drawn into a cairo PDF surface that writes into a byte vector. handout_layout_of measures
 * the views' bands and the conductor table for handout_layout. encode_handout draws the title,
 * scheme, belt letters, table, legend, pair text, star, factors, staircase and QR code in that
 * order, with the light palette. save_handout passes encode_handout to save_encoded. The QR code
 * is made before any surface exists, so an overlong link fails with nothing drawn.
 */
#include "export/handout_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>

#include "export/cairo_stream.h"
#include "export/handout_layout.h"
#include "export/handout_legend.h"
#include "export/output_file.h"
#include "export/qr_code.h"
#include "export/screen_drawing.h"
#include "export/views_drawing.h"
#include "screen/surface/surface.h"
#include "views/decimal_text.h"
#include "views/field_picture.h"
#include "views/winding_factors.h"

namespace lapscheme::render {

namespace {

// Shared by the title, the pair's first line and the PDF's metadata title.
std::string pair_words(const views::WindingModel& model) {
    return "Z = " + views::plain_number(model.slot_count) +
           " slots, p\u2032 = " + views::plain_number(model.pole_count) + " poles";
}

void draw_title(cairo_t* cr, const HandoutLayout& layout, const HandoutContent& content,
                const Inks& inks) {
    const views::WindingModel& model = content.model;
    set_ink_of(cr, inks, handout_ink_color);
    choose_prose_font(cr, handout_title_pt, true);
    const double baseline = layout.title.top + handout_title_pt;
    show_text_at(cr, layout.title.left, baseline,
                 "Three-phase two-layer lap winding: " + pair_words(model));
    choose_prose_font(cr, handout_text_pt, false);
    set_ink_of(cr, inks, handout_faint_color);
    // Names the coil span against the pole pitch only for a short pitch.
    const std::string pitch = model.short_pitch
                                  ? "short pitch, y = " + views::plain_number(model.coil_span) +
                                        " of " + views::plain_number(model.pole_pitch) + " slots"
                                  : "full pitch";
    const std::string right = pitch + "  \u00B7  drawn by lapscheme";
    cairo_text_extents_t extents;
    // Right-aligned: the text starts its own advance left of the title box's right edge.
    cairo_text_extents(cr, right.c_str(), &extents);
    show_text_at(cr, layout.title.right() - extents.x_advance, baseline, right);
}

void draw_scheme(cairo_t* cr, const HandoutLayout& layout, const HandoutContent& content,
                 const Inks& inks) {
    // The save and restore keep the translate and scale to draw_screen alone. The hairline after
    // them is then in page points, 0.5 wide, whatever the scheme's scale.
    cairo_save(cr);
    cairo_translate(cr, layout.scheme.left, layout.scheme.top);
    cairo_scale(cr, layout.scheme_scale, layout.scheme_scale);
    draw_screen(cr, content.scene, inks);
    cairo_restore(cr);
    // A hairline around the screen: where the scheme ends on white paper.
    set_ink_of(cr, inks, 8);
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, layout.scheme.left, layout.scheme.top, layout.scheme.width,
                    layout.scheme.height);
    cairo_stroke(cr);
}

void draw_pair(cairo_t* cr, const HandoutLayout& layout, const HandoutContent& content,
               const Inks& inks) {
    const views::WindingModel& model = content.model;
    const PageBox& box = layout.pair;
    double y = box.top + handout_heading_pt;
    set_ink_of(cr, inks, handout_ink_color);
    choose_prose_font(cr, handout_heading_pt, true);
    show_text_at(cr, box.left, y, "The pair");
    choose_prose_font(cr, handout_text_pt, false);
    const double line_height = handout_text_pt * 1.42;
    std::vector<std::string> lines = {
        pair_words(model) + ", three phases U, V, W, two layers",
        "pole pitch \u03C4 = Z / p\u2032 = " + views::plain_number(model.pole_pitch) + " slots",
    };
    if (model.short_pitch) {
        lines.push_back(
            "coil pitch y = " + views::plain_number(model.coil_span) +
            " slots: short pitch, y / \u03C4 = " + views::plain_number(model.coil_span) + "/" +
            views::plain_number(model.pole_pitch));
    } else {
        lines.push_back("coil pitch y = " + views::plain_number(model.coil_span) +
                        " slots: full pitch, y = \u03C4");
    }
    // Z = 36 and p′ = 4 give q = 36 / 12 = 3.
    const double q = model.slot_count / (3 * model.pole_count);
    lines.push_back("q = Z / (3 p\u2032) = " + views::plain_number(q) +
                    " slots per pole per phase");
    lines.push_back("slot angle \u03B1 = 180\u00B0 \u00B7 p\u2032 / Z = " +
                    views::plain_number(model.slot_angle_deg) + "\u00B0 electrical");
    const std::vector<views::FactorRow> factor_rows = views::winding_factors(model);
    // Only the first factor row is quoted; with no rows the line is left out.
    if (!factor_rows.empty()) {
        lines.push_back(
            "fundamental: k_d1 = " + views::fixed_decimals(factor_rows.front().distribution, 4) +
            ", k_p1 = " + views::fixed_decimals(factor_rows.front().pitch, 4) +
            ", k_w1 = " + views::fixed_decimals(factor_rows.front().winding, 4));
    }
    if (model.short_pitch) {
        lines.push_back("short coils: a \u2297 or \u2299 beside a primed number gives the current");
        lines.push_back("of the bottom layer from that number down to the next such mark.");
    }
    // A balance problem, when the model reports one, is the last line of the pair.
    if (!model.balance_problem.empty()) lines.push_back(model.balance_problem);
    for (const std::string& line : lines) {
        y += line_height;
        show_text_at(cr, box.left, y, line);
    }
    // Without a link, both the link's heading and the link itself are skipped, as is the QR code
    // in encode_handout.
    if (content.link.empty()) return;
    y += line_height * 1.3;
    choose_prose_font(cr, handout_text_pt, true);
    show_text_at(cr, box.left, y, "This scheme on the page (the QR code opens it):");
    // The link in the monospaced font, broken where the column ends.
    cairo_select_font_face(cr, views_font_family, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, handout_link_pt);
    cairo_text_extents_t extents;
    // The width of "0" in the monospaced font is every character's advance. If the font advances
    // 0.602 of its size, the column of 400 × 6.4 / 9 ≈ 284 points holds 76 characters a line.
    cairo_text_extents(cr, "0", &extents);
    const auto per_line = static_cast<std::size_t>(box.width / extents.x_advance);
    for (std::size_t at = 0; at < content.link.size(); at += per_line) {
        y += handout_link_pt * 1.3;
        show_text_at(cr, box.left, y, content.link.substr(at, per_line));
    }
}

// One band of the views' picture in its box, at the layout's scale.
void draw_views_part(cairo_t* cr, const views::Picture& picture, views::PicturePart part,
                     const PageBox& box, double scale, const Inks& inks) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    // Lifts the band so that its top, part.top in picture units, lands on the box's top. The clip
    // hides the picture's other bands.
    cairo_translate(cr, box.left, box.top - part.top * scale);
    cairo_scale(cr, scale, scale);
    draw_views(cr, picture, inks, false);
    cairo_restore(cr);
}

void draw_qr(cairo_t* cr, const PageBox& box, const QrModules& modules, const Inks& inks) {
    // Four modules of white all round: the quiet zone a reader needs.
    const double module = box.width / (modules.size + 8);
    set_ink_of(cr, inks, handout_ink_color);
    for (int row = 0; row < modules.size; ++row) {
        for (int column = 0; column < modules.size; ++column) {
            if (!modules.at(row, column)) continue;
            cairo_rectangle(cr, box.left + module * (column + 4), box.top + module * (row + 4),
                            module, module);
        }
    }
    // Every dark module joins one path, filled once.
    cairo_fill(cr);
}

}  // namespace

// Each band's height is taken in its picture's own units; handout_layout scales them.
HandoutLayout handout_layout_of(const HandoutContent& content) {
    const views::PicturePart star = views::star_part();
    const views::PicturePart factors = views::factors_part();
    const views::PicturePart staircase = views::field_staircase_part();
    const std::vector<views::SchemeTableRow> rows = views::scheme_table(content.model);
    return handout_layout(page_size(content.paper),
                          {.star_height = star.bottom - star.top,
                           .factors_height = factors.bottom - factors.top,
                           .staircase_height = staircase.bottom - staircase.top,
                           .table_slots = static_cast<int>(rows.size()),
                           .table_cell_chars = widest_table_entry(rows)});
}

bool encode_handout(const HandoutContent& content, std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    // The bytes hold this PDF alone, whatever they held before.
    bytes.clear();
    const HandoutLayout layout = handout_layout_of(content);
    std::optional<QrModules> qr;
    if (!content.link.empty()) {
        qr = qr_modules(content.link);
        // An empty result from qr_modules is reported as a link too long for a QR code.
        if (!qr) {
            error = "the link is too long for a QR code: " + content.link;
            return false;
        }
    }
    const Inks& inks = light_palette_rgb;
    // The surface is sized in PDF points from the layout and writes through append_bytes into
    // bytes.
    const SurfacePointer surface(cairo_pdf_surface_create_for_stream(
        append_bytes, &bytes, layout.page_width, layout.page_height));
    const std::string title = "Lap winding handout: " + pair_words(content.model);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "lapscheme-render");
    cairo_status_t status;
    {
        const ContextPointer cr(cairo_create(surface.get()));
        draw_title(cr.get(), layout, content, inks);
        draw_scheme(cr.get(), layout, content, inks);
        draw_belt_names(cr.get(), layout, belt_names(content.number_rows, content.model), inks);
        draw_conductor_table(cr.get(), layout.table, views::scheme_table(content.model), inks);
        // The legend's marks are drawn at 1.15 times the scheme's scale, a little larger than the
        // scheme's own.
        draw_legend(cr.get(), layout.legend, layout.scheme_scale * 1.15, inks);
        draw_pair(cr.get(), layout, content, inks);
        const views::Picture picture = views::views_picture(content.model);
        draw_views_part(cr.get(), picture, views::star_part(), layout.star, layout.views_scale,
                        inks);
        draw_views_part(cr.get(), picture, views::factors_part(), layout.factors,
                        layout.views_scale, inks);
        // The staircase at ωt = 0 of the whole winding as the tables assign it.
        const views::Picture field =
            views::field_picture(content.model, 0, views::FieldSides::as_assigned);
        draw_views_part(cr.get(), field, views::field_staircase_part(), layout.field,
                        layout.field_scale, inks);
        if (qr) draw_qr(cr.get(), layout.qr, *qr, inks);
        cairo_show_page(cr.get());
        status = cairo_status(cr.get());
    }
    return finish_surface(surface.get(), status, error);
}

bool save_handout(const HandoutContent& content, const std::string& path, std::string& error) {
    // save_encoded receives the encoder as a callable that fills the bytes and gives a reason on
    // failure.
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_handout(content, bytes, why);
        },
        error);
}

}  // namespace lapscheme::render

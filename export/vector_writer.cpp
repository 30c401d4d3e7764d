// cairo draws the shapes onto an SVG or a PDF surface that writes into memory.
#include "export/vector_writer.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <numbers>

#include "export/cairo_stream.h"
#include "export/output_file.h"
#include "export/screen_drawing.h"
#include "export/vector_text_layer.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

constexpr double points_per_inch = 72;
// PDF measures in points, 72 to the inch, so a millimetre is 72 / 25.4, about 2.835 points, and
// A4's 297 by 210 mm comes to about 841.9 by 595.3 points.
constexpr double points_per_mm = points_per_inch / 25.4;
// White paper around the screen on the page, on every side at least.
constexpr double page_margin = 0.5 * points_per_inch;

// Only the low four bits of color pick the ink, so the index stays within 0 to 15 even for a
// negative color. Each ink packs 0xRRGGBB; 0x80FF00, for example, gives the source 0.502, 1, 0.
void set_ink(cairo_t* cr, const Inks& inks, int color) {
    const std::uint32_t rgb = inks[static_cast<std::size_t>(color & 15)];
    cairo_set_source_rgb(cr, static_cast<double>((rgb >> 16) & 0xFF) / 255.0,
                         static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
                         static_cast<double>(rgb & 0xFF) / 255.0);
}

// A linear search that must match row, column and the character itself, so a cell that holds
// another character than the primed record is not primed.
bool is_primed(const std::vector<PrimedCell>& primed, int row, int column, char character) {
    return std::find(primed.begin(), primed.end(), PrimedCell{row, column, character}) !=
           primed.end();
}

// Each character on its own cell, whatever the font's advance; the text stays the text,
// so a PDF reader can copy and search it. A character the screen follows with a prime
// stroke carries the prime in its text, its glyph unchanged.
void draw_text(cairo_t* cr, const TextRun& run, const std::vector<PrimedCell>& primed) {
    // Rows and columns count from 1. Column 1 starts at x 0, and the baseline sits
    // text_baseline_in_cell below the top of the run's row.
    const double left = cell_width * (run.column - 1);
    const double baseline = cell_height * (run.row - 1) + text_baseline_in_cell;
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    // The glyphs come from the context's current scaled font, which choose_text_font sets. If
    // cairo cannot convert the run, nothing of the run is drawn.
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), left, baseline, run.text.data(),
                                         static_cast<int>(run.text.size()), &glyphs, &glyph_count,
                                         nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    // The program prints only characters of one byte, each one glyph.
    std::string text;
    // One cluster for each glyph, one byte long, or longer by the prime's bytes when the cell is
    // primed. The extracted text then carries the prime while the glyph list stays as it is.
    std::vector<cairo_text_cluster_t> clusters;
    for (int i = 0; i < glyph_count; ++i) {
        // Each glyph is moved to the left edge of its own cell, whatever the font's advance. A run
        // at column 3 puts glyph 2 at 2 + 2 = 4 cell widths.
        glyphs[i].x = left + cell_width * i;
        // Glyph i is taken to be byte i of the run, which holds only while every byte maps to one
        // glyph.
        const char character = run.text[static_cast<std::size_t>(i)];
        text += character;
        int bytes = 1;
        if (is_primed(primed, run.row, run.column + i, character)) {
            text += prime_text;
            bytes += static_cast<int>(std::string_view(prime_text).size());
        }
        clusters.push_back({bytes, 1});
    }
    // Empty flags mean the clusters run forward through both the text and the glyphs.
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs, glyph_count,
                           clusters.data(), static_cast<int>(clusters.size()),
                           cairo_text_cluster_flags_t{});
    // The glyph array that cairo allocated is freed only on this path; the early return above
    // never receives one.
    cairo_glyph_free(glyphs);
}

// Figures are tried as filled area, line and circle, and anything else is taken as a TextRun;
// std::get throws on any other alternative.
void draw_figure(cairo_t* cr, const Inks& inks, const VectorFigure& figure,
                 const std::vector<PrimedCell>& primed) {
    if (const auto* area = std::get_if<FilledArea>(&figure)) {
        set_ink(cr, inks, area->color);
        cairo_rectangle(cr, area->area.left, area->area.top, area->area.right - area->area.left,
                        area->area.bottom - area->area.top);
        cairo_fill(cr);
    } else if (const auto* line = std::get_if<StrokedLine>(&figure)) {
        set_ink(cr, inks, line->color);
        // Dashes stay in the context's state, so each line sets its own, and the circle below
        // resets to solid so that it does not inherit a line's pattern.
        cairo_set_dash(cr, line->dashes.data(), static_cast<int>(line->dashes.size()),
                       line->dash_offset);
        cairo_move_to(cr, line->x1, line->y1);
        cairo_line_to(cr, line->x2, line->y2);
        cairo_stroke(cr);
    } else if (const auto* circle = std::get_if<StrokedCircle>(&figure)) {
        set_ink(cr, inks, circle->color);
        cairo_set_dash(cr, nullptr, 0, 0);
        // With no current point, the arc starts on its own instead of being joined by a line from
        // wherever the path ended.
        cairo_new_sub_path(cr);
        cairo_arc(cr, circle->x, circle->y, circle->radius, 0, 2 * std::numbers::pi);
        cairo_stroke(cr);
    } else {
        const auto& run = std::get<TextRun>(figure);
        set_ink(cr, inks, run.color);
        draw_text(cr, run, primed);
    }
}

// The context status is read first. Finishing the surface flushes the output to its stream, so a
// surface failure only shows after that, and the earlier error wins. The message is "cairo: "
// followed by cairo's description of the status.
bool finish(cairo_surface_t* surface, cairo_t* cr, std::string& error) {
    cairo_status_t status = cairo_status(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace

// The font is sized so that "0" advances exactly one cell. If "0" advances 60 at the trial size
// 100 and cell_width is 8, the size becomes 100 × 8 / 60 ≈ 13.3. With no advance the size stays
// 100.
void choose_text_font(cairo_t* cr) {
    cairo_select_font_face(cr, text_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    constexpr double trial_size = 100;
    cairo_set_font_size(cr, trial_size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "0", &extents);
    if (extents.x_advance > 0) {
        cairo_set_font_size(cr, trial_size * cell_width / extents.x_advance);
    }
}

// Save and restore around the whole screen keep the clip, source, line settings and font from
// leaking to the caller. Ink 0 paints the background inside the screen rectangle, and shapes then
// draw in scene order, later ones over earlier ones.
void draw_screen(cairo_t* cr, const VectorScene& scene, const Inks& inks) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, screen_width, screen_height);
    cairo_clip(cr);
    set_ink(cr, inks, 0);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    choose_text_font(cr);
    for (const VectorShape& shape : scene.shapes) {
        // A shape's own clip lives inside its own save and restore, so it covers only that figure
        // and intersects the screen clip.
        if (shape.clip) {
            cairo_save(cr);
            cairo_rectangle(cr, shape.clip->left, shape.clip->top,
                            shape.clip->right - shape.clip->left,
                            shape.clip->bottom - shape.clip->top);
            cairo_clip(cr);
            draw_figure(cr, inks, shape.figure, scene.primed_cells);
            cairo_restore(cr);
        } else {
            draw_figure(cr, inks, shape.figure, scene.primed_cells);
        }
    }
    cairo_restore(cr);
}

PageSize page_size(PaperSize paper) {
    // Width is the long side, so both papers are landscape.
    if (paper == PaperSize::letter) return {11 * points_per_inch, 8.5 * points_per_inch};
    return {297 * points_per_mm, 210 * points_per_mm};
}

// The smaller of the two fits makes the screen fit within the margins both ways, and the offsets
// centre it. For A4: 769.9 / 640 ≈ 1.203 and 523.3 / 480 ≈ 1.090 give scale 1.090, so the screen
// is 697.7 by 523.3 points with left ≈ 72.1 and top = 36.
Placement place_on_page(PageSize page) {
    const double scale = std::min((page.width - 2 * page_margin) / screen_width,
                                  (page.height - 2 * page_margin) / screen_height);
    return {scale, (page.width - scale * screen_width) / 2,
            (page.height - scale * screen_height) / 2};
}

bool encode_svg(const VectorScene& scene, const Inks& inks, std::vector<std::uint8_t>& bytes,
                std::string& error) {
    // The stream callback writes into bytes, so earlier contents are cleared first.
    bytes.clear();
    const SurfacePointer surface(
        cairo_svg_surface_create_for_stream(append_bytes, &bytes, screen_width, screen_height));
    // One unit a screen pixel: width, height and view box are the 640 by 480 screen.
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    const ContextPointer cr(cairo_create(surface.get()));
    draw_screen(cr.get(), scene, inks);
    // draw_screen restores the state it changed, so the font is chosen again here only to read
    // back its size. font_matrix.yy is that size, which the text layer uses.
    choose_text_font(cr.get());
    cairo_matrix_t font_matrix;
    cairo_get_font_matrix(cr.get(), &font_matrix);
    // Finishing flushes the whole SVG into bytes; only then can the text layer go in before the
    // closing tag.
    if (!finish(surface.get(), cr.get(), error)) return false;
    // The glyph outlines cannot be copied: the same text goes on top, invisible.
    const std::string svg = with_text_layer(std::string(bytes.begin(), bytes.end()),
                                            svg_text_layer(scene, font_matrix.yy));
    bytes.assign(svg.begin(), svg.end());
    return true;
}

bool encode_pdf(const VectorScene& scene, const Inks& inks, PaperSize paper,
                const std::string& title, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    const PageSize page = page_size(paper);
    const SurfacePointer surface(
        cairo_pdf_surface_create_for_stream(append_bytes, &bytes, page.width, page.height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "lapscheme-render");
    const ContextPointer cr(cairo_create(surface.get()));
    const Placement placement = place_on_page(page);
    // Translate, then scale, so that screen pixel coordinates land on the centred placement in
    // points.
    cairo_translate(cr.get(), placement.left, placement.top);
    cairo_scale(cr.get(), placement.scale, placement.scale);
    draw_screen(cr.get(), scene, inks);
    cairo_show_page(cr.get());
    return finish(surface.get(), cr.get(), error);
}

// save_encoded is given the encoder as a callback; the callback's why argument carries the
// encoder's error.
bool save_svg(const VectorScene& scene, const Inks& inks, const std::string& path,
              std::string& error) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_svg(scene, inks, bytes, why);
        },
        error);
}

bool save_pdf(const VectorScene& scene, const Inks& inks, PaperSize paper, const std::string& title,
              const std::string& path, std::string& error) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_pdf(scene, inks, paper, title, bytes, why);
        },
        error);
}

}  // namespace lapscheme::render

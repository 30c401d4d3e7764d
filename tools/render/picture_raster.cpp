// Each shape is drawn in a grey whose level is its color index, so the indexes come back
// from the pixels unchanged whatever inks the GIF is written with later.
#include "tools/render/picture_raster.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <variant>

#include "export/vector_writer.h"

namespace lapscheme::render {

namespace {

constexpr double level_step = 16;  // an index's grey level, index * 16 of 255

void use_index(cairo_t* cr, int index) {
    const double level = (index & 15) * level_step / 255.0;
    cairo_set_source_rgb(cr, level, level, level);
}

class RasterPainter {
  public:
    explicit RasterPainter(cairo_t* cr) : cr_(cr) {}

    void operator()(const views::LineShape& line) {
        use_index(cr_, line.color);
        cairo_set_line_width(cr_, line.width);
        const double dashes[] = {5, 4};
        cairo_set_dash(cr_, dashes, line.dashed ? 2 : 0, 0);
        cairo_move_to(cr_, line.x1, line.y1);
        cairo_line_to(cr_, line.x2, line.y2);
        cairo_stroke(cr_);
    }
    void operator()(const views::CircleShape& circle) {
        use_index(cr_, circle.color);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_new_path(cr_);
        cairo_arc(cr_, circle.cx, circle.cy, circle.r, 0, 2 * std::numbers::pi);
        if (circle.filled) {
            cairo_fill(cr_);
        } else {
            cairo_set_line_width(cr_, 1);
            cairo_stroke(cr_);
        }
    }
    void operator()(const views::TextShape& text) {
        cairo_select_font_face(cr_, text_font_family, CAIRO_FONT_SLANT_NORMAL,
                               text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, text.size);
        double total = 0;
        for (const views::TextRun& run : text.runs) total += advance(run.text);
        double x = text.x;
        if (text.anchor == views::TextAnchor::middle) x -= total / 2;
        if (text.anchor == views::TextAnchor::end) x -= total;
        for (const views::TextRun& run : text.runs) {
            use_index(cr_, run.color);
            cairo_move_to(cr_, x, text.y);
            cairo_show_text(cr_, run.text.c_str());
            x += advance(run.text);
        }
    }
    void operator()(const views::GroupStart&) {}
    void operator()(const views::GroupEnd&) {}

  private:
    double advance(const std::string& text) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, text.c_str(), &extents);
        return extents.x_advance;
    }
    cairo_t* cr_;
};

}  // namespace

IndexedImage raster_picture(const views::Picture& picture) {
    IndexedImage image;
    image.width = static_cast<int>(std::ceil(picture.width));
    image.height = static_cast<int>(std::ceil(picture.height));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* fonts = cairo_font_options_create();
    cairo_font_options_set_antialias(fonts, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(fonts, CAIRO_HINT_STYLE_FULL);
    cairo_set_font_options(cr, fonts);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    use_index(cr, picture.background);
    cairo_paint(cr);
    RasterPainter painter(cr);
    for (const views::Shape& shape : picture.shapes) std::visit(painter, shape);
    cairo_surface_flush(surface);

    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            const double level = static_cast<double>((row[x] >> 8) & 0xFF);
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(level / level_step) & 15);
        }
    }
    cairo_font_options_destroy(fonts);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace lapscheme::render

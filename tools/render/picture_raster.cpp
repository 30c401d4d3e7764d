// Each shape is drawn in a grey whose level is its color index, so the indexes come back
// from the pixels unchanged whatever inks the GIF is written with later.
#include "tools/render/picture_raster.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "export/views_drawing.h"

namespace lapscheme::render {

namespace {

constexpr double level_step = 16;  // an index's grey level, index * 16 of 255

// The inks that draw each index as its grey level.
constexpr Inks index_greys = [] {
    Inks greys{};
    for (std::uint32_t index = 0; index < greys.size(); ++index) {
        const auto level = static_cast<std::uint32_t>(index * level_step);
        greys[index] = level << 16 | level << 8 | level;
    }
    return greys;
}();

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
    set_ink_of(cr, index_greys, picture.background);
    cairo_paint(cr);
    draw_views(cr, picture, index_greys, false);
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

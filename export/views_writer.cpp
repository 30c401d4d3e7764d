/*
 * Encodes a views::Picture either as a one-page PDF the size of the picture or as a PNG at
 * views_png_scale pixels per unit, both drawn by draw_views. The save functions hand these
 * encoders to save_encoded. Each encoder keeps the context's status from a scoped block, so the
 * context is destroyed before finish_surface finishes the surface and turns any failing status
 * into error.
 */
#include "export/views_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>

#include "export/cairo_stream.h"
#include "export/output_file.h"
#include "export/views_drawing.h"

namespace lapscheme::render {

bool encode_views_pdf(const views::Picture& picture, const Inks& inks,
                      std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // One point a unit of the picture.
    const SurfacePointer surface(
        cairo_pdf_surface_create_for_stream(append_bytes, &bytes, picture.width, picture.height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, picture.title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "lapscheme-render");
    // The block ends the context's life before the surface is finished; only its status is kept.
    cairo_status_t status;
    {
        const ContextPointer cr(cairo_create(surface.get()));
        draw_views(cr.get(), picture, inks);
        cairo_show_page(cr.get());
        status = cairo_status(cr.get());
    }
    return finish_surface(surface.get(), status, error);
}

bool encode_views_png(const views::Picture& picture, const Inks& inks,
                      std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // Each side is rounded up to whole units and then scaled: 400.5 units wide becomes 401 × 2 =
    // 802 pixels.
    const int width = static_cast<int>(std::ceil(picture.width)) * views_png_scale;
    const int height = static_cast<int>(std::ceil(picture.height)) * views_png_scale;
    // RGB24 has no alpha channel.
    const SurfacePointer surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_status_t status;
    {
        const ContextPointer cr(cairo_create(surface.get()));
        // Scaling the context lets the picture keep drawing in its own units.
        cairo_scale(cr.get(), views_png_scale, views_png_scale);
        draw_views(cr.get(), picture, inks);
        status = cairo_status(cr.get());
    }
    // The PNG is written only after a flush, and only when drawing succeeded. The PNG write's own
    // status then goes to finish_surface.
    cairo_surface_flush(surface.get());
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes);
    }
    return finish_surface(surface.get(), status, error);
}

bool save_views_pdf(const views::Picture& picture, const Inks& inks, const std::string& path,
                    std::string& error) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_views_pdf(picture, inks, bytes, why);
        },
        error);
}

bool save_views_png(const views::Picture& picture, const Inks& inks, const std::string& path,
                    std::string& error) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_views_png(picture, inks, bytes, why);
        },
        error);
}

}  // namespace lapscheme::render

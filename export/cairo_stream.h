// What every cairo writer of the render tool shares: surfaces and contexts that free
// themselves, and a stream that gathers the file's bytes in memory.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lapscheme::render {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePointer = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using ContextPointer = std::unique_ptr<cairo_t, CairoDeleter>;

// A cairo write function: closure is the std::vector<std::uint8_t> the bytes go to.
inline cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The surface finished; false with error set when the context or the surface failed.
inline bool finish_surface(cairo_surface_t* surface, cairo_status_t drawing_status,
                           std::string& error) {
    cairo_surface_finish(surface);
    cairo_status_t status = drawing_status;
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = std::string("cairo: ") + cairo_status_to_string(status);
    return false;
}

}  // namespace lapscheme::render

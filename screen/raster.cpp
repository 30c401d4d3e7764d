// draw_line and draw_circle of ScreenServices: the pixels of screen/raster.h written onto the
// surface in one color.
#include "screen/raster.h"

#include <mutex>

#include "screen/screen_services.h"

namespace lapscheme {

void ScreenServices::draw_line(float x1, float y1, float x2, float y2, std::optional<int> color,
                               std::optional<std::uint16_t> style) {
    if (skip_failed_step()) return;
    // An explicit color keeps only its low four bits, so 18 draws as 2; with none the current
    // color is used.
    const int line_color = color ? (*color & 15) : current_color_;
    bool written = false;
    {
        // Pixels are written under surface_mutex_, and surface_changed is signalled inside the
        // lock only when some pixel landed on the surface, so a figure wholly off it marks no
        // change.
        std::lock_guard lock(surface_mutex_);
        raster_line(x1, y1, x2, y2, style.value_or(0xFFFF), [&](int x, int y) {
            put_pixel(x, y, line_color);
            written = true;
        });
        if (written) surface_changed();
    }
    // The line is recorded and the step ended even when no pixel was written; without a style the
    // recorded pattern is 0xFFFF.
    record(LineDrawn{x1, y1, x2, y2, line_color, style.value_or(0xFFFF)});
    end_step();
}

void ScreenServices::draw_circle(double x, double y, double radius, std::optional<int> color) {
    if (skip_failed_step()) return;
    const int circle_color = color ? (*color & 15) : current_color_;
    bool written = false;
    {
        std::lock_guard lock(surface_mutex_);
        raster_circle(x, y, radius, [&](int px, int py) {
            put_pixel(px, py, circle_color);
            written = true;
        });
        if (written) surface_changed();
    }
    // As with the line, the circle is recorded with its color even when its whole outline lay off
    // the surface.
    record(CircleDrawn{x, y, radius, circle_color});
    end_step();
}

}  // namespace lapscheme

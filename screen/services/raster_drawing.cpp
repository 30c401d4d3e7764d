// draw_line and draw_circle of ScreenServices: the pixels of screen/raster/raster.h written onto
// the surface in one color.
#include "screen/raster/raster.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

// A given color is masked to its low four bits, so 17 draws in color 1; without one the line takes
// the text grid's current color. A missing style is 0xFFFF, the solid mask.
void ScreenServices::draw_line(float x1, float y1, float x2, float y2, std::optional<int> color,
                               std::optional<std::uint16_t> style) {
    if (skip_failed_step()) return;
    const int line_color = color ? (*color & 15) : grid_.color();
    {
        // The braces end the edit before end_step, which may hold the thread while paused or throw
        // ProgramEnd.
        auto edit = surface_.edit();
        raster_line(x1, y1, x2, y2, style.value_or(0xFFFF),
                    [&](int x, int y) { edit.put(x, y, line_color); });
        // The record keeps the arguments as asked, not the pixels, after those pixels are written.
        edit.drawn(LineDrawn{x1, y1, x2, y2, line_color, style.value_or(0xFFFF)});
    }
    end_step();
}

void ScreenServices::draw_circle(double x, double y, double radius, std::optional<int> color) {
    if (skip_failed_step()) return;
    const int circle_color = color ? (*color & 15) : grid_.color();
    {
        auto edit = surface_.edit();
        raster_circle(x, y, radius, [&](int px, int py) { edit.put(px, py, circle_color); });
        edit.drawn(CircleDrawn{x, y, radius, circle_color});
    }
    end_step();
}

}  // namespace lapscheme

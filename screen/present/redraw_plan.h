// What one redraw of the window does: which rows of the frame go to the texture, and
// whether it draws and shows nothing, a band of rows or the whole client area. Showing only
// the band the frame changed saves most of the rasterising and of the X server's copying.
#pragma once

#include "screen/surface/row_band.h"

namespace lapscheme {

// A rectangle of the client area in OpenGL's window coordinates (origin at the bottom left),
// as glScissor and glXCopySubBufferMESA take it.
struct ClientRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientRect&, const ClientRect&) = default;
};

struct RedrawRequest {
    RowBand new_rows;      // rows of the surface that changed in the frame now taken
    bool whole_window;     // an expose, a resize, a new size rule or the first redraw
    bool partial_present;  // the GL can show part of the back buffer (copy_sub_buffer)
    int client_width;
    int client_height;
    // Where the frame lies in the client area, from its top-left corner, and whether it
    // is smoothed.
    int frame_x;
    int frame_y;
    int frame_width;
    int frame_height;
    bool smooth;
};

struct RedrawPlan {
    enum class Show { nothing, band, whole };
    RowBand upload;  // surface rows to upload to the texture
    Show show = Show::nothing;
    ClientRect band{};  // with Show::band: the rectangle to draw scissored and to show
    friend bool operator==(const RedrawPlan&, const RedrawPlan&) = default;
};

RedrawPlan plan_redraw(const RedrawRequest& request);

}  // namespace lapscheme

// Where the 640 by 480 frame lands in the window's client area, and how it is sampled.
// Pixel for pixel at 640 by 480; otherwise scaled by the same factor across and down, so
// circles stay round: filling a client area of about 4:3, centred with black bars in one
// that the window manager keeps at another shape (maximised, full screen, tiled).
#pragma once

#include "screen/present/window_size.h"
#include "screen/surface/surface.h"

namespace lapscheme {

struct FramePlacement {
    // The frame's rectangle in client pixels, from the top-left corner.
    int x = 0;
    int y = 0;
    int width = screen_width;
    int height = screen_height;
    bool smooth = false;  // linear filtering; otherwise nearest pixel
    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;
};

FramePlacement place_frame(WindowSize client, Scaling scaling);

}  // namespace lapscheme

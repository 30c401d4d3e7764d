// How large the window's client area may grow: what fits, with the window manager's frame,
// in the work area to the right of and below the window's top-left corner (where the window
// manager keeps it when the size is corrected), but never less than half the work area, so
// a window placed far out is not shrunk to nothing.
#pragma once

#include "screen/present/window_size.h"

namespace lapscheme {

// A rectangle of the screen in root-window pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The widths of the window manager's frame around the client area.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The largest client area for a client whose top-left corner lies at client_x, client_y;
// at least 1 by 1.
WindowSize room_for_client_area(ScreenArea work_area, FrameExtents frame, int client_x,
                                int client_y);

}  // namespace lapscheme

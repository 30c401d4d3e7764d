// The size rules living with a window manager. The manager may answer a resize with a size
// of its own, or keep a size by itself (maximised, full screen); answering that with
// another resize starts an endless exchange. So each request gets one answer at most, the
// manager's own sizes are left alone, and a corrected size must fit on the screen.
#pragma once

#include <optional>

#include "screen/present/window_size.h"
#include "screen/surface/surface.h"

namespace lapscheme {

// What the window manager says about the window at a redraw.
struct WindowManagerView {
    bool keeps_size = false;          // maximised or full screen: the manager decides the size
    WindowSize largest_client{0, 0};  // the largest client area on the screen; 0 when unknown
};

// What the host remembers between redraws.
struct WindowFitState {
    std::optional<WindowSize> awaiting;  // a resize asked for and not yet answered
    std::optional<WindowSize> imposed;   // the manager's answer to one, kept as it is
};

// size, shrunk at the screen aspect until it fits into largest (unchanged when it fits or
// largest is unknown).
WindowSize fit_on_screen(WindowSize size, WindowSize largest);

// The size rules for one redraw. resize_event: a new client area was reported since the
// last redraw. Updates state; the answer says whether to resize and to what.
WindowSizeDecision fit_window_size(WindowFitState& state, Scaling scaling, WindowSize current,
                                   WindowSize previous, float corrected_aspect,
                                   bool surface_size_changed, bool resize_event,
                                   const WindowManagerView& manager);

}  // namespace lapscheme

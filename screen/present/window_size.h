// How the window's client area follows the user's resizing: with a scaling chosen it is
// kept close to the 4:3 aspect of the screen, and a new surface brings it back to 640 by
// 480. A pure rule, so the window host only gathers sizes and applies the answer.
#pragma once

#include "screen/surface/surface.h"

namespace lapscheme {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The smallest client area the user may drag the window to: three quarters of the screen,
// where smoothed text cells of 6 by 12 pixels still read well.
inline constexpr WindowSize readable_minimum_size{480, 360};

struct WindowSizeDecision {
    bool resize = false;  // true: bring the client area to `size`
    WindowSize size;
    float corrected_aspect = 1.6f;  // the updated value; the input when unchanged
};

// current: the client area now; previous: the one before the latest resize event.
// surface_size_changed: open_screen made a new surface since the last decision.
WindowSizeDecision apply_window_size_rules(Scaling scaling, WindowSize current, WindowSize previous,
                                           float corrected_aspect, bool surface_size_changed);

}  // namespace lapscheme

// The window's client area as the window host keeps track of it between redraws: its size
// and the one before the latest resize, whether a resize or a new surface has come since
// the size rules last ran, and what those rules remember (the corrected aspect, a request
// awaiting its answer, a size the window manager imposed). The host reports events and
// applies the answers; the rules themselves are window_size and window_fit.
#pragma once

#include <optional>

#include "screen/present/window_fit.h"
#include "screen/present/window_size.h"
#include "screen/surface/surface.h"

namespace lapscheme {

class ClientArea {
  public:
    // The size the window is created with; its aspect counts as already corrected.
    explicit ClientArea(WindowSize start);

    // The window system reports a new client area (the user dragged, or the manager
    // answered a request).
    void resized(WindowSize size);
    // The program made a new surface.
    void surface_size_changed() { surface_size_changed_ = true; }

    // A resize or a new surface came since the rules last ran: the whole window is drawn
    // again, and what the window manager says about the window is worth asking anew.
    bool changes_pending() const { return resized_ || surface_size_changed_; }

    // Runs the size rules for a redraw and takes the pending changes: the size to ask the
    // window system for, if any.
    std::optional<WindowSize> apply_size_rules(Scaling scaling, const WindowManagerView& manager);

    WindowSize size() const { return size_; }

  private:
    WindowSize size_;
    WindowSize previous_;
    float corrected_aspect_;
    bool resized_ = false;
    bool surface_size_changed_ = false;
    WindowFitState fit_;
};

}  // namespace lapscheme

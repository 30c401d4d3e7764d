// The client area's bookkeeping around the size rules.
#include "screen/present/client_area.h"

namespace lapscheme {

// The starting aspect counts as already corrected: 640x480 gives 1.333.
ClientArea::ClientArea(WindowSize start)
    : size_(start),
      previous_(start),
      corrected_aspect_(static_cast<float>(start.width) / static_cast<float>(start.height)) {}

void ClientArea::resized(WindowSize size) {
    // previous_ keeps the size from before this report, which the rules compare with the new one.
    previous_ = size_;
    size_ = size;
    resized_ = true;
}

std::optional<WindowSize> ClientArea::apply_size_rules(Scaling scaling,
                                                       const WindowManagerView& manager) {
    const WindowSizeDecision decision =
        fit_window_size(fit_, scaling, size_, previous_, corrected_aspect_, surface_size_changed_,
                        resized_, manager);
    // The flags are cleared on every run, so a change is handled once. The corrected aspect is
    // kept even when no resize is asked for.
    resized_ = false;
    surface_size_changed_ = false;
    corrected_aspect_ = decision.corrected_aspect;
    if (!decision.resize) return std::nullopt;
    return decision.size;
}

}  // namespace lapscheme

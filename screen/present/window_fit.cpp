// One answer per resize request, the window manager's own sizes left alone, and corrected
// sizes that fit on the screen.
#include "screen/present/window_fit.h"

#include <algorithm>
#include <cmath>

namespace lapscheme {

namespace {

bool same(WindowSize a, WindowSize b) { return a.width == b.width && a.height == b.height; }

}  // namespace

WindowSize fit_on_screen(WindowSize size, WindowSize largest) {
    if (largest.width <= 0 || largest.height <= 0) return size;
    if (size.width <= largest.width && size.height <= largest.height) return size;
    // The same single-precision aspect as the size rules, so the rules accept the result.
    const double aspect = static_cast<float>(screen_width) / static_cast<float>(screen_height);
    WindowSize fitted;
    fitted.width = std::min(size.width, largest.width);
    fitted.height = static_cast<int>(std::trunc(fitted.width / aspect));
    if (fitted.height > largest.height) {
        fitted.height = largest.height;
        fitted.width = static_cast<int>(std::trunc(fitted.height * aspect));
    }
    fitted.width = std::max(1, fitted.width);
    fitted.height = std::max(1, fitted.height);
    return fitted;
}

WindowSizeDecision fit_window_size(WindowFitState& state, Scaling scaling, WindowSize current,
                                   WindowSize previous, float corrected_aspect,
                                   bool surface_size_changed, bool resize_event,
                                   const WindowManagerView& manager) {
    WindowSizeDecision keep;
    keep.size = current;
    keep.corrected_aspect = corrected_aspect;
    if (manager.keeps_size) {
        state = {};
        return keep;
    }
    if (state.awaiting) {
        // No second request while one is unanswered.
        if (!resize_event) return keep;
        const bool granted = same(current, *state.awaiting);
        state.awaiting.reset();
        if (!granted) {
            state.imposed = current;
            return keep;
        }
    }
    if (state.imposed) {
        if (same(current, *state.imposed) && !surface_size_changed) return keep;
        state.imposed.reset();
    }

    WindowSizeDecision decision =
        apply_window_size_rules(scaling, current, previous, corrected_aspect, surface_size_changed);
    // A window larger than the screen, of whatever shape, is brought back onto it.
    if (!decision.resize) {
        if (scaling == Scaling::none) return decision;
        decision.resize = true;
    }
    const WindowSize fitted = fit_on_screen(decision.size, manager.largest_client);
    if (!same(fitted, decision.size)) {
        decision.size = fitted;
        decision.corrected_aspect =
            static_cast<float>(fitted.width) / static_cast<float>(fitted.height);
    }
    if (same(decision.size, current)) {
        decision.resize = false;
        return decision;
    }
    state.awaiting = decision.size;
    return decision;
}

}  // namespace lapscheme

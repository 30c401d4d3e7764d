// The window size rules: aspect correction while a scaling is chosen, and the return to
// 640 by 480 when the surface is made anew.
#include "screen/present/window_size.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lapscheme {

WindowSizeDecision apply_window_size_rules(Scaling scaling, WindowSize current, WindowSize previous,
                                           float corrected_aspect, bool surface_size_changed) {
    WindowSizeDecision decision;
    decision.size = current;
    decision.corrected_aspect = corrected_aspect;
    // A minimised window reports no area; there is nothing to correct.
    if (current.width <= 0 || current.height <= 0) return decision;

    const float screen_aspect =
        static_cast<float>(screen_width) / static_cast<float>(screen_height);
    const float window_aspect =
        static_cast<float>(current.width) / static_cast<float>(current.height);

    if (scaling != Scaling::none && window_aspect != corrected_aspect &&
        window_aspect != screen_aspect) {
        const int width_change = current.width - previous.width;
        const int height_change = current.height - previous.height;
        // The single-precision screen aspect is used unrounded in the division, which
        // is what makes 800 wide become 599 high rather than 600.
        const double aspect = screen_aspect;
        bool keep_width = false;
        if (width_change == 0 && height_change != 0) {
            keep_width = false;
        } else if (height_change == 0 && width_change != 0) {
            keep_width = true;
        } else {
            keep_width = std::abs(height_change) < std::abs(width_change);
        }
        WindowSize size = current;
        if (keep_width) {
            size.height = std::max(1, static_cast<int>(std::trunc(current.width / aspect)));
        } else {
            size.width = std::max(1, static_cast<int>(std::trunc(current.height * aspect)));
        }
        decision.resize = true;
        decision.size = size;
        decision.corrected_aspect =
            static_cast<float>(size.width) / static_cast<float>(size.height);
        return decision;
    }

    if ((current.width != screen_width || current.height != screen_height) &&
        surface_size_changed) {
        decision.resize = true;
        decision.size = WindowSize{screen_width, screen_height};
    }
    return decision;
}

}  // namespace lapscheme

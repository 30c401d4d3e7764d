// The redraws of the real window in sequence.
#include "screen/present/window_redraws.h"

namespace lapscheme {

WindowRedraw WindowRedraws::next(RowBand new_rows, bool whole_window, bool partial_present,
                                 WindowSize client, const FramePlacement& shown) {
    // With no earlier placement, last_shown_ is empty and compares unequal, so the first redraw
    // draws the whole window.
    const bool moved = last_shown_ != shown;
    last_shown_ = shown;
    WindowRedraw redraw;
    redraw.plan =
        plan_redraw({new_rows, whole_window || moved, partial_present, client.width, client.height,
                     shown.x, shown.y, shown.width, shown.height, shown.smooth});
    // Only a whole redraw at a client size not yet swapped is drawn twice; recording that size
    // here keeps later whole redraws at it single.
    if (redraw.plan.show == RedrawPlan::Show::whole && swapped_size_ != client) {
        swapped_size_ = client;
        redraw.draw_twice = true;
    }
    return redraw;
}

}  // namespace lapscheme

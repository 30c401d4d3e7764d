// The page's frame and yield timing.
#include "screen/present/web_frame_timing.h"

namespace lapscheme {

bool WebFrameTiming::shows_at_once(bool until_key, int delay_ms) {
    return until_key || delay_ms >= frame_period_ms;
}

bool WebFrameTiming::frame_due(std::uint64_t generation, bool at_once, std::int64_t now_ms) const {
    // A generation already shown is not shown again until run_started clears presented_any_, so a
    // run's first look shows even generation 0.
    if (presented_any_ && generation == presented_generation_) return false;
    // Otherwise at_once is needed, or 16 ms since the last present: last at 100, a look at 115 is
    // not due and one at 116 is.
    return at_once || now_ms - last_present_ms_ >= frame_period_ms;
}

void WebFrameTiming::frame_shown(std::uint64_t generation, std::int64_t now_ms) {
    presented_generation_ = generation;
    presented_any_ = true;
    last_present_ms_ = now_ms;
}

}  // namespace lapscheme

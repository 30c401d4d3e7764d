// The run is held at the target pause by the program's own Pause: the hold begins when that
// pause's wait ends, which is skipped too, so the screen held is the one the pause shows.
// Skipping ends with the hold, or with the next element should a key have ended the hold
// before it began. The finished scheme needs no hold: the program waits for a key there.
#include "run/fast_forward.h"

namespace lapscheme {

void FastForward::drawn(const RecordEntry& entry) {
    if (fast_) {
        if (reached_) {
            fast_ = false;
        } else if (reaches(target_, entry)) {
            reached_ = true;
            if (target_.at_end()) {
                fast_ = false;
            } else if (screen_ != nullptr) {
                screen_->request_pause();
            }
        }
    }
    if (next_ != nullptr) next_->drawn(entry);
}

void FastForward::sleep_ms(int delay_ms) {
    if (!fast_) {
        inner_.sleep_ms(delay_ms);
        return;
    }
    // The clock moves on as if the wait had passed, so the wait ends at once; the real
    // host still gets the chance to take keys and show the screen.
    if (delay_ms > 0) skipped_ms_ += delay_ms;
    inner_.sleep_ms(0);
}

void FastForward::wait_while_paused() {
    if (reached_) fast_ = false;
    inner_.wait_while_paused();
}

}  // namespace lapscheme

// The slice of a wait for a key that the program logic loops on once the scheme is
// complete, so that the program thread sleeps instead of spinning on poll_key.
#include "screen/services/screen_services.h"

namespace lapscheme {

namespace {

// Short enough that a key or a close request is noticed at once.
constexpr int key_wait_slice_ms = 10;

}  // namespace

void ScreenServices::wait_key_slice() {
    if (skip_failed_step()) return;
    host_.wait_for_key_ms(key_wait_slice_ms);
    end_step();
}

}  // namespace lapscheme

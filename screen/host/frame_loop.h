// The frame thread's loop: at each look, a surface changed since the last one is converted
// into a free frame buffer (only its changed rows and those the buffer missed) and handed
// to the window thread, which frame_ready tells; then the thread rests as frame_rest
// decides. It returns once the rest is stopped. The window host runs it on its frame
// thread, the tests on a thread of their own.
#pragma once

#include <functional>

#include "screen/host/frame_rest.h"
#include "screen/host/frame_slots.h"
#include "screen/surface/surface.h"

namespace lapscheme {

// frame_ready: called on the frame thread after a frame with changed rows is published.
void run_frame_loop(FrameRest& rest, Surface& surface, FrameSlots& frames,
                    const std::function<void()>& frame_ready);

}  // namespace lapscheme

// The three-buffer hand-off of frames: the buffer filled is never the one shown nor the
// newest complete one.
#include "screen/frame_slots.h"

#include "screen/screen_services.h"

namespace lapscheme {

// Hands frames from a filler to a displayer through screen-sized buffers, each cleared to zero
// here. The filler calls start_fill, draws into the returned buffer, then publish, which makes
// that buffer the newest and bumps a counter. The displayer checks has_new_frame, then
// take_new_frame, which makes the newest buffer the shown one; a mutex guards the indices.
FrameSlots::FrameSlots() {
    for (auto& buffer : buffers_) buffer.assign(std::size_t(screen_width) * screen_height, 0);
}

std::uint32_t* FrameSlots::start_fill() {
    std::lock_guard lock(mutex_);
    int free_slot = 0;
    while (free_slot == newest_ || free_slot == shown_) ++free_slot;
    filling_ = free_slot;
    return buffers_[std::size_t(free_slot)].data();
}

void FrameSlots::publish() {
    std::lock_guard lock(mutex_);
    newest_ = filling_;
    filling_ = -1;
    published_.fetch_add(1, std::memory_order_release);
}

bool FrameSlots::has_new_frame() const {
    return published_.load(std::memory_order_acquire) != taken_;
}

const std::uint32_t* FrameSlots::take_new_frame() {
    std::lock_guard lock(mutex_);
    const std::uint64_t published = published_.load(std::memory_order_relaxed);
    // Nothing is returned when no publish has come since the last take; several publishes since
    // then yield only the newest buffer.
    if (published == taken_) return nullptr;
    taken_ = published;
    shown_ = newest_;
    return buffers_[std::size_t(shown_)].data();
}

}  // namespace lapscheme

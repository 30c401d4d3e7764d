// The three-buffer hand-off of frames: the buffer filled is never the one shown nor the
// newest complete one.
#include "screen/host/frame_slots.h"

#include "screen/surface/surface.h"

namespace lapscheme {

FrameSlots::FrameSlots() : bands_(screen_height) {
    // Each slot holds one whole screen of pixels and starts black.
    for (auto& buffer : buffers_) buffer.assign(std::size_t(screen_width) * screen_height, 0);
}

std::uint32_t* FrameSlots::start_fill() {
    std::lock_guard lock(mutex_);
    int free_slot = 0;
    while (free_slot == newest_ || free_slot == shown_) ++free_slot;
    filling_ = free_slot;
    return buffers_[std::size_t(free_slot)].data();
}

RowBand FrameSlots::stale_rows() const {
    std::lock_guard lock(mutex_);
    // With no fill started, every row counts as stale.
    return filling_ < 0 ? RowBand::rows(0, screen_height) : bands_.stale(std::size_t(filling_));
}

void FrameSlots::publish(RowBand changed_rows) {
    std::lock_guard lock(mutex_);
    bands_.filled(std::size_t(filling_), changed_rows);
    bands_.published();
    newest_ = filling_;
    filling_ = -1;
    // This release pairs with the acquire in has_new_frame, so a new frame is seen only after the
    // lines above.
    published_.fetch_add(1, std::memory_order_release);
}

bool FrameSlots::has_new_frame() const {
    return published_.load(std::memory_order_acquire) != taken_;
}

const std::uint32_t* FrameSlots::take_new_frame() {
    RowBand new_rows;
    return take_new_frame(new_rows);
}

const std::uint32_t* FrameSlots::take_new_frame(RowBand& new_rows) {
    std::lock_guard lock(mutex_);
    new_rows = {};
    // Relaxed is enough here because publish changes the count under the same mutex.
    const std::uint64_t published = published_.load(std::memory_order_relaxed);
    if (published == taken_) return nullptr;
    taken_ = published;
    // The taken buffer becomes shown_, so start_fill will not hand it out until a later take moves
    // shown_.
    shown_ = newest_;
    new_rows = bands_.take_upload();
    return buffers_[std::size_t(shown_)].data();
}

}  // namespace lapscheme

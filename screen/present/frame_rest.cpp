// The frame thread's rest: a pure decision and the sleep that carries it out.
#include "screen/present/frame_rest.h"

namespace lapscheme {

// Rests until the program wakes only when the look found no new surface and the program was
// already idle; otherwise the frame thread looks again after a frame period.
FrameWait next_frame_wait(bool surface_changed, bool program_idle) {
    return !surface_changed && program_idle ? FrameWait::until_program_wakes
                                            : FrameWait::one_period;
}

bool frame_rest_ends(FrameWait wait, const FrameRestState& at_look, const FrameRestState& now) {
    // A moved idle_starts counter ends a rest of either kind, even when an idle period began and
    // ended while the frame thread was busy and program_idle reads false again.
    if (now.stopped || now.idle_starts != at_look.idle_starts) return true;
    return wait == FrameWait::until_program_wakes && !now.program_idle;
}

std::optional<FrameRestState> FrameRest::look() {
    std::lock_guard lock(mutex_);
    if (state_.stopped) return std::nullopt;
    ++looks_;
    // idle_looks_ counts only looks that began with the program idle.
    if (state_.program_idle) ++idle_looks_;
    return state_;
}

void FrameRest::rest(const FrameRestState& at_look, bool surface_changed) {
    // The kind of wait comes from the snapshot; the predicate rereads state_ under the lock, so a
    // wake sent before the wait starts is not lost.
    const FrameWait wait = next_frame_wait(surface_changed, at_look.program_idle);
    std::unique_lock lock(mutex_);
    const auto ends = [&] { return frame_rest_ends(wait, at_look, state_); };
    if (wait == FrameWait::until_program_wakes) {
        wake_.wait(lock, ends);
    } else {
        wake_.wait_for(lock, frame_period_, ends);
    }
}

void FrameRest::program_idle_begins() {
    {
        std::lock_guard lock(mutex_);
        state_.program_idle = true;
        // Each idle period bumps the counter, and that ends any rest begun after an earlier look.
        ++state_.idle_starts;
    }
    // Notified after the lock is released, so the woken thread can take the lock at once.
    wake_.notify_all();
}

void FrameRest::program_idle_ends() {
    {
        std::lock_guard lock(mutex_);
        state_.program_idle = false;
    }
    wake_.notify_all();
}

void FrameRest::stop() {
    {
        std::lock_guard lock(mutex_);
        state_.stopped = true;
    }
    wake_.notify_all();
}

int FrameRest::looks() const {
    std::lock_guard lock(mutex_);
    return looks_;
}

int FrameRest::idle_looks() const {
    std::lock_guard lock(mutex_);
    return idle_looks_;
}

}  // namespace lapscheme

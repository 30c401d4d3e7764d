// When the frame thread looks at the surface again. Converting an unchanged surface is
// wasted work, and while the program waits (a pause, a key, the failure report) it draws
// nothing, so the frame thread rests until the program wakes. The decision is pure; the
// FrameRest class adds the lock and the sleeping for hosts with a frame thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace lapscheme {

enum class FrameWait {
    one_period,           // look again after a frame period
    until_program_wakes,  // the surface cannot change before the program wakes
};

// surface_changed: the look just made found a new surface. program_idle: the program was
// waiting when that look began.
FrameWait next_frame_wait(bool surface_changed, bool program_idle);

// What the frame thread knows of the program at a look.
struct FrameRestState {
    bool stopped = false;
    bool program_idle = false;
    std::uint64_t idle_starts = 0;  // counts the program's idle periods
};

// Whether a rest of kind wait, begun after the look at_look, ends early in state now.
// A new idle period ends every rest: the program was awake in between and may have drawn,
// however briefly, and what it drew is complete, so it is worth showing at once.
bool frame_rest_ends(FrameWait wait, const FrameRestState& at_look, const FrameRestState& now);

// The frame thread's rest between looks, woken by the program thread and the window thread.
class FrameRest {
  public:
    explicit FrameRest(std::chrono::milliseconds frame_period) : frame_period_(frame_period) {}

    // Frame thread: the state at the start of a look; empty once stopped.
    std::optional<FrameRestState> look();
    // Frame thread: sleeps after the look at_look until the next one is due.
    void rest(const FrameRestState& at_look, bool surface_changed);

    // Program thread: a wait in which the surface cannot change begins, or ends.
    void program_idle_begins();
    void program_idle_ends();

    // Any thread: ends the current rest and every later look.
    void stop();

    // The looks made so far, and those that found the program waiting.
    int looks() const;
    int idle_looks() const;

  private:
    const std::chrono::milliseconds frame_period_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    FrameRestState state_;
    int looks_ = 0;
    int idle_looks_ = 0;
};

}  // namespace lapscheme

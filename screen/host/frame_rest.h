// When the frame thread looks at the surface again. Converting an unchanged surface is
// wasted work, and while the program waits (a pause, a key, the failure report) it draws
// nothing: a look made while the program waits finds the surface complete, and the frame
// thread then rests until the program waits again, having drawn in between, or has been
// awake for a whole frame period. So a pause between two elements wakes it once, when the
// element is complete. The decision is pure; the FrameRest class adds the lock and the
// sleeping for hosts with a frame thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace lapscheme {

enum class FrameWait {
    one_period,           // look again after a frame period
    while_program_waits,  // the surface cannot change before the program wakes
};

// program_idle: the program was waiting when the look began.
FrameWait next_frame_wait(bool program_idle);

// What the frame thread knows of the program at a look.
struct FrameRestState {
    bool stopped = false;
    bool program_idle = false;
    std::uint64_t idle_starts = 0;  // counts the program's idle periods
    // The program has been awake for a frame period without waiting again.
    bool awake_a_period = false;
};

// Whether a rest of kind wait, begun after the look at_look, ends early in state now.
// A new idle period ends every rest: the program was awake in between and may have drawn,
// however briefly, and what it drew is complete, so it is worth showing at once.
bool frame_rest_ends(FrameWait wait, const FrameRestState& at_look, const FrameRestState& now);

// The frame thread's rest between looks, woken by the program thread and the window thread.
// It sleeps on a descriptor for wakes and on a timer that the program thread arms when it
// wakes up, so that a program waking up costs the frame thread nothing.
class FrameRest {
  public:
    explicit FrameRest(std::chrono::milliseconds frame_period);
    ~FrameRest();
    FrameRest(const FrameRest&) = delete;
    FrameRest& operator=(const FrameRest&) = delete;

    // Frame thread: the state at the start of a look; empty once stopped.
    std::optional<FrameRestState> look();
    // Frame thread: sleeps after the look at_look until the next one is due.
    void rest(const FrameRestState& at_look);

    // Program thread: a wait in which the surface cannot change begins, or ends.
    void program_idle_begins();
    void program_idle_ends();

    // Any thread: ends the current rest and every later look.
    void stop();

    // The looks made so far, and those that found the program waiting.
    int looks() const;
    int idle_looks() const;

  private:
    void wake_frame_thread() const;
    // The program's awake timer: armed for a frame period, or disarmed (which also drops
    // an expiry not read yet).
    void set_awake_timer(bool armed) const;

    const std::chrono::milliseconds frame_period_;
    int wake_fd_ = -1;   // eventfd: a stop or a new idle period
    int timer_fd_ = -1;  // timerfd: the program has been awake a frame period
    mutable std::mutex mutex_;
    FrameRestState state_;
    int looks_ = 0;
    int idle_looks_ = 0;
};

}  // namespace lapscheme

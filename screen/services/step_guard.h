// The state every operation of the screen services looks at between program steps: a
// pending failure, a request to end the run, a pause. A failure makes the rest of its step
// do nothing and is reported at the end of the step; an exit request ends the run there;
// a pause holds the program thread there until a key or an exit request. The Right arrow
// ends a hold only until the next pause between elements, where the program is held again.
#pragma once

#include <atomic>
#include <cstdint>

#include "screen/entry/key_queue.h"
#include "screen/services/host.h"
#include "screen/services/source_line.h"

namespace lapscheme {

class StepGuard {
  public:
    explicit StepGuard(Host& host) : host_(host) {}

    // Program thread. Makes a failure pending; `where` names the failed program step. The
    // first failure of a step is the one reported.
    void raise_failure(int code, SourceLine where);
    bool failure_pending() const { return pending_failure_ != 0; }
    // The end of a program step: reports a pending failure (Yes continues, No ends the
    // run), then ends the run if an exit was requested and holds it while paused.
    void end_step();
    // The guard at the start of each operation: while a failure is pending the rest of its
    // step does nothing, so this ends the step and returns true, and the operation returns.
    bool skip_failed_step();
    // Ends the run (ProgramEnd) if an exit was requested.
    void end_if_exit_requested() const;

    // Any thread: close, Ctrl+Break, SIGINT/SIGTERM. Also ends a pause.
    void request_exit();
    bool exit_requested() const { return exit_requested_.load(std::memory_order_acquire); }
    // Window thread: Pause suspends the program thread at the end of its current step.
    void request_pause() { hold_.store(Hold::paused, std::memory_order_release); }
    bool paused() const { return hold_.load(std::memory_order_acquire) == Hold::paused; }
    // True from a step forward until the program is held at its next pause.
    bool stepping() const { return hold_.load(std::memory_order_acquire) == Hold::stepping; }
    // Window thread: a key pressed while the program is held ends the hold, the Right arrow
    // only until the next pause (paused_key_action). True when the key did so: it is then
    // not queued. A key while the program runs, or steps, is false: a key to queue.
    bool take_held_key(KeyEntry key);
    // Any thread: a held program goes on to its next pause and is held there again, as the
    // Right arrow does. False when the program was not held.
    bool step_forward();
    // Program thread, as a pause between elements begins (a timed wait): true when the
    // program was stepping forward and is held from here; the hold stands for the wait, so
    // the caller waits no more and ends its step, where the hold is.
    bool hold_at_pause();

    // The number "Line:" shows for a failure raised at `where`.
    static int step_number(const SourceLine& where) { return static_cast<int>(where.line()); }

  private:
    void report_failure();
    void hold_while_paused();

    // A hold moves from running to paused by Pause (or a step reaching its pause), from
    // paused to running by a key or an exit request, and from paused to stepping by the
    // Right arrow. The host's wake() follows every end of a hold, so a host that waits for
    // it sees the change.
    enum class Hold : std::uint8_t { running, paused, stepping };
    // Moves a held program on to next; false when it was not held.
    bool end_hold(Hold next);

    Host& host_;
    std::atomic<bool> exit_requested_{false};
    std::atomic<Hold> hold_{Hold::running};
    int pending_failure_ = 0;
    int pending_failure_step_ = 0;
};

}  // namespace lapscheme

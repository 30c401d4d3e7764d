// The state every operation of the screen services looks at between program steps: a
// pending failure, a request to end the run, a pause. A failure makes the rest of its step
// do nothing and is reported at the end of the step; an exit request ends the run there;
// a pause holds the program thread there until a key or an exit request.
#pragma once

#include <atomic>

#include "screen/host.h"
#include "screen/source_line.h"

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
    void request_pause() { paused_.store(true, std::memory_order_release); }
    bool paused() const { return paused_.load(std::memory_order_acquire); }
    // Window thread: a key press ends a pause; true when it did (the key only resumes).
    bool resume_on_key();

    // The number "Line:" shows for a failure raised at `where`.
    static int step_number(const SourceLine& where) { return static_cast<int>(where.line()); }

  private:
    void report_failure();
    void hold_while_paused();

    Host& host_;
    std::atomic<bool> exit_requested_{false};
    // Set by Pause, cleared by the next key or an exit request; the host's wake() follows
    // every clear, so a host that waits for it sees the change.
    std::atomic<bool> paused_{false};
    int pending_failure_ = 0;
    int pending_failure_step_ = 0;
};

}  // namespace lapscheme

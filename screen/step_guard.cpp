// Failures, exit requests and pauses at the ends of program steps.
#include "screen/step_guard.h"

#include "screen/failure.h"
#include "screen/program_end.h"

namespace lapscheme {

void StepGuard::raise_failure(int code, SourceLine where) {
    if (pending_failure_ != 0) return;
    pending_failure_ = code;
    pending_failure_step_ = step_number(where);
}

void StepGuard::end_step() {
    if (pending_failure_ != 0) report_failure();
    end_if_exit_requested();
    hold_while_paused();
}

bool StepGuard::skip_failed_step() {
    if (!failure_pending()) return false;
    end_step();
    return true;
}

void StepGuard::end_if_exit_requested() const {
    if (exit_requested()) throw ProgramEnd{};
}

void StepGuard::request_exit() {
    exit_requested_.store(true, std::memory_order_release);
    paused_.store(false, std::memory_order_release);
    host_.wake();
}

bool StepGuard::resume_on_key() { return paused_.exchange(false, std::memory_order_acq_rel); }

void StepGuard::report_failure() {
    const bool go_on = host_.ask_continue(failure_of(pending_failure_, pending_failure_step_));
    pending_failure_ = 0;
    pending_failure_step_ = 0;
    if (!go_on) throw ProgramEnd{};
}

void StepGuard::hold_while_paused() {
    // The host waits: a browser page has no second thread to wait on.
    while (paused() && !exit_requested()) host_.wait_while_paused();
    end_if_exit_requested();
}

}  // namespace lapscheme

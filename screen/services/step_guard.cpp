// Failures, exit requests and pauses at the ends of program steps.
#include "screen/services/step_guard.h"

#include "screen/entry/paused_key.h"
#include "screen/services/failure.h"
#include "screen/services/program_end.h"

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
    hold_.store(Hold::running, std::memory_order_release);
    host_.wake();
}

bool StepGuard::end_hold(Hold next) {
    // Only a hold ends here: an exit request that came first has already ended it.
    Hold held = Hold::paused;
    return hold_.compare_exchange_strong(held, next, std::memory_order_acq_rel);
}

bool StepGuard::take_held_key(KeyEntry key) {
    const bool steps = paused_key_action(key) == PausedKeyAction::step_forward;
    return end_hold(steps ? Hold::stepping : Hold::running);
}

bool StepGuard::step_forward() {
    const bool stepped = end_hold(Hold::stepping);
    if (stepped) host_.wake();
    return stepped;
}

bool StepGuard::hold_at_pause() {
    Hold stepping_on = Hold::stepping;
    return hold_.compare_exchange_strong(stepping_on, Hold::paused, std::memory_order_acq_rel);
}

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

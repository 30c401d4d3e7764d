// A hold lives in the wait of a pause: the program's wait loop sleeps on, and each sleep of
// a held pause waits for the outside world instead, with the clock of that pause standing
// still. Skipped waits move the clock on at once, as FastForward's do.
#include "run/step_control.h"

namespace lapscheme {

void StepControl::open_at(const StepLog& log, std::uint64_t pause) {
    replay_ = {};
    for (const StepLog::Key& key : log.keys) {
        if (key.after_pause < pause) replay_.keys.push_back(key);
    }
    for (const StepLog::Answer& answer : log.answers) {
        if (answer.after_pause < pause) replay_.answers.push_back(answer);
    }
    replayed_keys_ = 0;
    replayed_answers_ = 0;
    held_ = false;
    skip_to_ = pause;
    hold_at_skip_end_ = true;
}

void StepControl::forward() {
    if (complete_) return;
    held_ = false;
    skip_to_ = (skip_to_ != 0 ? skip_to_ : pause_number_) + 1;
    hold_at_skip_end_ = true;
}

std::optional<std::uint64_t> StepControl::back_target() const {
    if (complete_ && pause_number_ >= 1) return pause_number_;
    const std::uint64_t on_screen = skip_to_ != 0 ? skip_to_ : pause_number_;
    if (on_screen >= 2) return on_screen - 1;
    return std::nullopt;
}

void StepControl::drawn(const RecordEntry& entry) {
    if (const auto* pause = std::get_if<PauseMade>(&entry)) {
        pause_number_ = pause->number;
        at_pause_ = true;
        if (skip_to_ != 0 && pause->number >= skip_to_) {
            skip_to_ = 0;
            held_ = hold_at_skip_end_;
        }
    } else if (std::holds_alternative<DrawingComplete>(entry)) {
        // The finished scheme waits for its key by itself: nothing is left to hold.
        complete_ = true;
        at_pause_ = false;
        skip_to_ = 0;
        held_ = false;
    } else {
        at_pause_ = false;
    }
    if (next_ != nullptr) next_->drawn(entry);
}

void StepControl::sleep_ms(int delay_ms) {
    replay_due_keys();
    if (delay_ms > 0 && skip_to_ != 0) {
        // The clock moves on as if the wait had passed; the real host still gets the chance
        // to take keys and show the screen.
        shift_ms_ += delay_ms;
        inner_.sleep_ms(0);
        return;
    }
    if (delay_ms > 0 && held_ && at_pause_) {
        wait_held();
        return;
    }
    inner_.sleep_ms(delay_ms);
}

void StepControl::wait_for_key_ms(int delay_ms) {
    replay_due_keys();
    inner_.wait_for_key_ms(delay_ms);
}

void StepControl::wait_held() {
    const std::int64_t held_from_ms = inner_.now_ms();
    while (held_ && skip_to_ == 0 && !exit_requested()) inner_.wait_while_paused();
    shift_ms_ -= inner_.now_ms() - held_from_ms;
}

bool StepControl::ask_continue(const Failure& failure) {
    if (replayed_answers_ < replay_.answers.size()) {
        const bool yes = replay_.answers[replayed_answers_++].yes;
        log_.answers.push_back({yes, pause_number_});
        return yes;
    }
    const bool yes = inner_.ask_continue(failure);
    // A report closed by the end of the run was not answered.
    if (!exit_requested()) log_.answers.push_back({yes, pause_number_});
    return yes;
}

void StepControl::replay_due_keys() {
    if (screen_ == nullptr) return;
    // The key that ends the program's own Pause would only resume it: none is sent then.
    while (replayed_keys_ < replay_.keys.size() &&
           replay_.keys[replayed_keys_].after_pause <= pause_number_ &&
           !screen_->key_queue_full() && !screen_->paused()) {
        const StepLog::Key& key = replay_.keys[replayed_keys_++];
        screen_->key_pressed(key.key);
        log_.keys.push_back({key.key, pause_number_});
    }
}

}  // namespace lapscheme

// A hold of the control lives in the wait of a pause: the program's wait loop sleeps on, and
// each sleep of a held pause waits for the outside world instead, with the clock of that
// pause standing still. A run opened by the program's Pause is held when that pause's wait
// ends, which is skipped too, so the screen held is the one the pause shows. A run opened to
// end at a pause ends at its next wait, before any of that pause's wait has passed.
#include "run/run_control.h"

#include <utility>
#include <variant>

#include "screen/services/program_end.h"

namespace lapscheme {

void RunControl::type_keys(std::string keys, KeyFeed feed) {
    typed_ = std::move(keys);
    typed_sent_ = 0;
    typed_feed_ = feed;
    keys_ahead_taken_ = typed_.empty() && replay_.keys.empty();
}

void RunControl::note_keys_ahead_taken() {
    // The window's key thread hands the typed keys over on its own: there the count of keys
    // sent is not the program thread's to read, and nothing asks.
    if (keys_ahead_taken_ || screen_ == nullptr || typed_feed_ != KeyFeed::program_thread) return;
    const bool replay_due = replayed_keys_ < replay_.keys.size() &&
                            replay_.keys[replayed_keys_].after_pause <= pause_number_;
    if (typed_sent_ == typed_.size() && !replay_due && screen_->key_queue_empty()) {
        keys_ahead_taken_ = true;
    }
}

void RunControl::feed_typed_keys() {
    if (screen_ == nullptr) return;
    while (typed_sent_ < typed_.size() && !screen_->key_queue_full()) {
        const KeyEntry key{static_cast<std::uint8_t>(typed_[typed_sent_++]), 0};
        // The key that ends the program's Pause is not queued: it is no key of the run. The
        // window's key thread keeps no log: going back is the page's.
        if (typed_feed_ == KeyFeed::program_thread && !screen_->paused()) key_given(key);
        screen_->key_pressed(key);
    }
}

void RunControl::open_at(PauseTarget target, HoldBy how) {
    target_ = target;
    hold_by_ = how;
    hold_at_target_ = true;
    skip_waits_ = how != HoldBy::ending;
    reached_ = false;
}

void RunControl::open_at(const StepLog& log, std::uint64_t pause) {
    replay_ = {};
    for (const StepLog::Key& key : log.keys) {
        if (key.after_pause < pause) replay_.keys.push_back(key);
    }
    for (const StepLog::Answer& answer : log.answers) {
        if (answer.after_pause < pause) replay_.answers.push_back(answer);
    }
    replayed_keys_ = 0;
    replayed_answers_ = 0;
    keys_ahead_taken_ = typed_.empty() && replay_.keys.empty();
    held_ = false;
    open_at(PauseTarget{pause}, HoldBy::controls);
}

void RunControl::hold() {
    held_ = true;
    hold_at_target_ = true;
}

void RunControl::resume() {
    held_ = false;
    hold_at_target_ = false;
}

void RunControl::forward() {
    if (screen_ != nullptr && screen_->step_forward()) return;
    if (complete_) return;
    // A skip to the finished scheme goes on there: no pause is left to hold on the way.
    if (target_ && target_->at_end()) return;
    held_ = false;
    const std::uint64_t on_screen = target_ ? target_->number : pause_number_;
    open_at(PauseTarget{on_screen + 1}, HoldBy::controls);
}

std::optional<std::uint64_t> RunControl::back_target() const {
    if (complete_ && pause_number_ >= 1) return pause_number_;
    const std::uint64_t on_screen =
        target_ && !target_->at_end() && skip_waits_ ? target_->number : pause_number_;
    if (on_screen >= 2) return on_screen - 1;
    return std::nullopt;
}

bool RunControl::reaches_target(const RecordEntry& entry) const {
    if (target_->at_end()) return std::holds_alternative<DrawingComplete>(entry);
    const auto* pause = std::get_if<PauseMade>(&entry);
    return pause != nullptr && pause->number >= target_->number;
}

void RunControl::reach_target() {
    const PauseTarget target = *target_;
    target_.reset();
    reached_ = true;
    if (target.at_end()) return;
    switch (hold_by_) {
        case HoldBy::program_pause:
            finishing_pause_ = true;
            if (screen_ != nullptr) screen_->request_pause();
            break;
        case HoldBy::controls:
            held_ = hold_at_target_;
            break;
        case HoldBy::ending:
            ended_ = true;
            break;
    }
}

void RunControl::drawn(const RecordEntry& entry) {
    finishing_pause_ = false;
    note_keys_ahead_taken();
    if (const auto* pause = std::get_if<PauseMade>(&entry)) {
        pause_number_ = pause->number;
        at_pause_ = true;
    } else if (std::holds_alternative<DrawingComplete>(entry)) {
        // The finished scheme waits for its key by itself: nothing is left to hold.
        complete_ = true;
        at_pause_ = false;
        held_ = false;
    } else {
        at_pause_ = false;
    }
    if (target_ && reaches_target(entry)) {
        reach_target();
    } else if (complete_) {
        target_.reset();
    }
}

void RunControl::before_wait() {
    if (ended_) throw ProgramEnd{};
    if (typed_feed_ == KeyFeed::program_thread) feed_typed_keys();
    replay_due_keys();
}

void RunControl::sleep_ms(int delay_ms) {
    before_wait();
    if (delay_ms > 0 && (skipping() || finishing_pause_)) {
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

void RunControl::wait_for_key_ms(int delay_ms) {
    before_wait();
    inner_.wait_for_key_ms(delay_ms);
}

void RunControl::wait_while_paused() {
    if (ended_) throw ProgramEnd{};
    // The hold of the program's Pause has begun: the waits after it are the program's own.
    finishing_pause_ = false;
    inner_.wait_while_paused();
}

void RunControl::wait_held() {
    const std::int64_t held_from_ms = inner_.now_ms();
    while (held_ && !target_ && !exit_requested()) inner_.wait_while_paused();
    shift_ms_ -= inner_.now_ms() - held_from_ms;
}

bool RunControl::ask_continue(const Failure& failure) {
    if (ended_) throw ProgramEnd{};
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

void RunControl::replay_due_keys() {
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

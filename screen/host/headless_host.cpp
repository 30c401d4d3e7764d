// The headless host: virtual time that a sleep advances at once, scripted keys and
// answers, and the record of the failure reports.
#include "screen/host/headless_host.h"

#include <algorithm>

#include "screen/services/program_end.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

namespace {

// Ends a run that waits for a key nobody will type.
struct OutOfKeys {};

}  // namespace

void HeadlessHost::schedule(TimedKey key) {
    // Keys keep their time order; keys of the same time keep the order they were added.
    const auto later = std::upper_bound(
        pending_keys_.begin(), pending_keys_.end(), key.at_ms,
        [](std::int64_t at_ms, const TimedKey& other) { return at_ms < other.at_ms; });
    pending_keys_.insert(later, key);
}

void HeadlessHost::add_key(KeyEntry key, std::int64_t at_ms) {
    schedule(TimedKey{at_ms, key, false});
}

void HeadlessHost::add_typed(const std::string& typed, std::int64_t at_ms) {
    for (const char c : typed) {
        schedule(TimedKey{at_ms, KeyEntry{static_cast<std::uint8_t>(c), 0}, true});
    }
}

void HeadlessHost::add_answer(bool yes) { answers_.push_back(yes); }

void HeadlessHost::request_exit_at(std::int64_t at_ms) { exit_at_ms_ = at_ms; }

void HeadlessHost::deliver_due_events() {
    if (screen_ == nullptr) return;
    while (!pending_keys_.empty() && pending_keys_.front().at_ms <= now_ms_) {
        const TimedKey& next = pending_keys_.front();
        // A typed key waits for room, and the keys after it wait behind it.
        if (next.waits_for_room && screen_->key_queue_full()) break;
        screen_->key_pressed(next.key);
        pending_keys_.pop_front();
    }
    if (exit_at_ms_ >= 0 && exit_at_ms_ <= now_ms_) {
        exit_at_ms_ = -1;
        screen_->request_exit();
    }
}

void HeadlessHost::sleep_ms(int delay_ms) {
    if (delay_ms > 0) {
        // A close request wakes a sleep, as the window host's does.
        std::int64_t until_ms = now_ms_ + delay_ms;
        if (exit_at_ms_ > now_ms_ && exit_at_ms_ < until_ms) until_ms = exit_at_ms_;
        slept_ms_ += until_ms - now_ms_;
        now_ms_ = until_ms;
    }
    deliver_due_events();
}

void HeadlessHost::wait_for_key_ms(int delay_ms) {
    const bool exit_coming = exit_at_ms_ >= 0 || (screen_ != nullptr && screen_->exit_requested());
    const bool key_coming =
        !pending_keys_.empty() || (screen_ != nullptr && !screen_->key_queue_empty());
    if (!exit_coming && !key_coming) throw OutOfKeys{};
    sleep_ms(delay_ms);
}

void HeadlessHost::wait_while_paused() {
    const bool scripted_key = screen_ != nullptr && !pending_keys_.empty();
    const bool scripted_exit = exit_at_ms_ >= 0;
    if (scripted_key || scripted_exit) {
        // Time passes until the next scripted event. A key resumes the program even when a
        // typed key would wait for room, since the key that ends a pause is not queued.
        std::int64_t next_ms = scripted_key ? pending_keys_.front().at_ms : exit_at_ms_;
        if (scripted_exit) next_ms = std::min(next_ms, exit_at_ms_);
        if (next_ms > now_ms_) {
            slept_ms_ += next_ms - now_ms_;
            now_ms_ = next_ms;
        }
        if (scripted_key && pending_keys_.front().at_ms <= now_ms_) {
            const KeyEntry key = pending_keys_.front().key;
            pending_keys_.pop_front();
            screen_->key_pressed(key);
        }
        deliver_due_events();
        return;
    }
    std::unique_lock lock(wake_mutex_);
    woken_.wait(lock, [this] { return wake_pending_; });
    wake_pending_ = false;
}

void HeadlessHost::wake() {
    {
        std::lock_guard lock(wake_mutex_);
        wake_pending_ = true;
    }
    woken_.notify_all();
}

bool HeadlessHost::ask_continue(const Failure& failure) {
    bool yes = true;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    reports_.push_back(FailureReport{failure, yes, now_ms_});
    return yes;
}

RunEnd HeadlessHost::run(ScreenServices& screen, const std::function<void()>& program) {
    screen_ = &screen;
    deliver_due_events();
    try {
        program();
    } catch (const ProgramEnd&) {
        return RunEnd::program_ended;
    } catch (const OutOfKeys&) {
        return RunEnd::out_of_keys;
    }
    return RunEnd::returned;
}

}  // namespace lapscheme

// The window host's side of the program thread: its clock, its waits, which the window
// thread and the Break watcher cut short, the caption it asks for and the failure report
// it waits on. A wait in which the surface cannot change lets the frame thread rest.
#include <chrono>
#include <optional>
#include <thread>

#include "screen/host/window_host.h"
#include "screen/present/program_sleep.h"
#include "screen/present/window_caption.h"

namespace lapscheme {

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point process_start = Clock::now();

// Marks a wait of the program thread in which the surface cannot change, so the frame
// thread rests until it ends.
class IdleProgram {
  public:
    explicit IdleProgram(FrameRest& rest) : rest_(rest) { rest_.program_idle_begins(); }
    ~IdleProgram() { rest_.program_idle_ends(); }
    IdleProgram(const IdleProgram&) = delete;
    IdleProgram& operator=(const IdleProgram&) = delete;

  private:
    FrameRest& rest_;
};

}  // namespace

std::int64_t WindowHost::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - process_start)
        .count();
}

void WindowHost::sleep_ms(int delay_ms) {
    const ProgramSleep sleep = program_sleep(delay_ms);
    if (sleep == ProgramSleep::yield) {
        std::this_thread::yield();
        return;
    }
    std::optional<IdleProgram> idle;
    if (sleep == ProgramSleep::idle) idle.emplace(frame_rest_);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(delay_ms),
                   [this] { return screen_->exit_requested(); });
}

void WindowHost::wait_for_key_ms(int) {
    const IdleProgram idle(frame_rest_);
    std::unique_lock lock(mutex_);
    // Only a key or an exit request ends the wait; both wake it, so it never looks by itself.
    wake_.wait(lock, [this] { return screen_->exit_requested() || !screen_->key_queue_empty(); });
}

void WindowHost::wait_while_paused() {
    const IdleProgram idle(frame_rest_);
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !screen_->paused() || screen_->exit_requested(); });
}

void WindowHost::wake() {
    // Taking the lock orders this after a sleeper's test of its condition.
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
}

void WindowHost::set_caption(const std::string& caption) {
    {
        std::lock_guard lock(mutex_);
        program_caption_ = caption;
        caption_request_ = window_caption(program_caption_, caption_note_);
    }
    nudge_window();
}

void WindowHost::set_caption_note(const std::string& note) {
    {
        std::lock_guard lock(mutex_);
        caption_note_ = note;
        caption_request_ = window_caption(program_caption_, caption_note_);
    }
    nudge_window();
}

bool WindowHost::ask_continue(const Failure& failure) {
    std::unique_lock lock(mutex_);
    if (loop_ended_ || screen_->exit_requested()) return false;
    dialog_failure_ = failure;
    dialog_state_ = next_dialog_state(dialog_state_, DialogEvent::asked);
    lock.unlock();
    nudge_window();
    const IdleProgram idle(frame_rest_);
    lock.lock();
    wake_.wait(lock, [this] {
        return dialog_answered(dialog_state_) || loop_ended_ || screen_->exit_requested();
    });
    const bool yes = dialog_state_ == DialogState::answered_yes;
    const bool window_still_open = !dialog_answered(dialog_state_);
    dialog_state_ = next_dialog_state(dialog_state_, DialogEvent::wait_ended);
    lock.unlock();
    // An exit request ended the wait: the window thread closes the report unanswered.
    if (window_still_open) nudge_window();
    return yes;
}

void WindowHost::entry_refused(std::string_view prompt, char key) {
    if (entry_refused_handler_) entry_refused_handler_(prompt, key);
}

}  // namespace lapscheme

// A host without a window: a virtual clock (a wait advances it at once), keys that
// arrive at given virtual times, scripted answers to failure reports, and a record of
// what happened. Tests and lapscheme-render run the real program logic on it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "screen/entry/key_queue.h"
#include "screen/services/host.h"

namespace lapscheme {

class ScreenServices;

struct FailureReport {
    Failure failure;
    bool answered_yes = true;
    std::int64_t at_ms = 0;
};

// How a headless run ended.
enum class RunEnd {
    program_ended,  // finish, No in a report, or an exit request
    out_of_keys,    // waited for a key with no scripted key left
    returned,       // the program returned on its own (a test's program)
};

class HeadlessHost : public Host {
  public:
    // A key pressed at virtual time at_ms, as a real key: lost when the queue is full.
    void add_key(KeyEntry key, std::int64_t at_ms = 0);
    // Each character of typed as a key, due from at_ms on. Like a typist who waits for
    // the program, each arrives only when the queue has room, so none is lost.
    void add_typed(const std::string& typed, std::int64_t at_ms = 0);
    // Answers to the failure reports, in order; Yes once they run out.
    void add_answer(bool yes);
    // Ask for an exit request at virtual time at_ms (a closed window).
    void request_exit_at(std::int64_t at_ms);

    // Runs program on this thread until the run ends.
    RunEnd run(ScreenServices& screen, const std::function<void()>& program);

    const std::vector<FailureReport>& reports() const { return reports_; }
    const std::string& caption() const { return caption_; }
    std::int64_t virtual_ms() const { return now_ms_; }
    // Virtual milliseconds spent in sleeps of the program (waits and polling).
    std::int64_t slept_ms() const { return slept_ms_; }
    bool keys_left() const { return !pending_keys_.empty(); }

    // Host
    std::int64_t now_ms() override { return now_ms_; }
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    // The next scripted key or exit request comes now; without one, blocks until another
    // thread's key or exit request wakes it.
    void wait_while_paused() override;
    void wake() override;
    void set_caption(const std::string& caption) override { caption_ = caption; }
    bool ask_continue(const Failure& failure) override;

  private:
    struct TimedKey {
        std::int64_t at_ms;
        KeyEntry key;
        bool waits_for_room;  // typed: held back while the queue is full
    };
    void schedule(TimedKey key);
    // Hands the screen the keys and the exit request whose time has come.
    void deliver_due_events();

    ScreenServices* screen_ = nullptr;
    std::deque<TimedKey> pending_keys_;
    std::deque<bool> answers_;
    std::vector<FailureReport> reports_;
    std::string caption_ = "Untitled";
    std::int64_t now_ms_ = 0;
    std::int64_t slept_ms_ = 0;
    std::int64_t exit_at_ms_ = -1;

    // A pause held on this host, woken by a key or an exit request of another thread.
    std::mutex wake_mutex_;
    std::condition_variable woken_;
    bool wake_pending_ = false;  // guarded by wake_mutex_
};

}  // namespace lapscheme

// Stepping through a run from outside the program, as a teacher does in a lecture: hold the
// drawing at a pause, go one element forward, go one element back. The page's controls do
// this; they are not keys: nothing of them reaches the key queue, and the program's own Pause
// is left to its keys.
//
// It stands between the screen services and the real host and listens to the record of the
// run. A hold keeps the program in the wait of the pause on screen (the pause's clock stands
// still meanwhile); forward skips the rest of that wait and holds at the next pause. Going
// back is a new run opened at the pause before: it is given the log of the keys and report
// answers of this run, replays those given before that pause with every wait skipped, and
// holds there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scheme/scheme_record.h"
#include "screen/entry/key_queue.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

// What a user gave a run, each with the number of pauses the run had made by then.
struct StepLog {
    struct Key {
        KeyEntry key;
        std::uint64_t after_pause = 0;
    };
    struct Answer {
        bool yes = true;
        std::uint64_t after_pause = 0;
    };
    std::vector<Key> keys;
    std::vector<Answer> answers;
};

class StepControl final : public Host, public SchemeObserver {
  public:
    explicit StepControl(Host& inner) : inner_(inner) {}

    // The screen whose exit request ends a hold and whose key queue takes replayed keys.
    void watch(ScreenServices& screen) { screen_ = &screen; }
    // The observer that hears the record after this one, if any.
    void tell_next(SchemeObserver* next) { next_ = next; }

    // Before the run: replay what log holds from before pause `pause`, skip every wait up
    // to that pause and hold there.
    void open_at(const StepLog& log, std::uint64_t pause);

    // The controls. While waits are skipped towards a pause, that pause counts as the one on
    // screen: the controls act on it, as a person who pressed Forward or Back sees it.
    // Hold takes effect in the wait of the pause on screen, or of the next.
    void hold() {
        held_ = true;
        hold_at_skip_end_ = true;
    }
    // Lets the drawing go on at its pace (after the skip under way, if any).
    void resume() {
        held_ = false;
        hold_at_skip_end_ = false;
    }
    // Released until the pause after the one on screen, then held there.
    void forward();
    // The pause that going back opens at: the one before the pause on screen, or the last
    // pause once the scheme is complete; none before the second pause.
    std::optional<std::uint64_t> back_target() const;

    bool held() const { return held_; }
    // The last pause made, from 1; 0 before the first.
    std::uint64_t pause_number() const { return pause_number_; }
    bool drawing_complete() const { return complete_; }
    // True while waits are skipped (replaying or going forward).
    bool skipping() const { return skip_to_ != 0; }

    // A key the user gave the run (queued by the real host).
    void key_given(KeyEntry key) { log_.keys.push_back({key, pause_number_}); }
    // Everything given so far, replayed ones included.
    const StepLog& log() const { return log_; }

    // SchemeObserver
    void drawn(const RecordEntry& entry) override;

    // Host
    std::int64_t now_ms() override { return inner_.now_ms() + shift_ms_; }
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    void wait_while_paused() override { inner_.wait_while_paused(); }
    void wake() override { inner_.wake(); }
    void set_caption(const std::string& caption) override { inner_.set_caption(caption); }
    bool ask_continue(const Failure& failure) override;
    void entry_refused(std::string_view prompt, char key) override {
        inner_.entry_refused(prompt, key);
    }

  private:
    bool exit_requested() const { return screen_ != nullptr && screen_->exit_requested(); }
    // Hands the screen the replayed keys whose pause has come, while its queue has room.
    void replay_due_keys();
    void wait_held();

    Host& inner_;
    ScreenServices* screen_ = nullptr;
    SchemeObserver* next_ = nullptr;
    StepLog replay_;
    std::size_t replayed_keys_ = 0;
    std::size_t replayed_answers_ = 0;
    StepLog log_;
    std::uint64_t pause_number_ = 0;
    bool at_pause_ = false;  // between a pause's record and the next element
    bool complete_ = false;
    bool held_ = false;
    std::uint64_t skip_to_ = 0;  // waits are skipped until this pause; 0 for none
    bool hold_at_skip_end_ = true;
    std::int64_t shift_ms_ = 0;  // the program's clock against the real host's
};

}  // namespace lapscheme

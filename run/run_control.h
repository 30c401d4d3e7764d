// Driving a run from outside the program: the keys typed at its prompts, opening it at one of
// its pauses, holding it there, stepping it one element forward, and going back by a new run
// that replays what was given before an earlier pause with every wait skipped. The window, the
// page, the render tool and the tests all drive their runs through it.
//
// It stands between the screen services and the real host and listens to the record of the
// run. Waits skipped move the program's clock on at once; a hold of its own keeps the program
// in the wait of the pause on screen, with that pause's clock standing still meanwhile. The
// page's controls are not keys: nothing of them reaches the key queue, and the program's own
// Pause is left to its keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "run/pause_target.h"
#include "run/step_log.h"
#include "scheme/scheme_record.h"
#include "screen/entry/key_queue.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

// How a run opened at a pause stays there.
enum class HoldBy {
    // The program's own Pause, reached with every wait before it skipped: the next key goes
    // on, the Right arrow steps (the window, a link to the page).
    program_pause,
    // A hold of the control, reached with every wait before it skipped: the page's Forward,
    // Back and Resume go on from it (going back).
    controls,
    // The run ends there, its waits taken at their pace on the host's clock: the screen left
    // is the picture of that pause (the render tool, whose animation ends there).
    ending,
};

// Which thread hands the typed keys to the key queue, whose one producer it must be.
enum class KeyFeed {
    program_thread,  // the control, at the program's waits (the page, the headless host)
    host_thread,     // the host's own key thread, through feed_typed_keys (the window)
};

class RunControl final : public Host, public SchemeObserver {
  public:
    explicit RunControl(Host& inner) : inner_(inner) {}

    // The screen whose key queue takes the typed and replayed keys, whose Pause holds a run
    // opened by the program's Pause, and whose exit request ends a hold.
    void watch(ScreenServices& screen) { screen_ = &screen; }

    // Before the run: keys typed as if by the user, such as "36\r4\r" for the two entries,
    // each handed to the key queue as it has room, ahead of the keys given meanwhile.
    void type_keys(std::string keys, KeyFeed feed = KeyFeed::program_thread);
    // Hands the key queue as many typed keys as it has room for. Called by the control
    // itself, or by the host's key thread for KeyFeed::host_thread.
    void feed_typed_keys();

    // Before the run: skip every wait up to target and stay there as `how` says. The finished
    // scheme needs no hold: the program waits for a key there by itself.
    void open_at(PauseTarget target, HoldBy how);
    // Before the run: replay what log holds from before pause `pause`, skip every wait up to
    // that pause and hold there.
    void open_at(const StepLog& log, std::uint64_t pause);

    // The controls. While waits are skipped towards a pause, that pause counts as the one on
    // screen: the controls act on it, as a person who pressed Forward or Back sees it.
    // Hold takes effect in the wait of the pause on screen, or of the next.
    void hold();
    // Lets the drawing go on at its pace (after the skip under way, if any).
    void resume();
    // One element forward: held by the program's own Pause, the run steps as the Right arrow
    // makes it and stays in that hold; otherwise it is released until the pause after the
    // one on screen, and held there.
    void forward();
    // The pause that going back opens at: the one before the pause on screen, or the last
    // pause once the scheme is complete; none before the second pause.
    std::optional<std::uint64_t> back_target() const;

    bool held() const { return held_; }
    // The last pause made, from 1; 0 before the first.
    std::uint64_t pause_number() const { return pause_number_; }
    bool drawing_complete() const { return complete_; }
    // True while waits are skipped towards a pause not reached yet (opening, replaying, going
    // forward).
    bool skipping() const { return target_.has_value() && skip_waits_; }
    // True once a run opened at a pause has reached it.
    bool reached() const { return reached_; }
    // True when a run opened to end at a pause ended there.
    bool ended_at_pause() const { return ended_; }
    // Milliseconds the program's clock runs ahead of the host's: the waits skipped, less the
    // time held.
    std::int64_t skipped_ms() const { return shift_ms_; }

    // True while keys given before the run, typed (a link's) or replayed (going back), are
    // still to be taken by the program: what they do at the prompts is no news to the user.
    // Once the program has taken them, the keys come from the user. Known where the program
    // thread feeds the typed keys (the page, the headless host), not for KeyFeed::host_thread.
    bool keys_ahead_pending() const { return !keys_ahead_taken_; }

    // A key the user gave the run (queued by the real host).
    void key_given(KeyEntry key) { log_.keys.push_back({key, pause_number_}); }
    // Everything given so far, typed and replayed keys included.
    const StepLog& log() const { return log_; }

    // SchemeObserver
    void drawn(const RecordEntry& entry) override;

    // Host
    std::int64_t now_ms() override { return inner_.now_ms() + shift_ms_; }
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    void wait_while_paused() override;
    void wake() override { inner_.wake(); }
    void set_caption(const std::string& caption) override { inner_.set_caption(caption); }
    bool ask_continue(const Failure& failure) override;
    void entry_refused(std::string_view prompt, char key) override {
        note_keys_ahead_taken();
        inner_.entry_refused(prompt, key);
    }
    void entry_changed(std::string_view prompt, std::string_view text) override {
        note_keys_ahead_taken();
        inner_.entry_changed(prompt, text);
    }

  private:
    bool exit_requested() const { return screen_ != nullptr && screen_->exit_requested(); }
    // True for the entry at which the skip towards target_ ends.
    bool reaches_target(const RecordEntry& entry) const;
    void reach_target();
    // The program's own work at each of its waits: the run ended at its pause ends here, and
    // the typed and replayed keys whose time has come go to the key queue.
    void before_wait();
    // Hands the screen the replayed keys whose pause has come, while its queue has room.
    void replay_due_keys();
    // The keys ahead are taken once all were handed over and the key queue is empty: they go
    // ahead of the keys given meanwhile.
    void note_keys_ahead_taken();
    void wait_held();

    Host& inner_;
    ScreenServices* screen_ = nullptr;

    std::string typed_;
    std::size_t typed_sent_ = 0;
    KeyFeed typed_feed_ = KeyFeed::program_thread;

    StepLog replay_;
    std::size_t replayed_keys_ = 0;
    std::size_t replayed_answers_ = 0;
    StepLog log_;
    bool keys_ahead_taken_ = true;

    std::uint64_t pause_number_ = 0;
    bool at_pause_ = false;  // between a pause's record and the next element
    bool complete_ = false;
    bool held_ = false;  // the control's own hold

    // The pause skipped towards, and how the run stays there; none when no skip is under way.
    std::optional<PauseTarget> target_;
    HoldBy hold_by_ = HoldBy::controls;
    bool hold_at_target_ = true;  // false once Resume was pressed during a skip
    bool skip_waits_ = true;
    // The pause reached by the program's Pause: its own wait is skipped too, until its hold
    // begins or the next element comes (a key that ended the hold before it began).
    bool finishing_pause_ = false;
    bool reached_ = false;
    bool ended_ = false;

    std::int64_t shift_ms_ = 0;  // the program's clock against the real host's
};

}  // namespace lapscheme

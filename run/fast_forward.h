// Opening a run at one of its pauses: the window and the page run the live program with its
// waits skipped until the record reaches the pause asked for, then hold it there as Pause
// does, so that the next key goes on from there. It stands between the screen services and
// the real host, and listens to the record of the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/pause_target.h"
#include "scheme/scheme_record.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

class FastForward final : public Host, public SchemeObserver {
  public:
    FastForward(Host& inner, PauseTarget target) : inner_(inner), target_(target) {}

    // The screen whose Pause holds the run at a numbered pause.
    void hold_on(ScreenServices& screen) { screen_ = &screen; }
    // The observer that hears the record after this one (the page's views), if any.
    void tell_next(SchemeObserver* next) { next_ = next; }

    // True while waits are still skipped.
    bool fast() const { return fast_; }
    // True once the record has reached the pause asked for.
    bool reached() const { return reached_; }
    // Milliseconds of waits skipped so far; the program's clock runs ahead by this much.
    std::int64_t skipped_ms() const { return skipped_ms_; }

    // SchemeObserver
    void drawn(const RecordEntry& entry) override;

    // Host: everything goes to the real host, but for the skipped sleeps.
    std::int64_t now_ms() override { return inner_.now_ms() + skipped_ms_; }
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override { inner_.wait_for_key_ms(delay_ms); }
    void wait_while_paused() override;
    void wake() override { inner_.wake(); }
    void set_caption(const std::string& caption) override { inner_.set_caption(caption); }
    bool ask_continue(const Failure& failure) override { return inner_.ask_continue(failure); }
    void entry_refused(std::string_view prompt, char key) override {
        inner_.entry_refused(prompt, key);
    }

  private:
    Host& inner_;
    PauseTarget target_;
    ScreenServices* screen_ = nullptr;
    SchemeObserver* next_ = nullptr;
    bool fast_ = true;
    bool reached_ = false;
    std::int64_t skipped_ms_ = 0;
};

}  // namespace lapscheme

// The browser page: the program logic on the page's one thread, compiled to WebAssembly.
// Every wait suspends the program (Asyncify) and hands control back to the page, which
// draws, takes key events and answers the failure report meanwhile; the program takes the
// keys the page queued when it resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/present/dialog_state.h"
#include "screen/present/web_frame_timing.h"
#include "screen/present/window_size.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

class WebHost : public Host {
  public:
    WebHost();

    // Runs program until the run ends, then shows its last screen. The caller then starts
    // another run or tells the page that the program has ended (tell_run_ended).
    void run(ScreenServices& screen, const std::function<void()>& program);
    // The page offers "Start again"; it may start a new run afterwards.
    void tell_run_ended();

    // Where the page's own controls (not keys) go while a run is under way, each as the
    // number the page gave it; none when empty.
    void on_command(std::function<void(int)> handler) { on_command_ = std::move(handler); }
    // Obeys the commands the page has given so far, between waits: a hold the page gives
    // while it is told of a pause then holds that very pause's wait.
    void take_commands() { take_page_commands(); }
    // Told of every key the user gives the program, as it is queued.
    void on_key_queued(std::function<void(KeyEntry)> handler) {
        on_key_queued_ = std::move(handler);
    }

    // Told of number entry as it happens, as the Host is (entry_changed, entry_refused); the
    // page says it in words. None when null.
    class EntryListener {
      public:
        virtual void entry_changed(std::string_view prompt, std::string_view text) = 0;
        virtual void entry_refused(std::string_view prompt, char key) = 0;

      protected:
        ~EntryListener() = default;
    };
    void listen_to_entry(EntryListener* listener) { entry_listener_ = listener; }

    // Places the canvas in the page's screen area by the window's frame placement rule: the
    // page asks for it when the area changes and the program is not running.
    void place_screen(WindowSize area);

    // Host
    std::int64_t now_ms() override;
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    void wait_while_paused() override;
    // Keys and the exit request arrive only while the program is suspended, and every
    // suspension ends when they do: nothing is left to wake.
    void wake() override {}
    void set_caption(const std::string& caption) override;
    bool ask_continue(const Failure& failure) override;
    void entry_refused(std::string_view prompt, char key) override {
        if (entry_listener_ != nullptr) entry_listener_->entry_refused(prompt, key);
    }
    void entry_changed(std::string_view prompt, std::string_view text) override {
        if (entry_listener_ != nullptr) entry_listener_->entry_changed(prompt, text);
    }

  private:
    enum class Suspension : int { yield = 0, sleep = 1, until_key = 2 };

    // Hands control to the page: shows a changed surface first (at once, or when a frame
    // period has passed since the last), then takes the keys typed meanwhile.
    void suspend(Suspension kind, int delay_ms);
    void present(bool at_once);
    void take_page_keys();
    void take_page_commands();
    void queue_key(KeyEntry key);
    // Follows a change of the page's screen area or of the program's scaling.
    void lay_out();

    ScreenServices* screen_ = nullptr;
    DialogState dialog_ = DialogState::none;
    WindowSize placed_area_{};
    Scaling placed_scaling_ = Scaling::none;
    bool placed_any_ = false;
    std::vector<std::uint32_t> frame_;
    WebFrameTiming timing_;
    double start_ms_ = 0;
    std::function<void(int)> on_command_;
    std::function<void(KeyEntry)> on_key_queued_;
    EntryListener* entry_listener_ = nullptr;
};

}  // namespace lapscheme

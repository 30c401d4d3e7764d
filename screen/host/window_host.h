// The real window, as the window program starts it: FreeGLUT's event loop on the process's
// main thread, the program logic on a thread of its own, and a frame thread that turns the
// surface into frames when it has changed; gl_presenter shows them. FreeGLUT cannot deliver
// Break or Pause (x11_break_pause watches for them) and has no message box (failure_dialog
// draws one).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "screen/host/failure_dialog.h"
#include "screen/host/frame_rest.h"
#include "screen/host/frame_slots.h"
#include "screen/host/gl_presenter.h"
#include "screen/host/wake_pipe.h"
#include "screen/present/client_area.h"
#include "screen/present/dialog_state.h"
#include "screen/present/window_fit.h"
#include "screen/present/window_redraws.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

class BreakPauseWatcher;

class WindowHost : public Host {
  public:
    WindowHost();
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Connects to the X display and initialises FreeGLUT. Without a display it prints a
    // one-line message and returns false.
    bool open_display(int& argc, char** argv);

    // Opens the window, runs program on the program thread and the event loop on this
    // thread until the run ends, and then ends the process with exit code 0.
    [[noreturn]] void run(ScreenServices& screen, const std::function<void()>& program);

    // Called before run: the window opens full screen, the frame centred at 4:3.
    void set_start_fullscreen(bool fullscreen) { start_fullscreen_ = fullscreen; }

    // Called before run: called on the window thread, the key queue's one producer, as the
    // event loop starts and after each of its rounds, so that keys typed as if by the user
    // reach the queue from there.
    void set_key_feed(std::function<void()> feed) { key_feed_ = std::move(feed); }

    // Called before run: handed each character number entry refuses, on the program thread,
    // so that the program can name the refused characters of its options.
    void set_entry_refused_handler(std::function<void(std::string_view prompt, char key)> handler) {
        entry_refused_handler_ = std::move(handler);
    }

    // The sentence that explains the pair on screen, shown in the program's caption's place
    // (window_caption); empty for none. Any thread.
    void set_caption_note(const std::string& note);

    // Host, on the program thread (window_host_waits.cpp).
    std::int64_t now_ms() override;
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    void wait_while_paused() override;
    void wake() override;
    void set_caption(const std::string& caption) override;
    bool ask_continue(const Failure& failure) override;
    void entry_refused(std::string_view prompt, char key) override;

  private:
    // Window thread.
    static void on_display();
    static void on_reshape(int width, int height);
    static void on_keyboard(unsigned char key, int x, int y);
    static void on_special(int key, int x, int y);
    static void on_close();
    // The event loop: FreeGLUT's rounds, and between them a sleep in poll() until the X
    // connection or the wake pipe has something.
    [[noreturn]] void event_loop();
    // After each round: a stop signal, the end of the program, requests, new frames.
    void serve_loop();
    void display();
    void serve_requests();
    // Takes a new frame and shows what changed, or the whole window.
    void present(bool whole_window);
    void apply_size_rules();
    void dialog_event(DialogEvent event);
    // The end of the run: stops the other threads and ends the process with exit code 0.
    [[noreturn]] void end_process();
    void stop_threads();

    void frame_loop();
    void program_loop(const std::function<void()>& program);
    void nudge_window();
    // Window thread, the key queue's one producer: as many typed keys as fit.
    // Hands the key feed its turn on the window thread.
    void feed_typed_keys();

    ScreenServices* screen_ = nullptr;
    WakePipe wake_pipe_;
    _XDisplay* watcher_display_ = nullptr;  // the Break and Pause watcher's connection
    std::unique_ptr<BreakPauseWatcher> watcher_;
    FrameSlots frames_;
    FailureDialog dialog_;
    std::function<void(std::string_view, char)> entry_refused_handler_;

    // Window thread state.
    int main_window_ = 0;
    ClientArea area_;
    bool start_fullscreen_ = false;
    // The window as the window manager sees it, on FreeGLUT's connection.
    _XDisplay* x_display_ = nullptr;
    unsigned long x_window_ = 0;
    WindowManagerView manager_;
    bool aspect_hints_set_ = false;
    std::function<void()> key_feed_;
    GlPresenter presenter_;
    WindowRedraws redraws_;
    bool acted_ = false;  // the current round of the event loop did something

    // Between the program thread and the window thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> caption_request_;
    std::string program_caption_;  // as the program last set it
    std::string caption_note_;
    DialogState dialog_state_ = DialogState::none;
    Failure dialog_failure_;
    bool loop_ended_ = false;
    std::atomic<bool> program_done_{false};

    // The frame thread's sleep, cut short when the run ends or the program wakes up.
    FrameRest frame_rest_;

    std::thread frame_thread_;
    std::thread program_thread_;
};

}  // namespace lapscheme

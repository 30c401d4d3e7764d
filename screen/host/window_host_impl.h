// The state and the threads of the real window behind WindowHost (window_host.h), for
// window_host.cpp alone: FreeGLUT's event loop on the process's main thread, the program
// logic on a thread of its own, and a frame thread that turns the surface into frames when
// it has changed. FreeGLUT cannot deliver Break or Pause (x11_break_pause watches for them)
// and has no message box (failure_dialog draws one).
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "screen/host/failure_dialog.h"
#include "screen/host/frame_loop.h"
#include "screen/host/frame_rest.h"
#include "screen/host/wake_pipe.h"
#include "screen/host/x11_break_pause.h"
#include "screen/present/client_area.h"
#include "screen/present/dialog_state.h"
#include "screen/present/frame_placement.h"
#include "screen/present/frame_slots.h"
#include "screen/present/redraw_plan.h"
#include "screen/present/window_fit.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

class WindowHostImpl : public Host {
  public:
    WindowHostImpl();
    ~WindowHostImpl() override;
    WindowHostImpl(const WindowHostImpl&) = delete;
    WindowHostImpl& operator=(const WindowHostImpl&) = delete;

    // Connects to the X display and initialises FreeGLUT. Without a display it prints a
    // one-line message and returns false.
    bool open_display(int& argc, char** argv);

    // Opens the window, runs program on the program thread and the event loop on this
    // thread until the run ends, and then ends the process with exit code 0.
    [[noreturn]] void run(ScreenServices& screen, const std::function<void()>& program);

    // Called before run: the window opens full screen, the frame centred at 4:3.
    void set_start_fullscreen(bool fullscreen) { start_fullscreen_ = fullscreen; }

    // Called before run: see WindowHost::set_key_feed.
    void set_key_feed(std::function<void()> feed) { key_feed_ = std::move(feed); }

    // Host
    std::int64_t now_ms() override;
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    void wait_while_paused() override;
    void wake() override;
    void set_caption(const std::string& caption) override;
    bool ask_continue(const Failure& failure) override;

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
    // Uploads the rows of a new frame and shows what changed, or the whole window.
    void present(bool whole_window);
    void apply_size_rules();
    void draw_frame(const FramePlacement& shown, const ClientRect* band);
    void dialog_event(DialogEvent event);
    // The end of the run: stops the other threads and ends the process with exit code 0.
    [[noreturn]] void end_process();
    void stop_threads();

    // Program thread: marks a wait in which the surface cannot change, so the frame thread
    // rests until it ends.
    class IdleProgram {
      public:
        explicit IdleProgram(WindowHostImpl& host);
        ~IdleProgram();
        IdleProgram(const IdleProgram&) = delete;
        IdleProgram& operator=(const IdleProgram&) = delete;

      private:
        WindowHostImpl& host_;
    };

    void frame_loop();
    void program_loop(const std::function<void()>& program);
    void nudge_window();
    // Window thread, the key queue's one producer: the keys typed as if by the user.
    void feed_typed_keys() {
        if (key_feed_) key_feed_();
    }

    ScreenServices* screen_ = nullptr;
    WakePipe wake_pipe_;
    Display* watcher_display_ = nullptr;
    std::unique_ptr<BreakPauseWatcher> watcher_;
    FrameSlots frames_;
    FailureDialog dialog_;

    // Window thread state.
    int main_window_ = 0;
    unsigned texture_ = 0;
    ClientArea area_;
    bool start_fullscreen_ = false;
    // The window as the window manager sees it, on FreeGLUT's connection.
    Display* x_display_ = nullptr;
    Window x_window_ = 0;
    WindowManagerView manager_;
    bool aspect_hints_set_ = false;
    std::function<void()> key_feed_;
    // glXCopySubBufferMESA where the GL has it: shows a band of the back buffer.
    void (*copy_sub_buffer_)(Display*, unsigned long, int, int, int, int) = nullptr;
    std::optional<FramePlacement> last_shown_;
    WindowSize swapped_size_{};  // the client area at the last swap
    bool acted_ = false;         // the current round of the event loop did something

    // Between the program thread and the window thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> caption_request_;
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

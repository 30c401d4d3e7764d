// The real window, as the window program starts it: FreeGLUT's event loop on the process's
// main thread, the program logic on a thread of its own, and a frame thread. The X11 and
// FreeGLUT state stays behind this front (window_host_impl.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

class WindowHostImpl;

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
    void set_start_fullscreen(bool fullscreen);

    // Called before run: called on the window thread, the key queue's one producer, as the
    // event loop starts and after each of its rounds, so that keys typed as if by the user
    // reach the queue from there.
    void set_key_feed(std::function<void()> feed);

    // Called before run: handed each character number entry refuses, on the program thread,
    // so that the program can name the refused characters of its options.
    void set_entry_refused_handler(std::function<void(std::string_view prompt, char key)> handler) {
        entry_refused_handler_ = std::move(handler);
    }

    // Host
    std::int64_t now_ms() override;
    void sleep_ms(int delay_ms) override;
    void wait_for_key_ms(int delay_ms) override;
    void wait_while_paused() override;
    void wake() override;
    void set_caption(const std::string& caption) override;
    bool ask_continue(const Failure& failure) override;
    void entry_refused(std::string_view prompt, char key) override;

  private:
    std::unique_ptr<WindowHostImpl> impl_;
    std::function<void(std::string_view, char)> entry_refused_handler_;
};

}  // namespace lapscheme

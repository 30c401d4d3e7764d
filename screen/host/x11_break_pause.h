// The two keys FreeGLUT never reports: Pause and Ctrl+Break. A second Xlib connection,
// used by its own thread only, selects key presses on the program's window and sees them.
// The same connection lets any thread wake the window's event loop (an Expose sent to the
// window), since FreeGLUT offers no thread-safe way to do that.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <functional>
#include <thread>

namespace lapscheme {

class BreakPauseWatcher {
  public:
    // Takes over display (a connection of its own, closed by the destructor) and starts
    // watching window. on_pause and on_break run on the watcher's thread.
    BreakPauseWatcher(Display* display, Window window, std::function<void()> on_pause,
                      std::function<void()> on_break);
    ~BreakPauseWatcher();
    BreakPauseWatcher(const BreakPauseWatcher&) = delete;
    BreakPauseWatcher& operator=(const BreakPauseWatcher&) = delete;

    // Any thread: makes the event loop redraw the window soon, so it looks at requests
    // from other threads (a caption, the failure report, the end of the program).
    void nudge_window();

  private:
    void watch();
    void send_expose();
    void command(char code);

    Display* display_;
    Window window_;
    std::function<void()> on_pause_;
    std::function<void()> on_break_;
    int command_pipe_[2] = {-1, -1};  // read end, write end
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace lapscheme

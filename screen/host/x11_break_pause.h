// The two keys FreeGLUT never reports: Pause and Ctrl+Break. A second Xlib connection,
// used by its own thread only, selects key presses on the program's window and sees them.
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

  private:
    void watch();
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

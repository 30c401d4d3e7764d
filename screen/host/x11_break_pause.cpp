// Pause and Ctrl+Break through a second Xlib connection.
#include "screen/host/x11_break_pause.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace lapscheme {

namespace {

constexpr char command_stop = 's';  // wakes the watcher to see stopping_

// The window may be gone before the watcher stops (it is destroyed when the user closes
// it); errors on the watcher's own connection are expected then and ignored. Errors of
// any other connection go to the handler that was there before.
std::atomic<Display*> quiet_display{nullptr};
XErrorHandler previous_error_handler = nullptr;

int ignore_watcher_errors(Display* display, XErrorEvent* error) {
    if (display == quiet_display.load()) return 0;
    return previous_error_handler ? previous_error_handler(display, error) : 0;
}

}  // namespace

BreakPauseWatcher::BreakPauseWatcher(Display* display, Window window,
                                     std::function<void()> on_pause, std::function<void()> on_break)
    : display_(display),
      window_(window),
      on_pause_(std::move(on_pause)),
      on_break_(std::move(on_break)) {
    if (pipe2(command_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "lapscheme: pipe");
    }
    quiet_display.store(display_);
    previous_error_handler = XSetErrorHandler(ignore_watcher_errors);
    // Several clients may select key presses on one window; FreeGLUT keeps its own.
    XSelectInput(display_, window_, KeyPressMask);
    XFlush(display_);
    thread_ = std::thread([this] { watch(); });
}

BreakPauseWatcher::~BreakPauseWatcher() {
    stopping_.store(true);
    command(command_stop);
    thread_.join();
    XCloseDisplay(display_);
    quiet_display.store(nullptr);
    close(command_pipe_[0]);
    close(command_pipe_[1]);
}

void BreakPauseWatcher::command(char code) {
    // A full pipe wakes the watcher anyway, so a byte dropped here loses nothing.
    [[maybe_unused]] const ssize_t written = write(command_pipe_[1], &code, 1);
}

void BreakPauseWatcher::watch() {
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != KeyPress) continue;
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            const bool control = (event.xkey.state & ControlMask) != 0;
            // X reports Ctrl+Pause as the Pause key with Control held, or as Break.
            if (key == XK_Break || (key == XK_Pause && control)) {
                on_break_();
            } else if (key == XK_Pause) {
                on_pause_();
            }
        }
        pollfd sources[2] = {{ConnectionNumber(display_), POLLIN, 0},
                             {command_pipe_[0], POLLIN, 0}};
        if (poll(sources, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (stopping_.load()) return;
        if ((sources[1].revents & POLLIN) == 0) continue;
        // The only command is the stop, seen above; the bytes only woke the poll.
        char commands[64];
        [[maybe_unused]] const ssize_t count = read(command_pipe_[0], commands, sizeof commands);
    }
}

}  // namespace lapscheme

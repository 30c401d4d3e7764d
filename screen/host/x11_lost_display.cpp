// Ends the process when an X connection is lost.
#include "screen/host/x11_lost_display.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace lapscheme {

namespace {

std::atomic<bool> ending{false};

void write_all(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= std::size_t(written);
    }
}

// Runs on the thread whose Xlib call found the connection lost, possibly with Xlib's locks
// held and the other threads still running: only write() and _exit() are safe here.
int on_display_lost(Display* display) {
    if (ending.exchange(true)) {
        // Both connections (the window's and the key watcher's) see the end; one message.
        for (;;) pause();
    }
    write_all("lapscheme: lost the connection to display ");
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    write_all(name != nullptr && *name != '\0' ? name : "(unknown)");
    write_all(" (the X server ended or closed it)\n");
    // The end is abrupt by design: no thread is joined, whichever has finished. exit_group is
    // what _exit does, without the wrapper that a ThreadSanitizer build puts around _exit,
    // which would report such a thread as leaked and change the exit code.
    syscall(SYS_exit_group, 1);
    _exit(1);
}

}  // namespace

void end_process_when_display_lost() {
    // A write to a server that has just gone must come back to Xlib as an error, which ends
    // the run through the handler above; left at its default, SIGPIPE kills the process
    // without a word.
    signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(on_display_lost);
}

}  // namespace lapscheme

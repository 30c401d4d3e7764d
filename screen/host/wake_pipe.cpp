// The self-pipe of the window's event loop.
#include "screen/host/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lapscheme {

WakePipe::WakePipe() {
    if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "lapscheme: pipe");
    }
}

WakePipe::~WakePipe() {
    close(fds_[0]);
    close(fds_[1]);
}

void WakePipe::wake() const noexcept {
    const int saved_errno = errno;
    // A full pipe already wakes the loop, so a byte that does not fit loses nothing.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(fds_[1], &byte, 1);
    errno = saved_errno;
}

void WakePipe::drain() const noexcept {
    char bytes[64];
    while (read(fds_[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace lapscheme

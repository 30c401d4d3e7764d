// Wakes the window's event loop from other threads and from a signal handler. The loop
// sleeps in poll() on the X connection and this pipe, so nothing needs to wake it
// periodically to look for a stop signal, a new frame or a request of the program.
#pragma once

namespace lapscheme {

class WakePipe {
  public:
    WakePipe();  // throws std::system_error when no pipe can be made
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // Any thread, and signal handlers (it only writes a byte and keeps errno).
    void wake() const noexcept;
    // The end to watch for reading.
    int read_fd() const { return fds_[0]; }
    // Empties the pipe after a wake-up.
    void drain() const noexcept;

  private:
    int fds_[2] = {-1, -1};  // read end, write end
};

}  // namespace lapscheme

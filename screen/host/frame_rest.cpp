// The frame thread's rest: a pure decision and the sleep that carries it out.
#include "screen/host/frame_rest.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lapscheme {

// While the program waits, the surface cannot change, so the rest lasts until the program wakes;
// otherwise it lasts one frame period.
FrameWait next_frame_wait(bool program_idle) {
    return program_idle ? FrameWait::while_program_waits : FrameWait::one_period;
}

bool frame_rest_ends(FrameWait wait, const FrameRestState& at_look, const FrameRestState& now) {
    // A stop or a new idle period ends a rest of either kind. With idle_starts 4 at the look, the
    // program waking and going idle again makes it 5, and the rest ends.
    if (now.stopped || now.idle_starts != at_look.idle_starts) return true;
    return wait == FrameWait::while_program_waits && now.awake_a_period;
}

namespace {

// FrameRest cannot sleep or be woken without its descriptors, so a failure to create one prints
// the reason and aborts.
int checked(int fd, const char* what) {
    if (fd < 0) {
        std::perror(what);
        std::abort();
    }
    return fd;
}

// Reads what a descriptor holds (a count), so that poll() sleeps again.
void drain(int fd) {
    std::uint64_t count = 0;
    // Only an interrupted read is retried. On a nonblocking descriptor with nothing to read, read
    // fails with EAGAIN and the loop ends. A successful read resets the eventfd counter or the
    // timer's expiry count.
    while (read(fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

}  // namespace

FrameRest::FrameRest(std::chrono::milliseconds frame_period)
    : frame_period_(frame_period),
      wake_fd_(checked(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "lapscheme: eventfd")),
      timer_fd_(checked(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC),
                        "lapscheme: timerfd_create")) {}

FrameRest::~FrameRest() {
    close(wake_fd_);
    close(timer_fd_);
}

std::optional<FrameRestState> FrameRest::look() {
    std::lock_guard lock(mutex_);
    if (state_.stopped) return std::nullopt;
    // Counting happens under the lock, so looks() and idle_looks() match the states returned here.
    ++looks_;
    if (state_.program_idle) ++idle_looks_;
    return state_;
}

void FrameRest::rest(const FrameRestState& at_look) {
    const FrameWait wait = next_frame_wait(at_look.program_idle);
    // The deadline is fixed once, so wakes that do not end the rest do not lengthen it.
    const auto deadline = std::chrono::steady_clock::now() + frame_period_;
    for (;;) {
        int timeout_ms = -1;
        {
            std::lock_guard lock(mutex_);
            if (frame_rest_ends(wait, at_look, state_)) return;
        }
        if (wait == FrameWait::one_period) {
            // Rounding up turns 0.4 ms left into a 1 ms timeout rather than 0, which would poll
            // without sleeping.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeout_ms = static_cast<int>(left.count());
        }
        // The timer counts only while the program waits: a rest of one period ignores it.
        pollfd sources[2] = {{wake_fd_, POLLIN, 0}, {timer_fd_, POLLIN, 0}};
        // The timer descriptor is polled only in an idle-length rest; in a rest of one period,
        // only wakes are watched.
        const int count = wait == FrameWait::while_program_waits ? 2 : 1;
        if (poll(sources, count, timeout_ms) < 0 && errno != EINTR) {
            std::perror("lapscheme: poll");
            std::abort();
        }
        if ((sources[0].revents & POLLIN) != 0) drain(wake_fd_);
        if (count == 2 && (sources[1].revents & POLLIN) != 0) {
            drain(timer_fd_);
            std::lock_guard lock(mutex_);
            // An expiry that is read after the program has gone idle again does not count as a
            // whole awake period.
            if (!state_.program_idle) state_.awake_a_period = true;
        }
    }
}

void FrameRest::program_idle_begins() {
    {
        std::lock_guard lock(mutex_);
        state_.program_idle = true;
        state_.awake_a_period = false;
        // The new count ends a rest already under way, through frame_rest_ends, once the frame
        // thread is woken below.
        ++state_.idle_starts;
        // Disarming also drops any expiry not read yet, so a period from before this idle time
        // cannot end the next rest.
        set_awake_timer(false);
    }
    wake_frame_thread();
}

void FrameRest::program_idle_ends() {
    std::lock_guard lock(mutex_);
    state_.program_idle = false;
    // it_interval stays zero, so the timer fires once, a frame period after the program wakes. No
    // wake is needed here, because the timer's expiry does the waking.
    set_awake_timer(true);
}

void FrameRest::stop() {
    {
        std::lock_guard lock(mutex_);
        state_.stopped = true;
    }
    wake_frame_thread();
}

void FrameRest::wake_frame_thread() const {
    const std::uint64_t one = 1;
    // Each write adds one to the eventfd counter, making it readable until drain reads it back to
    // zero.
    while (write(wake_fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void FrameRest::set_awake_timer(bool armed) const {
    itimerspec when{};
    if (armed) {
        const auto period = std::chrono::duration_cast<std::chrono::nanoseconds>(frame_period_);
        // A period of 16 ms is 16,000,000 ns, giving tv_sec 0 and tv_nsec 16000000. When the timer
        // is not armed, the all-zero value disarms it.
        when.it_value.tv_sec = static_cast<time_t>(period.count() / 1000000000);
        when.it_value.tv_nsec = static_cast<long>(period.count() % 1000000000);
    }
    timerfd_settime(timer_fd_, 0, &when, nullptr);
}

int FrameRest::looks() const {
    std::lock_guard lock(mutex_);
    return looks_;
}

int FrameRest::idle_looks() const {
    std::lock_guard lock(mutex_);
    return idle_looks_;
}

}  // namespace lapscheme

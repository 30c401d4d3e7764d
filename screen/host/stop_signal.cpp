// The stop signals' handler: two lock-free atomics and the pipe's write, all safe to use in
// a signal handler.
#include "screen/host/stop_signal.h"

#include <signal.h>

#include <atomic>

namespace lapscheme {

namespace {

std::atomic<bool> stop_received{false};
std::atomic<const WakePipe*> stop_pipe{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<const WakePipe*>::is_always_lock_free);

void on_stop_signal(int) {
    stop_received.store(true, std::memory_order_relaxed);
    if (const WakePipe* pipe = stop_pipe.load(std::memory_order_relaxed)) pipe->wake();
}

}  // namespace

void catch_stop_signals() {
    struct sigaction stop {};
    stop.sa_handler = on_stop_signal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
}

void wake_on_stop_signal(const WakePipe& pipe) { stop_pipe.store(&pipe); }

bool stop_signal_received() { return stop_received.load(std::memory_order_relaxed); }

}  // namespace lapscheme

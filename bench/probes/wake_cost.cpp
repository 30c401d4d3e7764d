// What one wake-up of a sleeping thread costs on this machine, beside the size of the
// process it belongs to (scripts/perf_window.sh runs it). A thread sleeps on a condition
// variable for a period, wakes, touches one page and sleeps again, as the program thread does
// between two elements; its CPU time per wake comes from /proc (schedstat). The process first
// maps and touches a given number of MiB, as a window program's libraries and heap are. On a
// machine where waking a process that has been idle for a while costs in proportion to its
// mapped memory, the figures grow with the MiB and with the period.
//
// Usage: wake_cost PERIOD_MS MAPPED_MIB [WAKES]   (prints microseconds of CPU per wake)
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

// CPU nanoseconds the calling thread has run, from the first field of its schedstat.
std::int64_t thread_cpu_ns() {
    const auto tid = static_cast<long>(syscall(SYS_gettid));
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    std::int64_t ns = -1;
    stat >> ns;
    return ns;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: wake_cost PERIOD_MS MAPPED_MIB [WAKES]\n", stderr);
        return 2;
    }
    const int period_ms = std::atoi(argv[1]);
    const std::size_t mapped_bytes = std::size_t(std::atoi(argv[2])) << 20;
    const int wakes = argc > 3 ? std::atoi(argv[3]) : 10;
    if (period_ms <= 0 || wakes <= 0) {
        std::fputs("wake_cost: the period and the wakes must be positive\n", stderr);
        return 2;
    }

    // Mapped and touched once, then left alone: only the page tables stay behind.
    if (mapped_bytes > 0) {
        void* area =
            mmap(nullptr, mapped_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) {
            std::perror("wake_cost: mmap");
            return 1;
        }
        auto* bytes = static_cast<volatile unsigned char*>(area);
        for (std::size_t offset = 0; offset < mapped_bytes; offset += 4096) bytes[offset] = 1;
    }

    std::mutex mutex;
    std::condition_variable never_notified;
    double us_per_wake = 0;
    std::thread sleeper([&] {
        static volatile unsigned char page[4096];
        // The first sleep only settles the thread; counting starts after it.
        {
            std::unique_lock lock(mutex);
            never_notified.wait_for(lock, std::chrono::milliseconds(period_ms));
        }
        const std::int64_t start_ns = thread_cpu_ns();
        for (int wake = 0; wake < wakes; ++wake) {
            {
                std::unique_lock lock(mutex);
                never_notified.wait_for(lock, std::chrono::milliseconds(period_ms));
            }
            for (std::size_t offset = 0; offset < sizeof page; offset += 64) {
                page[offset] = static_cast<unsigned char>(wake);
            }
        }
        us_per_wake = double(thread_cpu_ns() - start_ns) / 1e3 / wakes;
    });
    sleeper.join();
    std::printf("%.0f\n", us_per_wake);
    return 0;
}

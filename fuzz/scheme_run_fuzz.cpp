// A whole headless run from any two typed entries (the input up to its first line feed is
// typed at " Z=", the rest at " p'="; carriage returns are dropped so that no key reaches the
// pacing), with a cap on paced steps and on failure reports (the user answers No after
// many): no crash, no sanitizer report, only failure codes 5, 6 and 9, and every run ends by
// itself: the entry refuses the pairs whose loops would not end, so a run that is still going
// after a second of real time is a fault.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "run/run.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"

namespace {

using namespace lapscheme;

constexpr std::uint64_t pace_cap = 600;
constexpr int answers_before_no = 400;
// Real time after which a run that has not ended counts as endless.
constexpr auto endless_after = std::chrono::seconds(1);

std::string without_returns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Stops the fuzzer on a run that goes on too long, with the entries that made it.
class EndlessWatch {
  public:
    EndlessWatch(const std::string& slots, const std::string& poles)
        : thread_([this, slots, poles] {
              std::unique_lock lock(mutex_);
              if (!done_changed_.wait_for(lock, endless_after, [this] { return done_; })) {
                  std::fprintf(stderr, "the run of '%s' and '%s' does not end\n", slots.c_str(),
                               poles.c_str());
                  std::abort();
              }
          }) {}
    EndlessWatch(const EndlessWatch&) = delete;
    EndlessWatch& operator=(const EndlessWatch&) = delete;
    ~EndlessWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    std::thread thread_;  // last: starts once the members it uses exist
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\n');
    const std::string slots = without_returns(input.substr(0, split));
    const std::string poles =
        split == std::string::npos ? "" : without_returns(input.substr(split + 1));

    HeadlessHost host;
    RunRequest request;
    // A refused pair is asked again; a valid pair after it lets such runs go on too.
    request.typed = pair_keys(slots, poles) + pair_keys("36", "4");
    const std::unique_ptr<ProgramRun> run = make_run(host, request);
    run->scheme.pace_limit = pace_cap;
    for (int i = 0; i < answers_before_no; ++i) host.add_answer(true);
    host.add_answer(false);
    {
        const EndlessWatch watch(slots, poles);
        try {
            host.run(run->screen, [&run] { run->program(); });
        } catch (const PaceLimitReached&) {
        }
    }
    for (const FailureReport& report : host.reports()) {
        const int code = report.failure.code;
        if (code != illegal_function_call && code != overflow && code != subscript_out_of_range) {
            std::fprintf(stderr, "failure report with code %d\n", code);
            std::abort();
        }
    }
    return 0;
}

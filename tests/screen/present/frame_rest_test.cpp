// When the frame thread rests: a frame period after a look, and, while the program waits
// and its surface is unchanged, until the program wakes. FrameThreads.* runs a frame loop
// as the window host does, on its own thread, for ThreadSanitizer.
#include "screen/present/frame_rest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace lapscheme {
namespace {

using namespace std::chrono_literals;

TEST(FrameRest, RestsUntilTheProgramWakesOnlyWhenItWaitsAndNothingChanged) {
    EXPECT_EQ(next_frame_wait(false, true), FrameWait::until_program_wakes);
    EXPECT_EQ(next_frame_wait(true, true), FrameWait::one_period);
    EXPECT_EQ(next_frame_wait(false, false), FrameWait::one_period);
    EXPECT_EQ(next_frame_wait(true, false), FrameWait::one_period);
}

struct RestCase {
    const char* what;
    FrameWait wait;
    FrameRestState now;
    bool ends;
};

TEST(FrameRest, RestEndsEarlyOnStopOnANewIdlePeriodAndWhenTheProgramWakes) {
    const FrameRestState at_look{false, true, 7};
    const RestCase cases[] = {
        {"still idle", FrameWait::until_program_wakes, {false, true, 7}, false},
        {"program woke", FrameWait::until_program_wakes, {false, false, 7}, true},
        {"woke and waits again", FrameWait::until_program_wakes, {false, true, 8}, true},
        {"stopped", FrameWait::until_program_wakes, {true, true, 7}, true},
        // A frame period is short: only a stop or a finished awake period cut it.
        {"period, nothing new", FrameWait::one_period, {false, true, 7}, false},
        {"period, program woke", FrameWait::one_period, {false, false, 7}, false},
        {"period, new idle period", FrameWait::one_period, {false, true, 8}, true},
        {"period, stopped", FrameWait::one_period, {true, false, 7}, true},
    };
    for (const RestCase& c : cases) {
        EXPECT_EQ(frame_rest_ends(c.wait, at_look, c.now), c.ends) << c.what;
    }
}

// A frame loop as the window host runs it: a look converts a changed surface, then rests.
class FrameLoop {
  public:
    explicit FrameLoop(std::chrono::milliseconds period) : rest(period) {
        thread_ = std::thread([this] {
            std::optional<std::uint64_t> converted_generation;
            while (const auto at_look = rest.look()) {
                const std::uint64_t generation = surface_generation.load();
                const bool changed = generation != converted_generation;
                converted_generation = generation;
                if (changed) converted = generation;
                if (at_look->program_idle) ++idle_looks;
                ++looks;
                rest.rest(*at_look, changed);
            }
            ended.set_value();
        });
    }
    ~FrameLoop() {
        rest.stop();
        thread_.join();
    }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    FrameRest rest;
    std::atomic<std::uint64_t> surface_generation{1};
    std::atomic<std::uint64_t> converted{0};
    std::atomic<int> looks{0};
    std::atomic<int> idle_looks{0};
    std::promise<void> ended;

  private:
    std::thread thread_;
};

bool eventually(const std::function<bool()>& cond) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(FrameThreads, FrameThreadRestsWhileTheProgramWaitsAndLooksAgainWhenItWakes) {
    FrameLoop loop(1ms);
    ASSERT_TRUE(eventually([&] { return loop.converted == 1; }));
    loop.rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop.idle_looks > 0; }));
    // That look found the surface unchanged: no further look until the program wakes,
    // where a frame thread that did not rest would make one every millisecond.
    const int looks_resting = loop.looks;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(loop.looks, looks_resting);

    loop.surface_generation = 2;
    loop.rest.program_idle_ends();
    EXPECT_TRUE(eventually([&] { return loop.converted == 2; }))
        << "the frame thread did not look again when the program woke";
}

TEST(FrameThreads, ShortAwakePeriodBetweenTwoWaitsIsShownWithoutWaitingAPeriod) {
    // A frame period longer than any test: only the program's waking can end a rest.
    FrameLoop loop(1h);
    ASSERT_TRUE(eventually([&] { return loop.looks == 1; }));
    loop.rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop.idle_looks > 0; }));
    // The program wakes, draws and waits again at once.
    loop.surface_generation = 2;
    loop.rest.program_idle_ends();
    loop.rest.program_idle_begins();
    EXPECT_TRUE(eventually([&] { return loop.converted == 2; }))
        << "the drawing of a short awake period was not converted";
}

TEST(FrameThreads, StopEndsARestThatWaitsForTheProgram) {
    auto loop = std::make_unique<FrameLoop>(1h);
    auto ended = loop->ended.get_future();
    loop->rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop->idle_looks > 0; }));
    loop->rest.stop();
    EXPECT_EQ(ended.wait_for(30s), std::future_status::ready)
        << "the frame thread went on resting after the stop";
    loop.reset();
}

}  // namespace
}  // namespace lapscheme

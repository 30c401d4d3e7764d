// When the frame thread rests: a frame period after a look, and after a look made while the
// program waits, until it waits again or has been awake for a frame period.
// FrameThreads.* runs the window host's frame loop on a thread of its own, also for
// ThreadSanitizer.
#include "screen/host/frame_rest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "screen/host/frame_loop.h"
#include "screen/surface/palette_convert.h"

namespace lapscheme {
namespace {

using namespace std::chrono_literals;

TEST(FrameRest, LookWhileTheProgramWaitsRestsWhileItWaitsOtherwiseAPeriod) {
    // What a look made while the program waits converted is complete, changed or not.
    EXPECT_EQ(next_frame_wait(true), FrameWait::while_program_waits);
    EXPECT_EQ(next_frame_wait(false), FrameWait::one_period);
}

struct RestCase {
    const char* what;
    FrameWait wait;
    FrameRestState now;
    bool ends;
};

TEST(FrameRest, RestEndsEarlyOnStopOnANewIdlePeriodAndAfterAFramePeriodAwake) {
    const FrameRestState at_look{false, true, 7, false};
    const RestCase cases[] = {
        {"still idle", FrameWait::while_program_waits, {false, true, 7, false}, false},
        // Waking costs the frame thread nothing: the program may wait again at once.
        {"program woke", FrameWait::while_program_waits, {false, false, 7, false}, false},
        {"program awake a frame period",
         FrameWait::while_program_waits,
         {false, false, 7, true},
         true},
        {"woke and waits again", FrameWait::while_program_waits, {false, true, 8, false}, true},
        {"stopped", FrameWait::while_program_waits, {true, true, 7, false}, true},
        // A frame period is short: only a stop or a finished awake period cut it.
        {"period, nothing new", FrameWait::one_period, {false, true, 7, false}, false},
        {"period, program woke", FrameWait::one_period, {false, false, 7, false}, false},
        {"period, awake a period", FrameWait::one_period, {false, false, 7, true}, false},
        {"period, new idle period", FrameWait::one_period, {false, true, 8, false}, true},
        {"period, stopped", FrameWait::one_period, {true, false, 7, false}, true},
    };
    for (const RestCase& c : cases) {
        EXPECT_EQ(frame_rest_ends(c.wait, at_look, c.now), c.ends) << c.what;
    }
}

// The window host's frame loop on a thread of its own, over a real surface and real frame
// buffers; this thread plays the program (drawing, waiting) and the window (taking frames).
class FrameThread {
  public:
    explicit FrameThread(std::chrono::milliseconds period) : rest(period) {
        thread_ = std::thread([this] {
            run_frame_loop(rest, surface, frames, [this] { ++frames_ready; });
            ended.set_value();
        });
    }
    ~FrameThread() {
        rest.stop();
        thread_.join();
    }
    FrameThread(const FrameThread&) = delete;
    FrameThread& operator=(const FrameThread&) = delete;

    // The program draws one pixel.
    void draw(int x, int y, int color) { surface.edit().put(x, y, color); }

    // The window takes the newest frame, if one came, and keeps it.
    bool take_frame() {
        const std::uint32_t* frame = frames.take_new_frame();
        if (frame == nullptr) return false;
        shown.assign(frame, frame + std::size_t(screen_width) * screen_height);
        return true;
    }
    std::uint32_t shown_pixel(int x, int y) const {
        return shown[std::size_t(y) * screen_width + std::size_t(x)];
    }

    FrameRest rest;
    Surface surface;
    FrameSlots frames;
    std::atomic<int> frames_ready{0};
    std::vector<std::uint32_t> shown;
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

TEST(FrameThreads, FirstLookHandsTheWholeSurfaceToTheWindow) {
    FrameThread loop(1ms);
    ASSERT_TRUE(eventually([&] { return loop.take_frame(); }));
    EXPECT_GE(loop.frames_ready, 1);
    EXPECT_EQ(loop.shown_pixel(0, 0), rgba_pixel(0));
    EXPECT_EQ(loop.shown_pixel(screen_width - 1, screen_height - 1), rgba_pixel(0));
}

TEST(FrameThreads, DrawingReachesTheWindowAndAnUnchangedSurfaceIsNotHandedOverAgain) {
    FrameThread loop(1ms);
    ASSERT_TRUE(eventually([&] { return loop.take_frame(); }));
    loop.draw(100, 200, 14);
    ASSERT_TRUE(eventually([&] { return loop.take_frame(); }));
    EXPECT_EQ(loop.shown_pixel(100, 200), rgba_pixel(14));
    // Looks go on once a period while the program is awake, but hand nothing over.
    const int ready = loop.frames_ready;
    const int looks = loop.rest.looks();
    ASSERT_TRUE(eventually([&] { return loop.rest.looks() > looks + 3; }));
    EXPECT_EQ(loop.frames_ready, ready);
}

TEST(FrameThreads, FrameThreadRestsWhileTheProgramWaitsAndLooksAgainWhenItWakes) {
    FrameThread loop(1ms);
    ASSERT_TRUE(eventually([&] { return loop.take_frame(); }));
    loop.rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop.rest.idle_looks() > 0; }));
    // That look found the surface unchanged: no further look until the program wakes,
    // where a frame thread that did not rest would make one every millisecond.
    const int looks_resting = loop.rest.looks();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(loop.rest.looks(), looks_resting);

    loop.draw(3, 4, 9);
    loop.rest.program_idle_ends();
    EXPECT_TRUE(eventually([&] {
        return loop.take_frame() && loop.shown_pixel(3, 4) == rgba_pixel(9);
    })) << "the frame thread did not look again when the program woke";
}

TEST(FrameThreads, PauseBetweenTwoElementsWakesTheFrameThreadOnce) {
    // A frame period longer than any test: the program's timer never runs out here.
    FrameThread loop(1h);
    ASSERT_TRUE(eventually([&] { return loop.take_frame(); }));
    loop.rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop.rest.idle_looks() > 0; }));
    const int looks_resting = loop.rest.looks();
    // The pause ends: the program wakes and draws its next element. Its waking does not
    // wake the frame thread, which would find the element half drawn.
    loop.rest.program_idle_ends();
    loop.draw(20, 30, 11);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(loop.rest.looks(), looks_resting);
    // The next pause begins: one look shows the element, and none follows it.
    loop.rest.program_idle_begins();
    ASSERT_TRUE(eventually(
        [&] { return loop.take_frame() && loop.shown_pixel(20, 30) == rgba_pixel(11); }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(loop.rest.looks(), looks_resting + 1);
}

TEST(FrameThreads, ShortAwakePeriodBetweenTwoWaitsIsShownWithoutWaitingAPeriod) {
    // A frame period longer than any test: only the program's waking can end a rest.
    FrameThread loop(1h);
    ASSERT_TRUE(eventually([&] { return loop.rest.looks() == 1; }));
    loop.rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop.rest.idle_looks() > 0; }));
    // The program wakes, draws and waits again at once.
    loop.rest.program_idle_ends();
    loop.draw(639, 479, 12);
    loop.rest.program_idle_begins();
    EXPECT_TRUE(eventually([&] {
        return loop.take_frame() && loop.shown_pixel(639, 479) == rgba_pixel(12);
    })) << "the drawing of a short awake period was not converted";
}

TEST(FrameThreads, StopEndsARestThatWaitsForTheProgram) {
    auto loop = std::make_unique<FrameThread>(1h);
    auto ended = loop->ended.get_future();
    loop->rest.program_idle_begins();
    ASSERT_TRUE(eventually([&] { return loop->rest.idle_looks() > 0; }));
    loop->rest.stop();
    EXPECT_EQ(ended.wait_for(30s), std::future_status::ready)
        << "the frame thread went on resting after the stop";
    loop.reset();
}

}  // namespace
}  // namespace lapscheme

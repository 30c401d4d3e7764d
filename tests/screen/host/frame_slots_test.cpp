// The three-buffer hand-off of frames: the window thread gets the newest complete frame,
// and the frame it shows is never filled again while it shows it. FrameThreads.* runs the
// two sides on two threads, for ThreadSanitizer.
#include "screen/host/frame_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <thread>

#include "screen/surface/surface.h"

namespace lapscheme {
namespace {

constexpr std::size_t frame_pixels = std::size_t(screen_width) * screen_height;

void fill_and_publish(FrameSlots& slots, std::uint32_t marker) {
    std::uint32_t* buffer = slots.start_fill();
    std::fill_n(buffer, frame_pixels, marker);
    slots.publish();
}

TEST(FrameSlots, NothingToTakeBeforeAFrameIsPublished) {
    FrameSlots slots;
    EXPECT_FALSE(slots.has_new_frame());
    EXPECT_EQ(slots.take_new_frame(), nullptr);
}

TEST(FrameSlots, TakeGivesTheNewestOfSeveralFramesAndThenNothingUntilTheNext) {
    FrameSlots slots;
    for (std::uint32_t marker = 1; marker <= 5; ++marker) fill_and_publish(slots, marker);
    ASSERT_TRUE(slots.has_new_frame());
    const std::uint32_t* frame = slots.take_new_frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame[0], 5u);
    EXPECT_FALSE(slots.has_new_frame());
    EXPECT_EQ(slots.take_new_frame(), nullptr);

    fill_and_publish(slots, 6);
    EXPECT_TRUE(slots.has_new_frame());
    ASSERT_NE((frame = slots.take_new_frame()), nullptr);
    EXPECT_EQ(frame[0], 6u);
}

TEST(FrameSlots, BufferToFillIsNeitherTheShownNorTheNewestFrame) {
    FrameSlots slots;
    fill_and_publish(slots, 1);
    const std::uint32_t* shown = slots.take_new_frame();
    ASSERT_NE(shown, nullptr);
    const std::uint32_t* newest = nullptr;
    std::set<const std::uint32_t*> buffers{shown};
    // The window thread lags behind: many frames come while one is shown.
    for (std::uint32_t marker = 2; marker < 12; ++marker) {
        std::uint32_t* fill = slots.start_fill();
        EXPECT_NE(fill, shown) << "frame " << marker;
        EXPECT_NE(fill, newest) << "frame " << marker;
        buffers.insert(fill);
        std::fill_n(fill, frame_pixels, marker);
        slots.publish();
        newest = fill;
    }
    EXPECT_EQ(shown[0], 1u);
    EXPECT_EQ(shown[frame_pixels - 1], 1u);
    EXPECT_EQ(buffers.size(), std::size_t(FrameSlots::slot_count));
    EXPECT_EQ(slots.take_new_frame(), newest);
}

// The rows handed with a frame cover every change since the window's last take, and the
// buffer to fill lacks the rows that changed while others were filled.
TEST(FrameSlots, NewRowsCoverEveryFrameSinceTheLastTakeAndBuffersLackWhatOthersGot) {
    FrameSlots slots;
    RowBand new_rows;
    slots.start_fill();
    EXPECT_EQ(slots.stale_rows(), RowBand::rows(0, screen_height)) << "a buffer never filled";
    slots.publish(RowBand::rows(0, screen_height));
    ASSERT_NE(slots.take_new_frame(new_rows), nullptr);
    EXPECT_EQ(new_rows, RowBand::rows(0, screen_height));

    slots.start_fill();
    slots.publish(RowBand::rows(30, 40));
    slots.start_fill();
    slots.publish(RowBand::rows(50, 60));
    ASSERT_NE(slots.take_new_frame(new_rows), nullptr);
    EXPECT_EQ(new_rows, RowBand::rows(30, 60));
    EXPECT_EQ(slots.take_new_frame(new_rows), nullptr);
    EXPECT_TRUE(new_rows.empty());

    // The buffer filled next was last filled before both bands came.
    slots.start_fill();
    EXPECT_EQ(slots.stale_rows(), RowBand::rows(30, 60));
}

// The frame thread fills each frame with its number; the window thread must only ever see
// whole frames, in the order they were made, each one unchanged while it is shown.
TEST(FrameThreads, WindowThreadSeesOnlyWholeFramesInOrder) {
    FrameSlots slots;
    constexpr std::uint32_t frame_count = 400;
    std::atomic<bool> done{false};
    std::thread frames([&] {
        for (std::uint32_t marker = 1; marker <= frame_count; ++marker) {
            fill_and_publish(slots, marker);
        }
        done = true;
    });
    std::uint32_t last_seen = 0;
    std::string fault;
    for (;;) {
        const bool finished = done.load();
        if (const std::uint32_t* frame = slots.take_new_frame()) {
            const std::uint32_t marker = frame[0];
            if (marker <= last_seen) fault = "frame " + std::to_string(marker) + " came again";
            std::this_thread::yield();  // the frame thread goes on filling meanwhile
            const bool whole = std::all_of(frame, frame + frame_pixels,
                                           [&](std::uint32_t pixel) { return pixel == marker; });
            if (!whole) fault = "frame " + std::to_string(marker) + " changed while shown";
            last_seen = marker;
        }
        if (finished || !fault.empty()) break;
    }
    frames.join();
    EXPECT_EQ(fault, "");
    if (const std::uint32_t* frame = slots.take_new_frame()) last_seen = frame[0];
    EXPECT_EQ(last_seen, frame_count) << "the last frame made was not the last one shown";
}

}  // namespace
}  // namespace lapscheme

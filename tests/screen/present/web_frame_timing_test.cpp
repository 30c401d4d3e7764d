// The page's frame timing: a changed surface shown at once before a long wait and at most
// once a frame period otherwise, an unchanged one never; a bare yield at most once a yield
// period.
#include "screen/present/web_frame_timing.h"

#include <gtest/gtest.h>

namespace lapscheme {
namespace {

TEST(WebFrameTiming, LongWaitsShowAChangedSurfaceAtOnce) {
    struct Case {
        bool until_key;
        int delay_ms;
        bool at_once;
    };
    const Case cases[] = {
        {true, 0, true},   {false, 0, false},   {false, 1, false}, {false, 15, false},
        {false, 16, true}, {false, 1000, true}, {true, 5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebFrameTiming::shows_at_once(c.until_key, c.delay_ms), c.at_once)
            << "until_key " << c.until_key << ", delay " << c.delay_ms;
    }
}

TEST(WebFrameTiming, FirstLookOfARunShowsTheSurfaceWhateverItsGeneration) {
    WebFrameTiming timing;
    timing.frame_shown(7, 100);
    EXPECT_FALSE(timing.frame_due(7, true, 200));
    timing.run_started();
    // The same generation, but the canvas may hold another run's last screen.
    EXPECT_TRUE(timing.frame_due(7, true, 200));
    // Within a frame period of the last frame only a look at once shows it.
    EXPECT_FALSE(timing.frame_due(7, false, 110));
    EXPECT_TRUE(timing.frame_due(7, false, 116));
}

TEST(WebFrameTiming, ChangedSurfaceIsShownAtOnceOrOnceAFramePeriodUnchangedOneNever) {
    struct Case {
        const char* what;
        std::uint64_t generation;
        bool at_once;
        std::int64_t now_ms;
        bool due;
    };
    // The last frame showed generation 4 at 1000 ms.
    const Case cases[] = {
        {"unchanged, at once", 4, true, 1000, false},
        {"unchanged, long after", 4, false, 5000, false},
        {"changed, at once, same ms", 5, true, 1000, true},
        {"changed, within the period", 5, false, 1015, false},
        {"changed, a period later", 5, false, 1016, true},
        {"changed, later still", 9, false, 2000, true},
    };
    for (const Case& c : cases) {
        WebFrameTiming timing;
        timing.frame_shown(4, 1000);
        EXPECT_EQ(timing.frame_due(c.generation, c.at_once, c.now_ms), c.due) << c.what;
    }
}

TEST(WebFrameTiming, EachFrameShownStartsANewPeriod) {
    WebFrameTiming timing;
    timing.frame_shown(1, 0);
    ASSERT_TRUE(timing.frame_due(2, false, 20));
    timing.frame_shown(2, 20);
    EXPECT_FALSE(timing.frame_due(3, false, 35));
    EXPECT_TRUE(timing.frame_due(3, false, 36));
}

TEST(WebFrameTiming, BareYieldHandsOverOnceAYieldPeriodAfterControlCameBack) {
    WebFrameTiming timing;
    timing.resumed(500);
    EXPECT_FALSE(timing.yield_due(500));
    EXPECT_FALSE(timing.yield_due(509));
    EXPECT_TRUE(timing.yield_due(510));
    // Control that came back from any wait starts the period again.
    timing.resumed(512);
    EXPECT_FALSE(timing.yield_due(520));
    EXPECT_TRUE(timing.yield_due(522));
}

}  // namespace
}  // namespace lapscheme

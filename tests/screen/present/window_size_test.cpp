// The window size rules: the aspect kept near 4:3 while a scaling is chosen, and the
// return to 640 by 480 when the screen is opened.
#include "screen/present/window_size.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lapscheme {

// Lets failed comparisons show sizes as "800x599".
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

namespace {

constexpr float start_aspect = 1.6f;  // the 640 by 400 window the host creates
// Passed as the aspect last settled on wherever a test starts from a corrected 640 by 480.
const float screen_aspect = 640.0f / 480.0f;

struct AspectCase {
    const char* name;
    WindowSize previous;
    WindowSize current;
    WindowSize corrected;
};

class AspectCorrection : public ::testing::TestWithParam<AspectCase> {};

// Under both smooth and stretch scaling, the drag gets the same corrected size. The corrected
// aspect returned is that size's own ratio, which the next call needs to leave the size alone.
TEST_P(AspectCorrection, KeepsTheDimensionThatChangedMoreAndFitsTheOther) {
    const AspectCase c = GetParam();
    for (const Scaling scaling : {Scaling::smooth, Scaling::stretch}) {
        const WindowSizeDecision decision =
            apply_window_size_rules(scaling, c.current, c.previous, screen_aspect, false);
        EXPECT_TRUE(decision.resize);
        EXPECT_EQ(decision.size, c.corrected);
        EXPECT_EQ(decision.corrected_aspect,
                  static_cast<float>(c.corrected.width) / static_cast<float>(c.corrected.height));
    }
}

// The side that moved more is kept and the other is derived and truncated. BothHeightMore moved
// 220 down against 60 across, so 700 times the aspect gives 933.3, which becomes 933.
// BothWidthMore gives 1000 divided by the aspect, 749.99, which becomes 749. With equal moves of
// 100, the height 580 wins.
INSTANTIATE_TEST_SUITE_P(
    Drags, AspectCorrection,
    ::testing::Values(
        // 640 / 480 in single precision lies just above 4/3, so 800 wide is 599 high.
        AspectCase{"WiderOnly", {640, 480}, {800, 480}, {800, 599}},
        AspectCase{"TallerOnly", {640, 480}, {640, 600}, {800, 600}},
        AspectCase{"BothHeightMore", {640, 480}, {700, 700}, {933, 700}},
        AspectCase{"BothWidthMore", {640, 480}, {1000, 500}, {1000, 749}},
        AspectCase{"BothEqualKeepsHeight", {640, 480}, {740, 580}, {773, 580}},
        AspectCase{"NarrowerOnly", {800, 599}, {500, 599}, {500, 374}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The second call passes back the size it was granted and the first call's corrected aspect. A
// size already at that aspect asks for nothing, and the aspect carries over unchanged.
TEST(WindowSize, CorrectedSizeIsLeftAloneAtTheNextRedraw) {
    const WindowSizeDecision first =
        apply_window_size_rules(Scaling::smooth, {800, 480}, {640, 480}, screen_aspect, false);
    ASSERT_TRUE(first.resize);
    const WindowSizeDecision second = apply_window_size_rules(
        Scaling::smooth, first.size, {800, 480}, first.corrected_aspect, false);
    EXPECT_FALSE(second.resize);
    EXPECT_EQ(second.corrected_aspect, first.corrected_aspect);
}

// 1280 by 960 is exactly 4:3, so it passes untouched. The corrected aspect stays 1.6 although the
// window no longer has it.
TEST(WindowSize, WindowWithTheScreenAspectIsNotCorrected) {
    const WindowSizeDecision decision =
        apply_window_size_rules(Scaling::smooth, {1280, 960}, {640, 480}, start_aspect, false);
    EXPECT_FALSE(decision.resize);
    EXPECT_EQ(decision.corrected_aspect, start_aspect);
}

// The last argument set means the screen is being opened. Even with no scaling, the 640 by 400
// start window is sent to 640 by 480, and the corrected aspect is left at 1.6.
TEST(WindowSize, OpeningTheScreenBringsTheStartWindowTo640By480) {
    const WindowSizeDecision decision =
        apply_window_size_rules(Scaling::none, {640, 400}, {0, 0}, start_aspect, true);
    EXPECT_TRUE(decision.resize);
    EXPECT_EQ(decision.size, (WindowSize{640, 480}));
    EXPECT_EQ(decision.corrected_aspect, start_aspect);
}

TEST(WindowSize, OpeningTheScreenWithScalingChosenStillGives640By480) {
    // 640 by 400 has the start corrected aspect, so no aspect correction comes first.
    const WindowSizeDecision decision =
        apply_window_size_rules(Scaling::smooth, {640, 400}, {0, 0}, start_aspect, true);
    EXPECT_TRUE(decision.resize);
    EXPECT_EQ(decision.size, (WindowSize{640, 480}));
}

// With no scaling, an 800 by 480 window off 4:3 is given back as the decision's size, and no
// resize is asked for.
TEST(WindowSize, WithoutScalingTheUsersSizeIsKept) {
    const WindowSizeDecision decision =
        apply_window_size_rules(Scaling::none, {800, 480}, {640, 480}, start_aspect, false);
    EXPECT_FALSE(decision.resize);
    EXPECT_EQ(decision.size, (WindowSize{800, 480}));
}

// The screen is opened with the window already at 640 by 480, so no resize is asked for.
TEST(WindowSize, WindowOf640By480NeedsNothingAfterOpeningTheScreen) {
    const WindowSizeDecision decision =
        apply_window_size_rules(Scaling::smooth, {640, 480}, {640, 400}, start_aspect, true);
    EXPECT_FALSE(decision.resize);
}

// A 0 by 0 client area asks for nothing, even while the screen is being opened.
TEST(WindowSize, MinimisedWindowIsLeftAlone) {
    const WindowSizeDecision decision =
        apply_window_size_rules(Scaling::smooth, {0, 0}, {800, 599}, screen_aspect, true);
    EXPECT_FALSE(decision.resize);
}

}  // namespace
}  // namespace lapscheme

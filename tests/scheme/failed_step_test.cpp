// A program step that fails stores nothing: an assignment whose own evaluation read the point
// arrays past index 100, or rounded a value beyond the integer range, leaves its variable as it
// was, so the steps after the report draw from the values the walk last had, not from a 0 that
// the failure left behind (which drew long lines into the top-left corner).
#include <gtest/gtest.h>

#include <string>

#include "scheme/scheme_run.h"

namespace lapscheme::testing {
namespace {

// Pixels set in the columns left of x_limit, from pixel row y_from down, as "(x,y)" items.
std::string pixels_left_of(const ScreenServices& screen, int x_limit, int y_from = 0) {
    std::string set;
    for (int y = y_from; y < screen_height; ++y) {
        for (int x = 0; x < x_limit; ++x) {
            if (screen.surface().pixel(x, y) != 0)
                set += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return set;
}

// The last point the arrays can hold, and the end of the element drawn before it.
constexpr float last_x = 300;
constexpr float last_y = 200;
constexpr float earlier_end_x = 285;
constexpr float earlier_end_y = 200;

// U's walk with its state at path step `step`, which lies past the arrays.
void walk_past_the_arrays(WindingScheme& s, double step) {
    s.phase = 1;
    s.ink = 15;
    s.dir_sign = 1;
    s.bulge_sign = 1;
    s.row_step = 2;
    s.path_x.at(s.guard, 100) = last_x;
    s.path_y.at(s.guard, 100) = last_y;
    s.seg_x1 = 330;
    s.seg_y1 = 210;
    s.seg_x2 = earlier_end_x;
    s.seg_y2 = earlier_end_y;
    s.path_step = step;
    s.draw_step_element();
}

TEST(FailedStep, ArrowWhoseEndLiesPastTheArraysKeepsTheEarlierEndAndDrawsNothingToTheCorner) {
    SchemeRun run;
    run.run_part("", [](WindingScheme& s) { walk_past_the_arrays(s, 101); });
    const WindingScheme& s = run.scheme;
    // The circle, the end x and the end y each read index 101.
    ASSERT_EQ(run.host.reports().size(), 3u);
    for (const FailureReport& report : run.host.reports()) {
        EXPECT_EQ(report.failure.code, 9);
    }
    EXPECT_EQ(s.seg_x1.value(), last_x + 30);
    EXPECT_EQ(s.seg_y1.value(), last_y + 10);
    EXPECT_EQ(s.seg_x2.value(), earlier_end_x) << "a failed read stored its 0 - 30";
    EXPECT_EQ(s.seg_y2.value(), earlier_end_y) << "a failed read stored its 0 - 10";
    EXPECT_EQ(
        pixels_not_in_color(
            run.screen, line_pixels(last_x + 30, last_y + 10, earlier_end_x, earlier_end_y), 15),
        "");
    EXPECT_EQ(pixels_left_of(run.screen, 250), "") << "a line reaches toward the top-left corner";
}

TEST(FailedStep, EndConnectionPastTheArraysKeepsAllFourEnds) {
    SchemeRun run;
    run.run_part("", [](WindingScheme& s) { walk_past_the_arrays(s, 102); });
    const WindingScheme& s = run.scheme;
    // The circle at 102, then both ends of the chord at 101 and 102.
    EXPECT_EQ(run.host.reports().size(), 5u);
    EXPECT_EQ(s.seg_x1.value(), 330.0f);
    EXPECT_EQ(s.seg_y1.value(), 210.0f);
    EXPECT_EQ(s.seg_x2.value(), earlier_end_x);
    EXPECT_EQ(s.seg_y2.value(), earlier_end_y);
    EXPECT_EQ(pixels_left_of(run.screen, 250), "") << "a line reaches toward the top-left corner";
}

// The first coil group of 51 coils per group needs index 102: the line to point 101 ends
// where the line before it ended, and the point after it, whose predecessor cannot be read,
// draws nothing.
TEST(FailedStep, FirstCoilGroupPastTheArraysDrawsNoLineToTheCorner) {
    SchemeRun run;
    run.run_part("", [](WindingScheme& s) {
        s.slots_per_pole_phase = 51;
        s.col_step = 15;
        s.row_step = 0;
        s.table_col_offset = 4;
        s.table_row_offset = 4;
        s.pole_count = 0;  // no walk steps
        s.draw_phase_paths();
    });
    const WindingScheme& s = run.scheme;
    // Point 101: its store of x and y, and the line end's x and y. Point 102: its store of
    // x and y and the test of its predecessor.
    EXPECT_EQ(run.host.reports().size(), 7u);
    // Row 4 (y 57) holds every coil; the lines stay between the two ends of a coil. The
    // labels stand on row 3, above it.
    EXPECT_EQ(pixels_left_of(run.screen, 120, 48), "") << "a line reaches toward the left edge";
    EXPECT_EQ(s.seg_y2.value(), 57.0f);
    EXPECT_NE(s.seg_x2.value(), -30.0f);
}

// col_step = round(74 / (p' + 1)) with p' -1 rounds an infinite quotient: the overflow is
// reported and the assignment stores nothing, so col_step keeps the value it had.
TEST(FailedStep, OverflowingRoundingLeavesItsVariableAsItWas) {
    SchemeRun run;
    run.run_part("36\r-1\r", [](WindingScheme& s) {
        s.col_step = 7;
        s.enter_parameters();
    });
    ASSERT_EQ(run.host.reports().size(), 1u);
    EXPECT_EQ(run.host.reports()[0].failure.code, 6);
    EXPECT_EQ(run.scheme.col_step.value(), 7.0f);
    EXPECT_EQ(run.scheme.row_step.value(), -1.0f) << "the next step stores as usual";
}

// A write past the arrays stores nothing, and neither does a write whose value failed.
TEST(FailedStep, PointArrayWriteStoresNothingWhenItsValueFailed) {
    SchemeRun run;
    run.run_part("", [](WindingScheme& s) {
        s.path_x.at(s.guard, 5) = 42;
        s.path_x.at(s.guard, 5) = s.path_x.at(s.guard, 101) + 1;
        s.path_x.at(s.guard, 101) = 7;
    });
    EXPECT_EQ(run.host.reports().size(), 2u);
    EXPECT_EQ(run.scheme.path_x.value(5), 42.0f);
}

}  // namespace
}  // namespace lapscheme::testing

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scheme/scheme_run.h"

namespace lapscheme::testing {
namespace {

constexpr std::uint16_t dashed = 0xFF00;

// Paced steps of 36 slots, 4 poles up to U's walk: tables, symbols, first coil group.
constexpr std::uint64_t before_walk_36 = 45 + 45 + 15 + 5;

// Stops the run right after the element of U's walk step k (36 slots, 4 poles).
constexpr std::uint64_t after_u_step(int k) {
    return before_walk_36 + static_cast<std::uint64_t>(k) - 2;
}
// The same for W, whose walk follows the eight steps each of U and V.
constexpr std::uint64_t after_w_step(int k) { return after_u_step(k) + 16; }

struct BarbEnds {
    double x1, y1, x2, y2;
};

std::string barb_mismatch(const WindingScheme& scheme, BarbEnds expected) {
    // Tight enough to tell the barb angle 0.3925 from pi / 8, which moves a barb end by
    // about 0.002 pixels.
    constexpr double tolerance = 0.001;
    const double actual[] = {scheme.barb1_x, scheme.barb1_y, scheme.barb2_x, scheme.barb2_y};
    const double wanted[] = {expected.x1, expected.y1, expected.x2, expected.y2};
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(actual[i] - wanted[i]) <= tolerance)) {
            return "barbs (" + std::to_string(actual[0]) + ", " + std::to_string(actual[1]) +
                   ") and (" + std::to_string(actual[2]) + ", " + std::to_string(actual[3]) + ")";
        }
    }
    return "";
}

// The arrow as the scheme's variables hold it: shaft and both barbs drawn in color.
std::string arrow_faults(const SchemeRun& run, float x1, float y1, float x2, float y2, int color) {
    const WindingScheme& s = run.scheme;
    std::string faults;
    if (s.seg_x1.value() != x1 || s.seg_y1.value() != y1 || s.seg_x2.value() != x2 ||
        s.seg_y2.value() != y2) {
        faults += "shaft (" + std::to_string(s.seg_x1.value()) + ", " +
                  std::to_string(s.seg_y1.value()) + ")-(" + std::to_string(s.seg_x2.value()) +
                  ", " + std::to_string(s.seg_y2.value()) + ") ";
    }
    faults += pixels_not_in_color(run.screen, line_pixels(x1, y1, x2, y2), color);
    faults += pixels_not_in_color(run.screen,
                                  line_pixels(s.barb1_x.value(), s.barb1_y.value(), x2, y2), color);
    faults += pixels_not_in_color(run.screen,
                                  line_pixels(s.barb2_x.value(), s.barb2_y.value(), x2, y2), color);
    return faults;
}

// An end connection: dashed to the bend, a small circle there, solid on to the end.
std::string connection_faults(const ScreenServices& screen, float x1, float y1, float bend_x,
                              float bend_y, float x2, float y2, int color) {
    return pixels_not_in_color(screen, line_pixels(x1, y1, bend_x, bend_y, dashed), color) +
           pixels_not_in_color(screen, circle_pixels(bend_x, bend_y, 2), color) +
           pixels_not_in_color(screen, line_pixels(bend_x, bend_y, x2, y2), color);
}

// The paths alone, with no slot numbers or conductor symbols under them.
std::unique_ptr<SchemeRun> paths_of(const std::string& slots, const std::string& poles) {
    auto run = std::make_unique<SchemeRun>();
    run->run_part(slots + "\r" + poles + "\r", [](WindingScheme& scheme) {
        scheme.enter_parameters();
        scheme.draw_phase_paths();
    });
    return run;
}

// The pixels that a solid first half of an end connection would add to its dashed one: the
// gaps between the dashes, less those that the bend circle or the solid half set anyway.
std::vector<Pixel> dash_gaps(float x1, float y1, float bend_x, float bend_y, float x2, float y2) {
    std::vector<Pixel> drawn = line_pixels(x1, y1, bend_x, bend_y, dashed);
    for (const Pixel& p : circle_pixels(bend_x, bend_y, 2)) drawn.push_back(p);
    for (const Pixel& p : line_pixels(bend_x, bend_y, x2, y2)) drawn.push_back(p);
    std::vector<Pixel> gaps;
    for (const Pixel& p : line_pixels(x1, y1, bend_x, bend_y)) {
        const bool is_drawn = std::any_of(drawn.begin(), drawn.end(),
                                          [&](const Pixel& d) { return d.x == p.x && d.y == p.y; });
        if (!is_drawn) gaps.push_back(p);
    }
    return gaps;
}

// The pixels of the figure that hold color, as "(x,y)" items; empty when none does.
std::string pixels_set_in_color(const ScreenServices& screen, const std::vector<Pixel>& figure,
                                int color) {
    std::string set;
    for (const Pixel& p : figure) {
        if (screen.surface().pixel(p.x, p.y) == color) {
            set += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
        }
    }
    return set;
}

TEST(PathElements, EndConnectionsAreDashedUpToTheBendInTheMainDrawingAndInTheCopy) {
    const auto run = paths_of("36", "4");
    const std::vector<Pixel> u_step_4 = dash_gaps(206, 169, 251, 185, 296, 169);
    const std::vector<Pixel> u_step_6 = dash_gaps(236, 105, 281, 89, 326, 105);
    const std::vector<Pixel> w_copy_of_step_8 = dash_gaps(81, 297, 126, 313, 171, 297);
    ASSERT_FALSE(u_step_4.empty() || u_step_6.empty() || w_copy_of_step_8.empty());
    EXPECT_EQ(pixels_set_in_color(run->screen, u_step_4, 15), "") << "U, step 4";
    EXPECT_EQ(pixels_set_in_color(run->screen, u_step_6, 15), "") << "U, step 6";
    EXPECT_EQ(pixels_set_in_color(run->screen, w_copy_of_step_8, 9), "") << "W's copy of step 8";
}

TEST(PathElements, ForwardCoilGroupArrowHasItsHeadSymmetricAboutTheShaft) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", after_u_step(3)));
    EXPECT_EQ(pixels_not_in_color(run.screen, circle_pixels(191, 169, 15), 15), "");
    EXPECT_EQ(arrow_faults(run, 131, 115, 161, 159, 15), "");
    EXPECT_EQ(barb_mismatch(run.scheme, {158.546, 147.254, 150.962, 152.425}), "");
}

TEST(PathElements, FirstEndConnectionBendsDownBelowTheChord) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", after_u_step(4)));
    EXPECT_EQ(pixels_not_in_color(run.screen, circle_pixels(311, 169, 15), 15), "");
    EXPECT_EQ(connection_faults(run.screen, 206, 169, 251, 185, 296, 169, 15), "");
    EXPECT_EQ(run.scheme.bulge_sign.value(), -1.0f) << "the next connection bends up";
}

TEST(PathElements, BackwardCoilGroupArrowPointsLeftAndUp) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", after_u_step(5)));
    EXPECT_EQ(arrow_faults(run, 281, 159, 251, 115, 15), "");
    EXPECT_EQ(barb_mismatch(run.scheme, {253.454, 126.746, 261.038, 121.575}), "");
}

TEST(PathElements, SecondEndConnectionBendsUpAboveTheChord) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", after_u_step(6)));
    EXPECT_EQ(connection_faults(run.screen, 236, 105, 281, 89, 326, 105, 15), "");
}

TEST(PathElements, CopiedArrowStartingLeftOfItsLimitIsNotDrawnButItsCircleIs) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", after_w_step(7)));
    EXPECT_EQ(pixels_not_in_color(run.screen, line_pixels(491, 243, 521, 287), 9), "")
        << "main arrow";
    EXPECT_EQ(pixels_not_in_color(run.screen, circle_pixels(71, 297, 15), 9), "")
        << "copied circle";
    EXPECT_EQ(pixels_in_color(run.screen, line_pixels(6, 243, 36, 287), 9), 0)
        << "the copied arrow would start at x 6, left of 60";
}

TEST(PathElements, ConnectionPastTheRightEdgeIsLeftToTheCopyAndStillFlipsTheBend) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", after_w_step(8)));
    EXPECT_EQ(connection_faults(run.screen, 81, 297, 126, 313, 171, 297, 9), "")
        << "the copy, bending down";
    EXPECT_EQ(pixels_in_color(run.screen, circle_pixels(611, 313, 2), 9), 0)
        << "the main connection would end at x 656";
    EXPECT_EQ(run.scheme.bulge_sign.value(), -1.0f);
}

TEST(PathElements, LastPointOfWShowsOnlyInItsCopy) {
    SchemeRun run;
    run.run("36", "4");
    EXPECT_EQ(pixels_not_in_color(run.screen, circle_pixels(101, 233, 15), 9), "");
    EXPECT_EQ(arrow_faults(run, 156, 287, 126, 243, 9), "");
    EXPECT_EQ(barb_mismatch(run.scheme, {128.454, 254.746, 136.038, 249.575}), "");
    // The top and bottom of a main circle around (581, 233) would fall on empty cells.
    EXPECT_EQ(pixels_in_color(run.screen, {{581, 218}, {581, 248}}, 9), 0);
}

TEST(PathElements, RisingArrowHasBothBarbsAboveItsTip) {
    SchemeRun run;
    // 12 slots: 30 entries, 15 symbols, a one-line first coil group; then U's steps 2 and 3.
    ASSERT_TRUE(run.run_paced("12", "4", 30 + 15 + 1 + 1));
    EXPECT_EQ(arrow_faults(run, 115, 131, 175, 111, 15), "");
    EXPECT_EQ(barb_mismatch(run.scheme, {163.030, 110.152, 165.933, 103.139}), "");
}

TEST(PathElements, ShortPoleColumnsMakeAForwardArrowRunRightToLeft) {
    SchemeRun run;
    // 72 slots on 8 poles: col_step 8; 162 entries, 27 symbols, 5 first-group lines.
    ASSERT_TRUE(run.run_paced("72", "8", 162 + 27 + 5 + 1));
    EXPECT_EQ(arrow_faults(run, 99, 115, 87, 159, 15), "");
    EXPECT_LT(run.scheme.barb1_x.value(), 87.0f);
    EXPECT_LT(run.scheme.barb2_x.value(), 87.0f);
}

TEST(PathElements, VerticalShaftIsNoFailureAndGetsItsHead) {
    SchemeRun run;
    // 6.4 poles give col_step 10, so the forward arrow has no horizontal extent.
    // 126 entries, 21 symbols, 5 first-group lines; then U's steps 2 and 3.
    ASSERT_TRUE(run.run_paced("57.6", "6.4", 126 + 21 + 5 + 1));
    EXPECT_TRUE(run.host.reports().empty());
    const float tip_x = run.scheme.seg_x2.value();
    const float tip_y = run.scheme.seg_y2.value();
    ASSERT_EQ(run.scheme.seg_x1.value(), tip_x);
    // At +-pi/2 both barbs reach 12 sin 0.3925 across and 12 cos 0.3925 up from the tip.
    const double across = 12 * std::sin(0.3925);
    const double up = 12 * std::cos(0.3925);
    EXPECT_EQ(barb_mismatch(run.scheme, {tip_x - across, tip_y - up, tip_x - across, tip_y - up}),
              "");
    EXPECT_EQ(arrow_faults(run, tip_x, run.scheme.seg_y1.value(), tip_x, tip_y, 15), "");
}

}  // namespace
}  // namespace lapscheme::testing

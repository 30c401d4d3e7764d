/*
 * Tests raster_line and raster_circle, which hand each pixel to a callback, by collecting the
 * pixels in order and comparing them with worked lists. The tests cover rounding of end points and
 * centres, the 16-bit line style read from bit 15 down and wrapping round, and clipping to the
 * screen_width by screen_height surface, with a hidden stretch of the line still using up style
 * bits. Arguments that are not a number, infinite or billions of pixels away must set only surface
 * pixels. The last fixture draws through ScreenServices on a HeadlessHost to check colours, the
 * surface's generation counter, and a raised failure that stops drawing.
 */
#include "screen/raster/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"
#include "screen/services/source_line.h"

namespace lapscheme {
namespace {

using Pixel = std::pair<int, int>;
using PixelList = std::vector<Pixel>;
using PixelSet = std::set<Pixel>;

// Non-finite values in both precisions, since lines take float and circles take double
// coordinates.
constexpr float inf_f = std::numeric_limits<float>::infinity();
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();
constexpr double inf_d = std::numeric_limits<double>::infinity();
constexpr double nan_d = std::numeric_limits<double>::quiet_NaN();

// The default style 0xFFFF has all 16 bits lit, so the line is solid. Pixels stay in the order the
// callback gets them, so the tests also check which end the walk starts from.
PixelList line_pixels(float x1, float y1, float x2, float y2, std::uint16_t style = 0xFFFF) {
    PixelList pixels;
    raster_line(x1, y1, x2, y2, style, [&](int x, int y) { pixels.emplace_back(x, y); });
    return pixels;
}

// Repeats are kept: radius 5 gives 32 calls but 28 distinct pixels. as_set is used where only the
// outline matters.
PixelList circle_pixels(double x, double y, double radius) {
    PixelList pixels;
    raster_circle(x, y, radius, [&](int px, int py) { pixels.emplace_back(px, py); });
    return pixels;
}

// Drops both order and repeats.
PixelSet as_set(const PixelList& pixels) { return {pixels.begin(), pixels.end()}; }

// The pixels of one quarter's offsets mirrored into all four quarters around the centre.
PixelSet mirrored(int cx, int cy, const PixelList& offsets) {
    // Where dx or dy is 0, two of the four points coincide, and the set holds them once.
    PixelSet pixels;
    for (const auto& [dx, dy] : offsets) {
        pixels.insert({cx + dx, cy + dy});
        pixels.insert({cx - dx, cy + dy});
        pixels.insert({cx - dx, cy - dy});
        pixels.insert({cx + dx, cy - dy});
    }
    return pixels;
}

// The pixels (x0 + k * sx, y0 + k * sy) for k = 0..count-1.
PixelList run(int x0, int y0, int sx, int sy, int count) {
    PixelList pixels;
    // For example, run(0, 90, 1, -1, 91) is (0, 90), (1, 89), and on to (90, 0).
    for (int k = 0; k < count; ++k) pixels.emplace_back(x0 + k * sx, y0 + k * sy);
    return pixels;
}

// Stops at the first pixel outside columns 0 to screen_width - 1 or rows 0 to screen_height - 1.
// An empty list counts as on the surface.
bool all_on_surface(const PixelList& pixels) {
    for (const auto& [x, y] : pixels) {
        if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return false;
    }
    return true;
}

// --- Lines -----------------------------------------------------------------------------

TEST(RasterLine, EqualEndPointsSetOnePixelAtTheirTiesToEvenRounding) {
    // 12.5 goes down to the even 12, and 7.5 goes up to the even 8.
    EXPECT_EQ(line_pixels(12.5f, 7.5f, 12.5f, 7.5f), (PixelList{{12, 8}}));
}

// A one-pixel line uses only the style's first bit, bit 15, which 0x7FFF clears.
TEST(RasterLine, SinglePixelIsLeftUnsetWhenBit15OfTheStyleIsClear) {
    EXPECT_EQ(line_pixels(100, 100, 100, 100, 0x7FFF), PixelList{});
}

// 0x8888 lights bits 15, 11, 7 and 3, every fourth from the top. The walk starts at the first end
// point, y 18, and lights 18, 14, 10, 6 and 2.
TEST(RasterLine, DottedUprightDrawnUpwardsSetsEveryFourthPixelFromItsLowerEnd) {
    EXPECT_EQ(line_pixels(40, 18, 40, 0, 0x8888),
              (PixelList{{40, 18}, {40, 14}, {40, 10}, {40, 6}, {40, 2}}));
}

TEST(RasterLine, DashPatternWrapsFromBit0BackToBit15) {
    // 0x8001: bit 15 and bit 0 lit, so pixels 0, 15 and 16 of the walk are set.
    EXPECT_EQ(line_pixels(10, 50, 30, 50, 0x8001), (PixelList{{10, 50}, {25, 50}, {26, 50}}));
}

TEST(RasterLine, DashedLineStartingLeftOfScreenSkipsItsHiddenDashPart) {
    // Three hidden pixels use up bits 15..13: five lit pixels remain of the first dash.
    PixelList expected = run(0, 100, 1, 0, 5);
    // Walk pixels 16 to 23, x 13 to 20, come back round to the lit bits 15 to 8. The line ends at
    // x 20.
    const PixelList second_dash = run(13, 100, 1, 0, 8);
    expected.insert(expected.end(), second_dash.begin(), second_dash.end());
    EXPECT_EQ(line_pixels(-3, 100, 20, 100, 0xFF00), expected);
}

TEST(RasterLine, DottedLineStartingAboveScreenSkipsItsHiddenPatternPart) {
    // Seven hidden pixels: the pixel at y 0 uses bit 8, so the lit bits fall on y 1, 5, 9.
    EXPECT_EQ(line_pixels(40, -7, 40, 10, 0x8888), (PixelList{{40, 1}, {40, 5}, {40, 9}}));
}

// Here the hidden part comes last. The walk starts at bit 15 on y 10, and y -2, the next lit
// pixel, is clipped away.
TEST(RasterLine, ClippingTheEndPointLeavesThePatternStartAlone) {
    EXPECT_EQ(line_pixels(40, 10, 40, -7, 0x8888), (PixelList{{40, 10}, {40, 6}, {40, 2}}));
}

TEST(RasterLine, MinorCoordinateRoundsHalvesAwayFromZero) {
    // Slope 1/2 puts the minor coordinate on halves at every other pixel.
    EXPECT_EQ(line_pixels(0, 0, 4, 2), (PixelList{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    // Walking x 1 gives y 0.5, rounded to 1, and x 3 gives 1.5, rounded to 2. Drawn backwards, the
    // same halves round the same way, so both directions light the same pixels.
    EXPECT_EQ(line_pixels(4, 2, 0, 0), (PixelList{{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}));
    // The major axis is y here, so x is the coordinate rounded.
    EXPECT_EQ(line_pixels(2, 4, 0, 0), (PixelList{{2, 4}, {2, 3}, {1, 2}, {1, 1}, {0, 0}}));
}

TEST(RasterLine, MinorCoordinateIsSummedInSinglePrecision) {
    // 7/12 added six times in single precision stays below 3.5, where the exact sum is 3.5
    // and would round to 4; likewise 11/14 added seven times.
    EXPECT_EQ(line_pixels(100, 50, 112, 57), (PixelList{{100, 50},
                                                        {101, 51},
                                                        {102, 51},
                                                        {103, 52},
                                                        {104, 52},
                                                        {105, 53},
                                                        {106, 53},
                                                        {107, 54},
                                                        {108, 55},
                                                        {109, 55},
                                                        {110, 56},
                                                        {111, 56},
                                                        {112, 57}}));
    EXPECT_EQ(line_pixels(200, 100, 207, 112).at(6), (Pixel{203, 106}));
    EXPECT_EQ(line_pixels(300, 0, 314, 11).at(7), (Pixel{307, 5}));
}

TEST(RasterLine, CrossingPointIsRoundedTiesToEven) {
    // The left edge is crossed at y 12.5, which becomes 12; the walk then climbs 4 in 7.
    EXPECT_EQ(line_pixels(-3, 11, 7, 16),
              (PixelList{{0, 12}, {1, 13}, {2, 13}, {3, 14}, {4, 14}, {5, 15}, {6, 15}, {7, 16}}));
}

TEST(RasterLine, CrossingJustBeyondACornerIsRefusedBeforeItIsRounded) {
    // From (646, 480) the right edge is crossed at y 479.3, below the surface, so the line
    // enters through the bottom edge at x 636; the ten pixels clipped away use up ten bits.
    const PixelList solid = line_pixels(646, 480, 6, 416);
    ASSERT_FALSE(solid.empty());
    EXPECT_EQ(solid.front(), (Pixel{636, 479}));
    // The walk runs from x 636 down to the far end at x 6, which is 631 pixels.
    EXPECT_EQ(solid.size(), 631u);
    const PixelList dashed = line_pixels(646, 480, 6, 416, 0xFF00);
    ASSERT_FALSE(dashed.empty());
    // Walk pixels 10 to 15, x 636 to 631, fall on the dark bits 5 to 0 of 0xFF00. The next dash
    // starts at x 630, where y is 480 - 1.6 = 478.4, rounded to 478.
    EXPECT_EQ(dashed.front(), (Pixel{630, 478})) << "bits 5..0 of the first dash are hidden";
}

// The two end points of a line lying wholly off the surface.
struct MissCase {
    float x1, y1, x2, y2;
};

// Lets gtest name a failing parameter by its end points.
std::ostream& operator<<(std::ostream& out, const MissCase& c) {
    return out << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

class RasterLineMisses : public ::testing::TestWithParam<MissCase> {};

TEST_P(RasterLineMisses, DrawsNothing) {
    const MissCase& c = GetParam();
    EXPECT_EQ(line_pixels(c.x1, c.y1, c.x2, c.y2), PixelList{});
}

// The last case is a single point left of and above the surface.
INSTANTIATE_TEST_SUITE_P(BothEndsBeyondOneEdge, RasterLineMisses,
                         ::testing::Values(MissCase{-5, 10, -100, 300}, MissCase{640, 0, 900, 479},
                                           MissCase{0, -1, 639, -50}, MissCase{100, 480, 300, 481},
                                           MissCase{-7, -7, -7, -7}));

// Each line cuts two edges' extensions beyond a corner. For example, (-20, 5) to (5, -20) keeps x
// + y = -15, while every surface pixel has x + y of at least 0.
INSTANTIATE_TEST_SUITE_P(PassingBesideACorner, RasterLineMisses,
                         ::testing::Values(MissCase{-20, 5, 5, -20}, MissCase{650, 470, 630, 490},
                                           MissCase{5, 490, -15, 470}));

// End points of a line crossing two edges, and the pixels expected in walk order.
struct ClipCase {
    float x1, y1, x2, y2;
    PixelList expected;
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
    return out << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

class RasterLineClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(RasterLineClips, DrawsTheVisiblePieceFromWhereItEnters) {
    const ClipCase& c = GetParam();
    EXPECT_EQ(line_pixels(c.x1, c.y1, c.x2, c.y2), c.expected);
}

// For example, (-10, 100) to (100, -10) enters at (0, 90) and leaves at (90, 0), for 91 pixels.
// (645, 470) to (625, 490) keeps x + y = 1115, so it runs from (639, 476) to (636, 479).
INSTANTIATE_TEST_SUITE_P(
    AcrossEveryEdge, RasterLineClips,
    ::testing::Values(ClipCase{-10, 100, 100, -10, run(0, 90, 1, -1, 91)},         // left, top
                      ClipCase{630, -5, 650, 15, run(635, 0, 1, 1, 5)},            // top, right
                      ClipCase{645, 470, 625, 490, run(639, 476, -1, 1, 4)},       // right, bottom
                      ClipCase{15, 490, -5, 470, run(4, 479, -1, -1, 5)},          // bottom, left
                      ClipCase{-50, 240, 700, 240, run(0, 240, 1, 0, 640)},        // left, right
                      ClipCase{320, 600, 320, -100, run(320, 479, 0, -1, 480)}));  // bottom, top

// --- Lines with coordinates a student might type -----------------------------------------

TEST(RasterLine, NotANumberInAnyCoordinateDrawsNothing) {
    // One NaN in any single coordinate is enough to draw nothing.
    EXPECT_EQ(line_pixels(nan_f, 10, 20, 30), PixelList{});
    EXPECT_EQ(line_pixels(10, nan_f, 20, 30), PixelList{});
    EXPECT_EQ(line_pixels(10, 20, nan_f, 30), PixelList{});
    EXPECT_EQ(line_pixels(10, 20, 30, nan_f), PixelList{});
}

TEST(RasterLine, InfiniteEndsStillDrawTheVisiblePiece) {
    // The infinities keep their direction: a full row, then x 639 down to 100 (540 pixels).
    EXPECT_EQ(line_pixels(-inf_f, 240, inf_f, 240), run(0, 240, 1, 0, 640));
    EXPECT_EQ(line_pixels(1e30f, 100, 100, 100), run(639, 100, -1, 0, 540));
    // Both ends infinite on both axes is walked as the diagonal, from row 479 up to (0, 0).
    EXPECT_EQ(line_pixels(inf_f, inf_f, -inf_f, -inf_f), run(479, 479, -1, -1, 480));
}

TEST(RasterLine, EndPointBillionsOfPixelsAwayKeepsItsDirection) {
    // From (3e9, 1e9) towards the origin the line falls 1 in 3: it enters at (639, 213).
    const PixelList pixels = line_pixels(3e9f, 1e9f, 0, 0);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels.front(), (Pixel{639, 213}));
    EXPECT_EQ(pixels.back(), (Pixel{0, 0}));
    // x runs from 639 down to 0, which is 640 pixels, with 639 / 3 = 213 at the entry.
    EXPECT_EQ(pixels.size(), 640u);
}

// Every mix of the 14 values is tried, 14 to the fourth or 38416 lines. None may set a pixel off
// the surface, or more than 640 pixels, the width of the surface.
TEST(RasterLine, ExtremeCoordinatesSetOnlySurfacePixels) {
    const float values[] = {nan_f, inf_f,  -inf_f, 1e30f, -1e30f, 3e9f, -3e9f,
                            0.0f,  320.0f, 639.5f, -0.5f, 479.5f, 1e9f, -1e9f};
    for (float x1 : values) {
        for (float y1 : values) {
            for (float x2 : values) {
                for (float y2 : values) {
                    const PixelList pixels = line_pixels(x1, y1, x2, y2);
                    ASSERT_TRUE(all_on_surface(pixels))
                        << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
                    ASSERT_LE(pixels.size(), 640u)
                        << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
                }
            }
        }
    }
}

// --- Circles ---------------------------------------------------------------------------

struct OutlineCase {
    // The radius, and the offsets of one quarter from (r, 0) round to (0, -r), which mirrored
    // gives the whole outline.
    double radius;
    PixelList quarter_offsets;
};

std::ostream& operator<<(std::ostream& out, const OutlineCase& c) {
    return out << "radius " << c.radius;
}

class RasterCircleOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(RasterCircleOutline, SetsTheMirroredOffsetsOfOneQuarter) {
    const OutlineCase& c = GetParam();
    EXPECT_EQ(as_set(circle_pixels(100, 100, c.radius)), mirrored(100, 100, c.quarter_offsets));
}

// Radius 0 lights the centre alone, while radius 1 leaves the centre dark. A radius of -3 draws
// the same outline as 3.
INSTANTIATE_TEST_SUITE_P(
    SmallRadii, RasterCircleOutline,
    ::testing::Values(
        OutlineCase{0, {{0, 0}}},           // the centre alone
        OutlineCase{1, {{1, 0}, {0, -1}}},  // four neighbours, not the centre
        OutlineCase{2, {{2, 0}, {2, -1}, {1, -2}, {0, -2}}},
        OutlineCase{3, {{3, 0}, {3, -1}, {2, -2}, {1, -3}, {0, -3}}},
        OutlineCase{5, {{5, 0}, {5, -1}, {5, -2}, {4, -3}, {3, -4}, {2, -5}, {1, -5}, {0, -5}}},
        OutlineCase{-3, {{3, 0}, {3, -1}, {2, -2}, {1, -3}, {0, -3}}}));

// Eight offsets in four quarters make 32 calls. The offsets (5, 0) and (0, -5) each land on only
// two pixels, which leaves 28.
TEST(RasterCircle, RadiusFiveAroundConductorCentreSetsTwentyEightPixels) {
    const PixelSet pixels = as_set(circle_pixels(82, 73, 5));
    EXPECT_EQ(pixels.size(), 28u);
    for (const Pixel& end : {Pixel{87, 73}, Pixel{77, 73}, Pixel{82, 68}, Pixel{82, 78}}) {
        EXPECT_EQ(pixels.count(end), 1u) << "(" << end.first << ", " << end.second << ")";
    }
}

// Each offset is plotted at (+dx, +dy), (-dx, +dy), (-dx, -dy), (+dx, -dy), the order mirrored
// uses. That is why (5, 0) gives (87, 73) twice and (77, 73) twice.
TEST(RasterCircle, PlotsEachOffsetIntoTheFourQuartersInTurn) {
    const PixelList pixels = circle_pixels(82, 73, 5);
    ASSERT_EQ(pixels.size(), 32u);
    EXPECT_EQ(PixelList(pixels.begin(), pixels.begin() + 8),
              (PixelList{{87, 73},
                         {77, 73},
                         {77, 73},
                         {87, 73},  // offset (5, 0)
                         {87, 72},
                         {77, 72},
                         {77, 74},
                         {87, 74}}));  // offset (5, -1)
    EXPECT_EQ(PixelList(pixels.end() - 4, pixels.end()),
              (PixelList{{82, 68}, {82, 68}, {82, 78}, {82, 78}}));  // offset (0, -5)
}

TEST(RasterCircle, CentreRoundsHalvesAwayFromZero) {
    // 10.5 and 20.5 round up to 11 and 21, and -0.5 rounds to -1.
    EXPECT_EQ(as_set(circle_pixels(10.5, 20.5, 1)), mirrored(11, 21, {{1, 0}, {0, -1}}));
    // Centre x -1: only its right neighbour lies on the surface.
    EXPECT_EQ(as_set(circle_pixels(-0.5, 5, 1)), (PixelSet{{0, 5}}));
}

TEST(RasterCircle, CentredSevenAboveSurfaceWithRadiusFiveDrawsNothing) {
    // Centre y -7 with radius 5 puts the lowest outline row at -2, above row 0.
    EXPECT_EQ(circle_pixels(100, -7, 5), PixelList{});
}

TEST(RasterCircle, OutlineReachingTheSurfaceByLessThanAPixelIsDrawn) {
    // The culling test allows half a pixel: centre y -5.25 rounds to -5, so the bottom of
    // the outline lies on row 0; centre x 644.25 puts its left end in column 639.
    EXPECT_EQ(as_set(circle_pixels(100, -5.25, 5)),
              (PixelSet{{98, 0}, {99, 0}, {100, 0}, {101, 0}, {102, 0}}));
    EXPECT_EQ(as_set(circle_pixels(644.25, 200, 5)),
              (PixelSet{{639, 198}, {639, 199}, {639, 200}, {639, 201}, {639, 202}}));
}

// Centre x 2 with radius 5 reaches x -3. Exactly the pixels left of column 0 are dropped.
TEST(RasterCircle, PartlyHiddenOutlineSetsOnlyItsVisiblePixels) {
    PixelSet expected;
    for (const Pixel& p : mirrored(
             2, 240, {{5, 0}, {5, -1}, {5, -2}, {4, -3}, {3, -4}, {2, -5}, {1, -5}, {0, -5}})) {
        if (p.first >= 0) expected.insert(p);
    }
    const PixelList pixels = circle_pixels(2, 240, 5);
    EXPECT_TRUE(all_on_surface(pixels));
    EXPECT_EQ(as_set(pixels), expected);
}

// Radius-3 circles centred at y 7 and 13 both reach row 10. Together they span x 24 to 30 and y 4
// to 16.
TEST(RasterCircle, StackedLogoCirclesTouchAtRowTenWithoutCrossing) {
    const PixelSet lower = as_set(circle_pixels(27, 13, 3));
    const PixelSet upper = as_set(circle_pixels(27, 7, 3));
    // The top of the lower circle is the bottom of the upper one: offsets (0, -3), (1, -3).
    PixelSet shared;
    for (const Pixel& p : lower) {
        if (upper.count(p) != 0) shared.insert(p);
    }
    EXPECT_EQ(shared, (PixelSet{{26, 10}, {27, 10}, {28, 10}}));
    PixelSet both = lower;
    both.insert(upper.begin(), upper.end());
    // Pixels are ordered by x first, so the ends of the set give the smallest and largest columns.
    EXPECT_EQ(both.begin()->first, 24);
    EXPECT_EQ(both.rbegin()->first, 30);
    int top = 480;
    int bottom = -1;
    for (const Pixel& p : both) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    EXPECT_EQ(top, 4);
    EXPECT_EQ(bottom, 16);
}

// --- Circles with arguments a student might type -----------------------------------------

TEST(RasterCircle, NonFiniteArgumentsDrawNothing) {
    // NaN and both infinities are tried in each argument in turn.
    for (const double bad : {nan_d, inf_d, -inf_d}) {
        EXPECT_EQ(circle_pixels(bad, 100, 5), PixelList{}) << "x " << bad;
        EXPECT_EQ(circle_pixels(100, bad, 5), PixelList{}) << "y " << bad;
        EXPECT_EQ(circle_pixels(100, 100, bad), PixelList{}) << "radius " << bad;
    }
}

// With these radii the whole surface lies inside the outline, so the outline never reaches it.
TEST(RasterCircle, CircleEnclosingTheWholeSurfaceDrawsNothing) {
    EXPECT_EQ(circle_pixels(320, 240, 1e30), PixelList{});
    EXPECT_EQ(circle_pixels(320, 240, 5000), PixelList{});
}

TEST(RasterCircle, HugeCircleThroughTheSurfaceDrawsItsArcThere) {
    // Its top point is (320, 240); near it the outline runs almost level.
    const PixelList pixels = circle_pixels(320, 240 + 1e6, 1e6);
    EXPECT_TRUE(all_on_surface(pixels));
    const PixelSet lit = as_set(pixels);
    EXPECT_EQ(lit.count({320, 240}), 1u);
    EXPECT_EQ(lit.count({0, 240}), 1u);
    EXPECT_EQ(lit.count({320, 241}), 0u);
}

// Each call must return for the test to end. Centres and radii reach 1e300, far past any int.
TEST(RasterCircle, AbsurdRadiiEndAndSetOnlySurfacePixels) {
    const double cases[][3] = {
        {320, 1e12 + 240, 1e12}, {320, 1e300, 1e300}, {-1e300, 240, 1e300},
        {1e18, 1e18, 1.5e18},    {0, 0, 1e9},         {639, 479, 3e15},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(all_on_surface(circle_pixels(c[0], c[1], c[2])))
            << "(" << c[0] << ", " << c[1] << ") radius " << c[2];
    }
}

// --- The drawing operations on a surface ---------------------------------------------------

class RasterOnSurface : public ::testing::Test {
  protected:
    // Every pixel of the surface that is not 0, as a set.
    PixelSet lit_pixels() const {
        PixelSet lit;
        // The copy is read row by row, at index y * screen_width + x.
        const lapscheme::Pixels surface = screen.surface().copy();
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                if (surface[static_cast<std::size_t>(y * screen_width + x)] != 0) {
                    lit.insert({x, y});
                }
            }
        }
        return lit;
    }

    // host is declared first, so it is built before screen, which is constructed from it.
    HeadlessHost host;
    ScreenServices screen{host};
};

// With no colour or style given, the line uses the colour from set_color and lights all five
// pixels.
TEST_F(RasterOnSurface, LineWithoutColorOrStyleIsSolidInTheCurrentColor) {
    screen.set_color(9);
    screen.draw_line(10, 20, 14, 20);
    EXPECT_EQ(lit_pixels(), as_set(run(10, 20, 1, 0, 5)));
    EXPECT_EQ(screen.surface().pixel(12, 20), 9);
}

TEST_F(RasterOnSurface, LineStoresTheLowFourBitsOfItsGivenColor) {
    // 18 keeps its low four bits, 2, and -1 keeps all four, 15.
    screen.draw_line(10, 20, 10, 20, 18);
    EXPECT_EQ(screen.surface().pixel(10, 20), 2);
    screen.draw_line(11, 20, 11, 20, -1);
    EXPECT_EQ(screen.surface().pixel(11, 20), 15);
}

// The solid colour-12 line is overdrawn in colour 3 only at its lit dots, y 18, 14, 10, 6 and 2,
// where y % 4 is 2.
TEST_F(RasterOnSurface, DottedUprightLeavesThePixelsBetweenItsDotsUnchanged) {
    screen.draw_line(40, 18, 40, 0, 12);
    screen.draw_line(40, 18, 40, 0, 3, std::uint16_t{0x8888});
    for (int y = 0; y <= 18; ++y) {
        EXPECT_EQ(screen.surface().pixel(40, y), y % 4 == 2 ? 3 : 12) << "y " << y;
    }
}

// 17 is stored as 1, and the centre pixel stays 0.
TEST_F(RasterOnSurface, CircleUsesGivenOrCurrentColor) {
    screen.set_color(14);
    screen.draw_circle(100, 100, 1);
    screen.draw_circle(200, 100, 1, 17);
    EXPECT_EQ(lit_pixels(), (PixelSet{{101, 100},
                                      {99, 100},
                                      {100, 99},
                                      {100, 101},
                                      {201, 100},
                                      {199, 100},
                                      {200, 99},
                                      {200, 101}}));
    EXPECT_EQ(screen.surface().pixel(100, 99), 14);
    EXPECT_EQ(screen.surface().pixel(200, 101), 1);
    EXPECT_EQ(screen.surface().pixel(100, 100), 0);
}

// Draws that light nothing leave the generation counter alone. Each draw that writes a pixel
// raises it.
TEST_F(RasterOnSurface, SurfaceCountsAsChangedOnlyWhenAPixelWasWritten) {
    const std::uint64_t before = screen.surface().generation();
    screen.draw_line(-5, 10, -100, 300);
    screen.draw_circle(100, -7, 5);
    EXPECT_EQ(screen.surface().generation(), before);
    screen.draw_line(5, 5, 6, 6);
    const std::uint64_t after_line = screen.surface().generation();
    EXPECT_GT(after_line, before);
    screen.draw_circle(50, 50, 3);
    EXPECT_GT(screen.surface().generation(), after_line);
}

// After each raise_failure, a draw leaves one more report in the host and lights no pixel.
TEST_F(RasterOnSurface, PendingFailureMakesDrawingDoNothingAndIsReported) {
    screen.raise_failure(overflow, SourceLine::current());
    screen.draw_line(10, 10, 20, 10);
    EXPECT_EQ(host.reports().size(), 1u);
    screen.raise_failure(overflow, SourceLine::current());
    screen.draw_circle(100, 100, 5);
    EXPECT_EQ(host.reports().size(), 2u);
    EXPECT_EQ(lit_pixels(), PixelSet{});
}

}  // namespace
}  // namespace lapscheme

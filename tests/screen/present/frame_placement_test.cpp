// Where the frame lands in the client area: pixel for pixel at 640 by 480, filling a
// client area of about 4:3, and at 4:3 with centred black bars in any other.
#include "screen/present/frame_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lapscheme {

void PrintTo(const FramePlacement& p, std::ostream* out) {
    *out << p.width << "x" << p.height << "+" << p.x << "+" << p.y
         << (p.smooth ? " smooth" : " nearest");
}

namespace {

struct PresentCase {
    const char* name;
    WindowSize client;
    Scaling scaling;
    FramePlacement expected;
};

class PresentFrame : public ::testing::TestWithParam<PresentCase> {};

TEST_P(PresentFrame, PlacesTheFrameAndChoosesItsFilter) {
    const PresentCase c = GetParam();
    EXPECT_EQ(place_frame(c.client, c.scaling), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ClientAreas, PresentFrame,
    ::testing::Values(
        PresentCase{"Exact", {640, 480}, Scaling::smooth, {0, 0, 640, 480, false}},
        PresentCase{"NoScalingTopLeft", {800, 599}, Scaling::none, {0, 0, 640, 480, false}},
        // The size rules give 800 by 599: filled whole.
        PresentCase{"RuleSizeSmooth", {800, 599}, Scaling::smooth, {0, 0, 800, 599, true}},
        PresentCase{"RuleSizeStretch", {800, 599}, Scaling::stretch, {0, 0, 800, 599, false}},
        PresentCase{"RuleSizeTall", {933, 700}, Scaling::smooth, {0, 0, 933, 700, true}},
        PresentCase{"Double", {1280, 960}, Scaling::smooth, {0, 0, 1280, 960, true}},
        // Maximised and full screen on 1280 by 1024: bars above and below.
        PresentCase{"Maximised", {1280, 1005}, Scaling::smooth, {0, 22, 1280, 960, true}},
        PresentCase{"FullScreen54", {1280, 1024}, Scaling::smooth, {0, 32, 1280, 960, true}},
        // Wide screens and tiles: bars left and right.
        PresentCase{"FullScreen169", {1920, 1080}, Scaling::smooth, {240, 0, 1440, 1080, true}},
        PresentCase{"LeftHalfTile", {640, 1000}, Scaling::smooth, {0, 260, 640, 480, true}},
        PresentCase{"Wide", {1024, 745}, Scaling::stretch, {16, 0, 992, 744, false}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Over a range of client areas: the frame lies inside, is as large as fits, is centred,
// and is scaled alike across and down wherever it does not fill the client area.
TEST(PresentFrame, LetterboxIsTheLargestCentred4By3RectangleInside) {
    for (int width = 200; width <= 2000; width += 37) {
        for (int height = 150; height <= 1500; height += 29) {
            const FramePlacement p = place_frame({width, height}, Scaling::smooth);
            const std::string where = std::to_string(width) + "x" + std::to_string(height);
            ASSERT_GE(p.x, 0) << where;
            ASSERT_GE(p.y, 0) << where;
            ASSERT_LE(p.x + p.width, width) << where;
            ASSERT_LE(p.y + p.height, height) << where;
            if (p.width == width && p.height == height) {
                EXPECT_LE(std::abs(3 * width - 4 * height), 4) << where << " filled whole";
                continue;
            }
            EXPECT_EQ(3 * p.width, 4 * p.height) << where;
            EXPECT_TRUE(p.width + 4 > width || p.height + 3 > height) << where << " not largest";
            EXPECT_LE(std::abs((width - p.width) - 2 * p.x), 1) << where << " not centred";
            EXPECT_LE(std::abs((height - p.height) - 2 * p.y), 1) << where << " not centred";
        }
    }
}

}  // namespace
}  // namespace lapscheme

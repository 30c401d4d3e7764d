// draw_line and draw_circle as the program calls them: the pixels raster.h gives, in the
// current or a given color, and nothing while a failure of the step is pending.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"
#include "screen/services/source_line.h"
#include "screen/surface/surface.h"

namespace lapscheme {
namespace {

using LitPixels = std::set<std::pair<int, int>>;

// Draws straight on ScreenServices, outside any host run and without open_screen.
class RasterDrawing : public ::testing::Test {
  protected:
    // Every pixel of the surface that is not 0, as a set.
    LitPixels lit_pixels() const {
        LitPixels lit;
        // The surface is copied once and scanned row by row; the index of (x, y) is y *
        // screen_width + x.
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

    HeadlessHost host;
    ScreenServices screen{host};
};

TEST_F(RasterDrawing, LineWithoutColorOrStyleIsSolidInTheCurrentColor) {
    screen.set_color(9);
    screen.draw_line(10, 20, 14, 20);
    // Both endpoints are drawn, so x 10 to 14 gives five pixels.
    EXPECT_EQ(lit_pixels(), (LitPixels{{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}}));
    EXPECT_EQ(screen.surface().pixel(12, 20), 9);
}

TEST_F(RasterDrawing, LineStoresTheLowFourBitsOfItsGivenColor) {
    // Only the low four bits are kept, so 18 is stored as 2 and -1 as 15.
    screen.draw_line(10, 20, 10, 20, 18);
    EXPECT_EQ(screen.surface().pixel(10, 20), 2);
    screen.draw_line(11, 20, 11, 20, -1);
    EXPECT_EQ(screen.surface().pixel(11, 20), 15);
}

TEST_F(RasterDrawing, DottedUprightLeavesThePixelsBetweenItsDotsUnchanged) {
    screen.draw_line(40, 18, 40, 0, 12);
    // The pattern 0x8888 sets one pixel in four, starting with the first. Drawn from y 18 up to 0,
    // it sets y 18, 14, 10, 6 and 2, which are the rows with y % 4 == 2, and leaves the others at
    // 12.
    screen.draw_line(40, 18, 40, 0, 3, std::uint16_t{0x8888});
    for (int y = 0; y <= 18; ++y) {
        EXPECT_EQ(screen.surface().pixel(40, y), y % 4 == 2 ? 3 : 12) << "y " << y;
    }
}

TEST_F(RasterDrawing, CircleUsesGivenOrCurrentColor) {
    screen.set_color(14);
    // A circle of radius 1 sets just the four pixels at distance 1 and leaves its centre at 0. The
    // given color 17 is stored as 1.
    screen.draw_circle(100, 100, 1);
    screen.draw_circle(200, 100, 1, 17);
    EXPECT_EQ(lit_pixels(), (LitPixels{{101, 100},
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

TEST_F(RasterDrawing, SurfaceCountsAsChangedOnlyWhenAPixelWasWritten) {
    // Both shapes lie wholly off the surface: the line runs at negative x, and the circle spans y
    // -12 to -2. Nothing is written, so the generation must not move.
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

TEST_F(RasterDrawing, PendingFailureMakesDrawingDoNothingAndIsReported) {
    // The failure is raised again before the circle, so each drawing call has its own pending
    // failure to report.
    screen.raise_failure(overflow, SourceLine::current());
    screen.draw_line(10, 10, 20, 10);
    EXPECT_EQ(host.reports().size(), 1u);
    screen.raise_failure(overflow, SourceLine::current());
    screen.draw_circle(100, 100, 5);
    EXPECT_EQ(host.reports().size(), 2u);
    EXPECT_EQ(lit_pixels(), LitPixels{});
}

}  // namespace
}  // namespace lapscheme

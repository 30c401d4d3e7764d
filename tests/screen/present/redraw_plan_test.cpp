#include "screen/present/redraw_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "screen/surface/surface.h"

namespace lapscheme {
namespace {

using Show = RedrawPlan::Show;

TEST(RedrawPlan, ChoosesBetweenNothingABandAndTheWholeWindow) {
    struct Case {
        const char* what;
        RedrawRequest request;
        RedrawPlan plan;
    };
    const RowBand rows = RowBand::rows(100, 123);
    // A request for a frame at (x, y) of size w by h in a client area of cw by ch.
    const auto at = [](RowBand new_rows, bool whole, bool partial, int cw, int ch, int x, int y,
                       int w, int h, bool smooth = false) {
        return RedrawRequest{new_rows, whole, partial, cw, ch, x, y, w, h, smooth};
    };
    const std::vector<Case> cases = {
        {"no new frame, nothing to show",
         at({}, false, true, 640, 480, 0, 0, 640, 480),
         {{}, Show::nothing, {}}},
        // Rows 100 to 122 of a 480-row client area: 357 rows lie below the band.
        {"new rows at 640x480",
         at(rows, false, true, 640, 480, 0, 0, 640, 480),
         {rows, Show::band, {0, 357, 640, 23}}},
        {"new rows without partial present",
         at(rows, false, false, 640, 480, 0, 0, 640, 480),
         {rows, Show::whole, {}}},
        // Scaled by 1.25: surface rows 99 to 123 (a row of margin each side) are window rows
        // 123 to 154, with 445 rows below them.
        {"new rows, frame stretched",
         at(rows, false, true, 800, 600, 0, 0, 800, 600),
         {rows, Show::band, {0, 445, 800, 32}}},
        {"new rows, frame smoothed",
         at(rows, false, true, 640, 480, 0, 0, 640, 480, true),
         {rows, Show::band, {0, 356, 640, 25}}},
        // Full screen at 1280 by 1024: the frame 1280 by 960 with bars of 32 rows; scaled by
        // 2, rows 99 to 123 are frame rows 198 to 247, client rows 230 to 279.
        {"full screen 1280x1024",
         at(rows, false, true, 1280, 1024, 0, 32, 1280, 960, true),
         {rows, Show::band, {0, 744, 1280, 50}}},
        // Maximised on a wide screen, bars left and right: the band keeps to the frame.
        {"maximised 1600x875",
         at(rows, false, true, 1600, 875, 216, 0, 1166, 875, true),
         {rows, Show::band, {216, 648, 1166, 47}}},
        {"scaled, the top row",
         at(RowBand::rows(0, 16), false, true, 1024, 768, 0, 0, 1024, 768, true),
         {RowBand::rows(0, 16), Show::band, {0, 740, 1024, 28}}},
        {"scaled, the bottom row",
         at(RowBand::rows(464, 480), false, true, 1024, 768, 0, 0, 1024, 768, true),
         {RowBand::rows(464, 480), Show::band, {0, 0, 1024, 28}}},
        {"scaled down to 480x360",
         at(rows, false, true, 480, 360, 0, 0, 480, 360, true),
         {rows, Show::band, {0, 267, 480, 19}}},
        {"scaled without partial present",
         at(rows, false, false, 800, 600, 0, 0, 800, 600, true),
         {rows, Show::whole, {}}},
        {"an expose without new rows",
         at({}, true, true, 640, 480, 0, 0, 640, 480),
         {{}, Show::whole, {}}},
        {"an expose with new rows",
         at(rows, true, true, 640, 480, 0, 0, 640, 480),
         {rows, Show::whole, {}}},
        // Unscaled in a larger window, centred: the band moves with the frame.
        {"1:1 at (80, 60) in 800x600",
         at(rows, false, true, 800, 600, 80, 60, 640, 480),
         {rows, Show::band, {80, 417, 640, 23}}},
        // Unscaled in a smaller window: only the visible part of the band is shown.
        {"1:1 in 600x110",
         at(rows, false, true, 600, 110, 0, 0, 640, 480),
         {rows, Show::band, {0, 0, 600, 10}}},
        {"band below a 90-row window",
         at(rows, false, true, 640, 90, 0, 0, 640, 480),
         {rows, Show::nothing, {}}},
        {"rows past the surface are cut",
         at(RowBand::rows(470, 500), false, true, 640, 480, 0, 0, 640, 480),
         {RowBand::rows(470, 480), Show::band, {0, 0, 640, 10}}},
    };
    for (const Case& c : cases) {
        const RedrawPlan plan = plan_redraw(c.request);
        EXPECT_EQ(plan.upload, c.plan.upload) << c.what;
        EXPECT_EQ(plan.show, c.plan.show) << c.what;
        if (c.plan.show == Show::band) {
            EXPECT_EQ(plan.band, c.plan.band)
                << c.what << ": got x " << plan.band.x << " y " << plan.band.y << " width "
                << plan.band.width << " height " << plan.band.height;
        }
    }
}

// Which surface rows window row j of a frame h rows high samples: nearest-pixel sampling
// takes the row its centre falls in, smoothing the two rows nearest to its centre.
bool samples_a_row_of(int j, int h, bool smooth, RowBand surface_rows) {
    const double centre = (j + 0.5) * screen_height / h;
    int first = static_cast<int>(std::floor(centre));
    int last = first;
    if (smooth) {
        first = static_cast<int>(std::floor(centre - 0.5));
        last = first + 1;
    }
    return std::max(first, surface_rows.top) < std::min(last + 1, surface_rows.bottom);
}

TEST(RedrawPlan, ScaledBandHoldsEveryWindowRowThatSamplesAChangedRow) {
    const int heights[] = {360, 479, 481, 600, 700, 768, 875, 960, 1080, 1439};
    const RowBand bands[] = {RowBand::rows(0, 1),     RowBand::rows(0, 16),
                             RowBand::rows(100, 123), RowBand::rows(250, 251),
                             RowBand::rows(464, 480), RowBand::rows(479, 480),
                             RowBand::rows(0, 480)};
    for (const int h : heights) {
        const int w = h * 4 / 3;
        for (const bool smooth : {false, true}) {
            for (const RowBand changed : bands) {
                const RedrawPlan plan = plan_redraw(
                    RedrawRequest{changed, false, true, w, h + 40, 0, 20, w, h, smooth});
                ASSERT_EQ(plan.show, Show::band) << h;
                // The band in frame rows from the top.
                const int band_top = (h + 40) - (plan.band.y + plan.band.height) - 20;
                const int band_bottom = band_top + plan.band.height;
                EXPECT_EQ(plan.band.x, 0);
                EXPECT_EQ(plan.band.width, w);
                for (int j = 0; j < h; ++j) {
                    if (samples_a_row_of(j, h, smooth, changed)) {
                        ASSERT_TRUE(j >= band_top && j < band_bottom)
                            << "frame row " << j << " of " << h << " samples rows " << changed.top
                            << " to " << changed.bottom << " but lies outside " << band_top
                            << " to " << band_bottom << (smooth ? ", smoothed" : "");
                    }
                }
                // And the band is not the whole frame for a small change: a few rows of
                // margin at most beyond what the change covers.
                const int covered = changed.height() * h / screen_height;
                EXPECT_LE(plan.band.height, covered + 2 * (h / screen_height + 2)) << h;
            }
        }
    }
}

}  // namespace
}  // namespace lapscheme

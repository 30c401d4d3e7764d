#include "screen/present/redraw_plan.h"

#include <gtest/gtest.h>

#include <vector>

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
        {"new rows, frame stretched",
         at(rows, false, true, 800, 600, 0, 0, 800, 600),
         {rows, Show::whole, {}}},
        {"new rows, frame smoothed",
         at(rows, false, true, 640, 480, 0, 0, 640, 480, true),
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

}  // namespace
}  // namespace lapscheme

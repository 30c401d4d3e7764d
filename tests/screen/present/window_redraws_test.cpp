// The real window's redraws in sequence: a frame placed or sampled differently is drawn
// whole, and the first whole redraw at each new client size is drawn and swapped twice.
#include "screen/present/window_redraws.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace lapscheme {

// Lets a failed comparison print a redraw as, say, "upload rows 100..123, show band 640x23+0+357,
// twice". The names are looked up by the integer value of plan.show, so they stay right only while
// Show's values run nothing, band, whole from 0.
void PrintTo(const WindowRedraw& redraw, std::ostream* out) {
    constexpr const char* shows[] = {"nothing", "band", "whole"};
    const RedrawPlan& plan = redraw.plan;
    *out << "upload rows " << plan.upload.top << ".." << plan.upload.bottom << ", show "
         << shows[static_cast<int>(plan.show)];
    // Only a band has a rectangle worth printing. For nothing or whole, the band is left out of
    // the text.
    if (plan.show == RedrawPlan::Show::band) {
        *out << " " << plan.band.width << "x" << plan.band.height << "+" << plan.band.x << "+"
             << plan.band.y;
    }
    // A redraw drawn once prints no suffix.
    if (redraw.draw_twice) *out << ", twice";
}

namespace {

using Show = RedrawPlan::Show;

constexpr WindowSize exact{640, 480};
// The sharp 640 by 480 frame fills its window at offset 0, 0. The last field is false here and
// true in the scaled placements.
constexpr FramePlacement at_exact{0, 0, 640, 480, false};
constexpr WindowSize scaled{800, 600};
constexpr FramePlacement at_scaled{0, 0, 800, 600, true};
// Full screen at 1280 by 1024: the frame 1280 by 960 between bars of 32 rows.
constexpr WindowSize full_screen{1280, 1024};
// 1280 wide at 4:3 is 960 high, and (1024 - 960) / 2 gives the 32 rows of bar above and below.
constexpr FramePlacement at_full_screen{0, 32, 1280, 960, true};

const RowBand no_rows{};
// At 640 by 480 these rows give the band {0, 357, 640, 23}: 480 - 123 = 357 with 23 rows. So the
// band's y counts up from the client area's bottom, and the band stops before row 123.
const RowBand rows = RowBand::rows(100, 123);

// One call to WindowRedraws::next: the rows uploaded since the last call, whether the whole window
// needs drawing, the client size, where the frame sits in it, and the plan expected back.
struct Step {
    const char* what;
    RowBand new_rows;
    bool whole_window;
    WindowSize client;
    FramePlacement shown;
    // Steps that give only the plan leave draw_twice at its default, which the "nothing new" and
    // band steps expect to mean once.
    WindowRedraw expected;
};

// A single WindowRedraws lives through all the steps, so each expectation depends on the steps
// before it. partial_present holds for the whole run, and a failure is labelled with its step's
// name.
void run_steps(const std::vector<Step>& steps, bool partial_present = true) {
    WindowRedraws redraws;
    for (const Step& step : steps) {
        EXPECT_EQ(redraws.next(step.new_rows, step.whole_window, partial_present, step.client,
                               step.shown),
                  step.expected)
            << step.what;
    }
}

// Going back to 640 by 480 counts as a new size again, because only the last size is compared. At
// 800 by 600 the rows are widened by a row each side to 99..124 and scaled by 1.25 to 123.75..155.
// That gives 32 rows, with 600 - 155 = 445 below them.
TEST(WindowRedraws, FirstWholeRedrawAtEachNewSizeIsDrawnTwice) {
    run_steps({
        {"first expose", no_rows, true, exact, at_exact, {{no_rows, Show::whole, {}}, true}},
        {"expose again at the same size",
         no_rows,
         true,
         exact,
         at_exact,
         {{no_rows, Show::whole, {}}, false}},
        {"new rows at 640x480",
         rows,
         false,
         exact,
         at_exact,
         {{rows, Show::band, {0, 357, 640, 23}}}},
        {"resized to 800x600",
         no_rows,
         true,
         scaled,
         at_scaled,
         {{no_rows, Show::whole, {}}, true}},
        {"new rows, scaled",
         rows,
         false,
         scaled,
         at_scaled,
         {{rows, Show::band, {0, 445, 800, 32}}}},
        {"expose at 800x600", rows, true, scaled, at_scaled, {{rows, Show::whole, {}}, false}},
        {"back at 640x480", no_rows, true, exact, at_exact, {{no_rows, Show::whole, {}}, true}},
        {"full screen", rows, true, full_screen, at_full_screen, {{rows, Show::whole, {}}, true}},
    });
}

// Every step stays at client size 800 by 600. So a change in the frame's x, y, width, height or
// smoothing draws the whole window without whole_window, but never twice. Steps with nothing new
// and an unchanged frame show nothing.
TEST(WindowRedraws, FrameMovedOrSampledDifferentlyIsDrawnWholeOnce) {
    run_steps({
        {"first expose", no_rows, true, scaled, at_scaled, {{no_rows, Show::whole, {}}, true}},
        {"nothing new", no_rows, false, scaled, at_scaled, {{no_rows, Show::nothing, {}}}},
        // The scaling changed from smooth to sharp: the same rectangle, other pixels.
        {"no longer smoothed",
         no_rows,
         false,
         scaled,
         {0, 0, 800, 600, false},
         {{no_rows, Show::whole, {}}}},
        {"nothing new again",
         no_rows,
         false,
         scaled,
         {0, 0, 800, 600, false},
         {{no_rows, Show::nothing, {}}}},
        {"frame moved down",
         rows,
         false,
         scaled,
         {0, 1, 800, 600, false},
         {{rows, Show::whole, {}}}},
        {"frame moved right",
         rows,
         false,
         scaled,
         {1, 1, 800, 600, false},
         {{rows, Show::whole, {}}}},
        {"frame narrower", rows, false, scaled, {1, 1, 799, 600, false}, {{rows, Show::whole, {}}}},
        {"frame shorter", rows, false, scaled, {1, 1, 799, 599, false}, {{rows, Show::whole, {}}}},
        // Surface rows 99 to 124 (a row of margin each side) are frame rows 123 to 155 of 599,
        // client rows 124 to 156, with 444 rows below them.
        {"frame where it was",
         rows,
         false,
         scaled,
         {1, 1, 799, 599, false},
         {{rows, Show::band, {1, 444, 799, 32}}}},
    });
}

// Without partial present, new rows are shown as the whole window instead of a band. Only the
// first whole redraw at a client size, including the one after the resize, is drawn twice.
TEST(WindowRedraws, WithoutPartialPresentNewRowsRedrawTheWholeWindowOnceASize) {
    run_steps(
        {
            {"first expose", no_rows, true, exact, at_exact, {{no_rows, Show::whole, {}}, true}},
            {"new rows", rows, false, exact, at_exact, {{rows, Show::whole, {}}, false}},
            {"nothing new", no_rows, false, exact, at_exact, {{no_rows, Show::nothing, {}}}},
            {"resized", rows, false, scaled, at_scaled, {{rows, Show::whole, {}}, true}},
        },
        false);
}

}  // namespace
}  // namespace lapscheme

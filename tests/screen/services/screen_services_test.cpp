// The surface, the key queue, timed waits, the failure report and the end of the run.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "screen/entry/key_names.h"
#include "screen/screen_fixture.h"
#include "screen/services/program_end.h"
#include "screen/services/source_line.h"
#include "screen/surface/palette_convert.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

using Screen = ScreenFixture;

// Records every sleep the program asks for.
class SleepLogHost : public HeadlessHost {
  public:
    // Logs only positive delays, so a zero-length sleep never shows up. It then passes on to
    // HeadlessHost, so virtual time still advances.
    void sleep_ms(int delay_ms) override {
        if (delay_ms > 0) sleeps.push_back(delay_ms);
        HeadlessHost::sleep_ms(delay_ms);
    }
    std::vector<int> sleeps;
};

// --- Surface ------------------------------------------------------------------------

TEST_F(Screen, OpenScreenClearsTheSurfaceAndAsksOnceForThe640By480Window) {
    // The fixture has already opened the screen once; this second open_screen must clear what was
    // printed in between.
    run([&] {
        screen.print_text("\xDB");
        screen.open_screen();
    });
    const Pixels surface = screen.surface().copy();
    for (std::size_t i = 0; i < surface.size(); ++i) {
        ASSERT_EQ(surface[i], 0) << "pixel " << i;
    }
    // The size change is taken only once, even though the screen was opened twice in the run.
    EXPECT_TRUE(screen.take_surface_size_changed());
    EXPECT_FALSE(screen.take_surface_size_changed());
}

TEST_F(Screen, FrameShowsEachPixelThroughThePaletteFullyOpaque) {
    run([&] {
        screen.set_color(12);
        screen.print_text("\xDB");
        screen.set_color(1);
        screen.print_text("\xDB");
    });
    std::vector<std::uint32_t> frame(screen_width * screen_height);
    // With an empty stale band, this conversion writes the rows changed since the run began, which
    // here means the whole surface.
    screen.surface().convert_changed_rows(frame.data(), {});
    // Bytes red, green, blue, alpha, as the texture upload takes them.
    const auto bytes = [&](std::size_t i) {
        // Reads the four bytes in memory order, which is the order the texture upload takes.
        const auto* p = reinterpret_cast<const std::uint8_t*>(&frame[i]);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // Pixel 0 lies in the first cell, printed in color 12. Index 8 + 15 * screen_width is column 8
    // of pixel row 15, the last row of the second cell, printed in color 1. Index 16 lies past
    // both cells.
    EXPECT_EQ(bytes(0), (std::vector<int>{0xFF, 0x55, 0x55, 0xFF}));
    EXPECT_EQ(bytes(8 + 15 * screen_width), (std::vector<int>{0x00, 0x00, 0xAA, 0xFF}));
    EXPECT_EQ(bytes(16), (std::vector<int>{0, 0, 0, 0xFF}));
    EXPECT_EQ(bytes(screen_width * screen_height - 1), (std::vector<int>{0, 0, 0, 0xFF}));
}

// --- Changed rows -----------------------------------------------------------------------

// The rows an operation reports as changed: the next frame converts just these.
TEST_F(Screen, EachDrawingOperationReportsTheRowsItWrote) {
    struct Case {
        const char* what;
        std::function<void(ScreenServices&)> draw;
        RowBand rows;
    };
    // Bands count pixel rows from top up to but not including bottom, and text row r covers 16 *
    // (r - 1) to 16 * r. So row 3 gives 32 to 48, a line feed from row 29 moves rows 0 to 464, and
    // row 30 gives 464 to 480. A circle of radius 4 at y 200 gives 196 to 205.
    const std::vector<Case> cases = {
        {"text in row 3",
         [](ScreenServices& s) {
             s.set_cursor(3, 5);
             s.print_text("ab");
         },
         RowBand::rows(32, 48)},
        {"a line from y 100 to 105", [](ScreenServices& s) { s.draw_line(0, 100, 10, 105); },
         RowBand::rows(100, 106)},
        {"a line wholly off the surface", [](ScreenServices& s) { s.draw_line(0, -9, 9, -5); },
         RowBand{}},
        {"a circle of radius 4 at y 200", [](ScreenServices& s) { s.draw_circle(50, 200, 4); },
         RowBand::rows(196, 205)},
        // Row 29 is the scroll area's bottom: the line feed moves rows 1 to 29 up.
        {"a line feed from row 29",
         [](ScreenServices& s) {
             s.set_cursor(29, 1);
             s.new_line();
         },
         RowBand::rows(0, 464)},
        {"the closing rows' own scroll in row 30",
         [](ScreenServices& s) {
             s.set_cursor(30, 1);
             s.print_text("x");
         },
         RowBand::rows(464, 480)},
        {"settings only",
         [](ScreenServices& s) {
             s.set_color(3);
             s.set_cursor(9, 9);
         },
         RowBand{}},
    };
    std::vector<std::uint32_t> frame(screen_width * screen_height);
    for (const Case& c : cases) {
        RowBand changed;
        // Each case gets a fresh run on the shared fixture, and open_screen clears the surface
        // again before it draws.
        run([&] {
            screen.surface().convert_changed_rows(frame.data(),
                                                  {});  // takes what open_screen changed
            c.draw(screen);
            changed = screen.surface().convert_changed_rows(frame.data(), {});
        });
        EXPECT_EQ(changed.top, c.rows.top) << c.what;
        EXPECT_EQ(changed.bottom, c.rows.bottom) << c.what;
    }
}

// A frame is written only in the one band that holds the changed and the stale rows, and
// there exactly through the palette; rows outside it keep what the buffer held.
TEST_F(Screen, FrameRowsOutsideTheChangedAndStaleRowsAreLeftAlone) {
    // The buffer is filled with a marker so that any row the conversion writes stands out.
    constexpr std::uint32_t untouched = 0x12345678u;
    std::vector<std::uint32_t> frame(screen_width * screen_height, untouched);
    RowBand changed;
    run([&] {
        screen.surface().convert_changed_rows(frame.data(), {});
        // Refilled after the first conversion, so only the second conversion can change the
        // buffer.
        std::fill(frame.begin(), frame.end(), untouched);
        screen.set_color(12);
        screen.set_cursor(2, 1);
        screen.print_text("\xDB");
        // The changed rows 16 to 32 and the stale rows 300 to 402 are converted as one band from
        // 16 to 402, which includes the rows in between. The return value holds only the changed
        // rows.
        changed = screen.surface().convert_changed_rows(frame.data(), RowBand::rows(300, 402));
    });
    EXPECT_EQ(changed, RowBand::rows(16, 32));
    for (int y = 0; y < screen_height; ++y) {
        const bool converted = y >= 16 && y < 402;
        const std::uint32_t expected =
            converted ? rgba_pixel(screen.surface().pixel(0, y)) : untouched;
        ASSERT_EQ(frame[std::size_t(y) * screen_width], expected) << "row " << y;
    }
    EXPECT_EQ(frame[16 * screen_width], rgba_pixel(12));
}

// Converts a frame at every wait for a key, as the frame thread would while the program
// waits, and keeps the rows each conversion reported as changed.
class FramesAtKeyWaitsHost : public HeadlessHost {
  public:
    // Converts before passing the wait on, as a frame thread would while the program waits for a
    // key.
    void wait_for_key_ms(int delay_ms) override {
        // The screen is set only after the ScreenServices is built around this host, so waits
        // before that convert nothing.
        if (screen != nullptr)
            bands.push_back(screen->surface().convert_changed_rows(frame.data(), {}));
        HeadlessHost::wait_for_key_ms(delay_ms);
    }
    ScreenServices* screen = nullptr;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(screen_width * screen_height);
    std::vector<RowBand> bands;
};

// Number entry puts its saved screen back after a refused character; only the rows that
// differ from the saved screen count as changed, not the whole surface.
TEST(ScreenRows, NumberEntryRedrawReportsOnlyTheEntryRow) {
    // "x" is refused and puts the saved screen back, and Backspace, "2" and Enter each change only
    // row 5. With 16-pixel rows, every band after the first must be 64 to 80.
    FramesAtKeyWaitsHost host;
    ScreenServices screen(host);
    host.screen = &screen;
    host.add_typed("1x\b2\r");
    host.run(screen, [&] {
        screen.open_screen();
        screen.set_cursor(5, 1);
        screen.read_number("N=");
    });
    // The first wait also takes the cleared screen; each later one the entry's row 5 only.
    ASSERT_GE(host.bands.size(), 4u);
    EXPECT_EQ(host.bands[0], RowBand::rows(0, screen_height));
    for (std::size_t i = 1; i < host.bands.size(); ++i) {
        EXPECT_EQ(host.bands[i], RowBand::rows(64, 80))
            << "wait " << i << ": rows " << host.bands[i].top << " to " << host.bands[i].bottom;
    }
}

// Printing moves the generation, while the color, cursor and title settings leave it where it was.
TEST_F(Screen, DrawingCountsAsASurfaceChangeAndSettingsDoNot) {
    std::uint64_t before_print = 0;
    std::uint64_t after_print = 0;
    std::uint64_t after_settings = 0;
    run([&] {
        before_print = screen.surface().generation();
        screen.print_text("a");
        after_print = screen.surface().generation();
        screen.set_color(3);
        screen.set_cursor(4, 4);
        screen.set_title("x");
        after_settings = screen.surface().generation();
    });
    EXPECT_NE(after_print, before_print);
    EXPECT_EQ(after_settings, after_print);
}

// Before any run the caption is "Untitled" and scaling is none.
TEST_F(Screen, TitleAndScalingReachTheHost) {
    EXPECT_EQ(host.caption(), "Untitled");
    EXPECT_EQ(screen.scaling(), Scaling::none);
    run([&] {
        screen.set_window_scaling(Scaling::smooth);
        screen.set_title("SCHEMES");
    });
    EXPECT_EQ(host.caption(), "SCHEMES");
    EXPECT_EQ(screen.scaling(), Scaling::smooth);
}

// --- Keys ---------------------------------------------------------------------------

TEST_F(Screen, QueueKeepsFifteenKeysAndLosesTheSixteenth) {
    const std::string typed = "abcdefghijklmnop";  // 16 keys
    // All 16 keys arrive at virtual 1000 ms, during the five-second wait.
    for (const char c : typed) host.add_key(KeyEntry{static_cast<std::uint8_t>(c), 0}, 1000);
    std::string taken;
    run([&] {
        screen.wait_seconds(5);
        for (int i = 0; i < 16; ++i) taken += screen.poll_key();
    });
    EXPECT_EQ(taken, "abcdefghijklmno");
    // No key is left to deliver, so the sixteenth was delivered and dropped by the full queue, not
    // held back.
    EXPECT_FALSE(host.keys_left());
}

TEST_F(Screen, QueueTakesKeysAgainOnceEmptied) {
    // The 0.1 s wait fills the queue with 15 x keys and drops the other 5. Polling 15 times
    // empties it, and y arrives at 500 ms during the next wait.
    for (int i = 0; i < 20; ++i) host.add_key(KeyEntry{'x', 0}, 10);
    host.add_key(KeyEntry{'y', 0}, 500);
    std::string taken;
    run([&] {
        screen.wait_seconds(0.1);
        for (int i = 0; i < 15; ++i) screen.poll_key();
        screen.wait_seconds(1);
        // The second poll is empty, which shows that none of the dropped x keys came back.
        taken = screen.poll_key() + screen.poll_key();
    });
    EXPECT_EQ(taken, "y");
}

struct KeyTextCase {
    const char* name;
    KeyEntry key;
    std::string text;
};

class KeyText : public ScreenFixture, public ::testing::WithParamInterface<KeyTextCase> {};

// A key with a character code gives that one character. Character code 0 with a scan code gives
// NUL and then the scan code, so scan code 72 comes back as the byte 0x48. Both codes 0 give a
// single NUL.
TEST_P(KeyText, PollKeyGivesTheCharacterOrNulAndTheScanCode) {
    host.add_key(GetParam().key);
    std::string first;
    // Starts with a marker, so a poll that never ran fails the check.
    std::string second = "not polled";
    run([&] {
        first = screen.poll_key();
        second = screen.poll_key();
    });
    EXPECT_EQ(first, GetParam().text);
    EXPECT_EQ(second, "") << "the queue is empty afterwards";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyText,
    ::testing::Values(KeyTextCase{"Letter", {'a', 30}, "a"}, KeyTextCase{"Enter", {13, 28}, "\r"},
                      KeyTextCase{"Up", {0, 72}, std::string("\0\x48", 2)},
                      KeyTextCase{"F12", {0, 134}, std::string("\0\x86", 2)},
                      KeyTextCase{"BothCodesZero", {0, 0}, std::string(1, '\0')}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// An empty queue gives "" at once, and virtual time stays at 0.
TEST_F(Screen, PollKeyYieldsButNeverWaits) {
    SleepLogHost log;
    ScreenServices logged{log};
    std::string key = "not polled";
    log.run(logged, [&] { key = logged.poll_key(); });
    EXPECT_EQ(key, "");
    EXPECT_EQ(log.virtual_ms(), 0);
}

// --- Waits --------------------------------------------------------------------------

struct WaitCase {
    const char* name;
    double seconds;
    std::vector<int> sleeps;
};

class WaitSeconds : public ::testing::TestWithParam<WaitCase> {};

// The seconds become whole milliseconds in one sleep. 0.0195 s is cut to 19, 0.0004 s still sleeps
// 1, and 0 logs no sleep at all.
TEST_P(WaitSeconds, SleepsItsWholeMillisecondsInOnePiece) {
    SleepLogHost host;
    ScreenServices screen{host};
    host.run(screen, [&] { screen.wait_seconds(GetParam().seconds); });
    EXPECT_EQ(host.sleeps, GetParam().sleeps);
    EXPECT_TRUE(host.reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, WaitSeconds,
                         ::testing::Values(WaitCase{"Zero", 0, {}}, WaitCase{"FiveMs", 0.005, {5}},
                                           WaitCase{"NineMs", 0.009, {9}},
                                           WaitCase{"TenMs", 0.010, {10}},
                                           WaitCase{"TwentyFiveMs", 0.025, {25}},
                                           WaitCase{"BelowOneMsSleepsOne", 0.0004, {1}},
                                           WaitCase{"FractionTruncated", 0.0195, {19}}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(WaitSecondsLong, OneSecondTakesOneSecondOfVirtualTime) {
    HeadlessHost host;
    ScreenServices screen{host};
    host.run(screen, [&] { screen.wait_seconds(1); });
    EXPECT_EQ(host.virtual_ms(), 1000);
    EXPECT_EQ(host.slept_ms(), 1000);
}

struct BadWaitCase {
    const char* name;
    double seconds;
};

class WaitSecondsOutOfRange : public ::testing::TestWithParam<BadWaitCase> {};

// Negative values, NaN and anything above 2147483.647 s, which is 2147483647 ms, fail with code 5
// before any sleep.
TEST_P(WaitSecondsOutOfRange, FailsWithCode5AndWaitsNothing) {
    HeadlessHost host;
    ScreenServices screen{host};
    host.run(screen, [&] { screen.wait_seconds(GetParam().seconds); });
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].failure.code, 5);
    EXPECT_EQ(host.slept_ms(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WaitSecondsOutOfRange,
    ::testing::Values(BadWaitCase{"MinusOne", -1}, BadWaitCase{"JustBelowZero", -1e-9},
                      BadWaitCase{"AboveLongest", 2147483.648},
                      BadWaitCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The longest wait is accepted without a report, and it ends when the window close is requested at
// 50 ms.
TEST_F(Screen, LongestWaitIsAcceptedAndEndsWhenTheWindowCloses) {
    host.request_exit_at(50);
    EXPECT_EQ(run([&] { screen.wait_seconds(2147483.647); }), RunEnd::program_ended);
    EXPECT_TRUE(host.reports().empty());
}

// The wait ends exactly at the 3000 ms request, and the code after it never runs.
TEST_F(Screen, ClosingTheWindowDuringALongWaitEndsTheRunAtOnce) {
    host.request_exit_at(3000);
    bool after_wait = false;
    EXPECT_EQ(run([&] {
                  screen.wait_seconds(10);
                  after_wait = true;
              }),
              RunEnd::program_ended);
    EXPECT_FALSE(after_wait);
    EXPECT_EQ(host.virtual_ms(), 3000);
}

// The key arrives at 400 ms and is queued, but the wait still runs its full second.
TEST_F(Screen, KeysTypedDuringAWaitStayQueued) {
    host.add_key(KeyEntry{'+', 0}, 400);
    std::string key;
    run([&] {
        screen.wait_seconds(1);
        key = screen.poll_key();
    });
    EXPECT_EQ(key, "+");
    EXPECT_EQ(host.virtual_ms(), 1000) << "a key does not cut the wait short";
}

// --- Failures -----------------------------------------------------------------------

TEST_F(Screen, FailureReportNamesCodeLineAndMessage) {
    // Color 16 is out of range, so set_color fails with code 5. The report's step number is the
    // line taken from where.
    SourceLine where;
    run([&] {
        where = SourceLine::current();
        screen.set_color(16, where);
    });
    ASSERT_EQ(host.reports().size(), 1u);
    const Failure& failure = host.reports()[0].failure;
    EXPECT_EQ(failure.code, 5);
    EXPECT_EQ(failure.step_number, static_cast<int>(where.line()));
    EXPECT_EQ(failure_caption(failure), "Unhandled Error #5");
    EXPECT_EQ(failure_text(failure),
              "Line:" + std::to_string(where.line()) + "\nIllegal function call\nContinue?");
}

struct MessageCase {
    int code;
    std::string caption;
    std::string message;
};

class FailureMessage : public ScreenFixture, public ::testing::WithParamInterface<MessageCase> {};

// raise_failure only marks the failure; the next operation of the step, print_text, is what
// reports it.
TEST_P(FailureMessage, IsReportedByTheNextOperationOfTheStep) {
    const auto where = SourceLine::current();
    run([&] {
        screen.raise_failure(GetParam().code, where);
        screen.print_text("X");
    });
    ASSERT_EQ(host.reports().size(), 1u);
    const Failure& failure = host.reports()[0].failure;
    EXPECT_EQ(failure.code, GetParam().code);
    EXPECT_EQ(failure.message, GetParam().message);
    EXPECT_EQ(failure_caption(failure), GetParam().caption);
    EXPECT_EQ(failure_text(failure),
              "Line:" + std::to_string(where.line()) + "\n" + GetParam().message + "\nContinue?");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FailureMessage,
    ::testing::Values(MessageCase{5, "Unhandled Error #5", "Illegal function call"},
                      MessageCase{6, "Unhandled Error #6", "Overflow"},
                      MessageCase{9, "Unhandled Error #9", "Subscript out of range"}));

// The print that follows the failure draws nothing, so cell (5, 10) stays blank and the cursor
// stays put.
TEST_F(Screen, OperationCalledWithAFailurePendingDoesNothing) {
    run([&] {
        screen.set_cursor(5, 10);
        screen.raise_failure(overflow, SourceLine::current());
        screen.print_text("X");  // the rest of the failed step
    });
    EXPECT_EQ(cell_picture(screen.surface(), 5, 10), filled_picture(0));
    EXPECT_EQ(screen.cursor_row(), 5);
    EXPECT_EQ(screen.cursor_column(), 10);
    EXPECT_EQ(host.reports().size(), 1u);
}

// set_cursor(31, 1) fails. After a Yes the run goes on with the cursor still at (5, 10), so the Y
// is printed there in the default color 15.
TEST_F(Screen, YesContinuesWithTheNextStepWhereTheCursorWas) {
    host.add_answer(true);
    bool next_step_ran = false;
    EXPECT_EQ(run([&] {
                  screen.set_cursor(5, 10);
                  screen.set_cursor(31, 1);
                  next_step_ran = true;
                  screen.print_text("Y");
              }),
              RunEnd::returned);
    EXPECT_TRUE(next_step_ran);
    EXPECT_TRUE(host.reports()[0].answered_yes);
    EXPECT_EQ(cell_picture(screen.surface(), 5, 10), glyph_picture('Y', 15));
}

// Row 0 is refused. After a No the run ends with program_ended, and the line after the failed call
// never runs.
TEST_F(Screen, NoEndsTheRunAtTheFailedStep) {
    host.add_answer(false);
    bool next_step_ran = false;
    EXPECT_EQ(run([&] {
                  screen.set_cursor(0, 1);
                  next_step_ran = true;
              }),
              RunEnd::program_ended);
    EXPECT_FALSE(next_step_ran);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_FALSE(host.reports()[0].answered_yes);
}

// The overflow raised second is dropped; end_step reports only the first failure, code 9.
TEST_F(Screen, FirstFailureOfAStepIsTheOneReported) {
    run([&] {
        screen.raise_failure(subscript_out_of_range, SourceLine::current());
        screen.raise_failure(overflow, SourceLine::current());
        screen.end_step();
    });
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].failure.code, 9);
}

TEST(StepNumber, IsTheLineOfTheFailedStep) {
    const auto where = SourceLine::current();
    EXPECT_EQ(ScreenServices::step_number(where), static_cast<int>(where.line()));
}

// --- Exit and pause -----------------------------------------------------------------

TEST_F(Screen, ExitRequestEndsTheRunAtTheEndOfTheCurrentStep) {
    // The print after the request still completes, and the run ends at the end of that step,
    // before the next line.
    bool next_step_ran = false;
    EXPECT_EQ(run([&] {
                  screen.request_exit();
                  screen.print_text("Z");
                  next_step_ran = true;
              }),
              RunEnd::program_ended);
    EXPECT_EQ(cell_picture(screen.surface(), 1, 1), glyph_picture('Z', 15))
        << "the step itself completes";
    EXPECT_FALSE(next_step_ran);
}

// Held by Pause at the end of a step, the Right arrow lets the program run to its next timed
// wait and holds it there; that hold stands for the wait, so the key that resumes goes on
// at once, and the wait after it lasts its whole time. Neither key is queued.
TEST_F(Screen, TheRightArrowRunsAHeldProgramToItsNextWaitAndHoldsItThere) {
    // Traced: the pause holds set_color until the Right arrow at 400 ms, and stepping is true
    // there. The five-second wait is then held until "r" at 10000 ms, and the one-second wait that
    // follows runs whole, ending at 11000 ms.
    host.add_key(key_from_named(NamedKey::right), 400);
    host.add_key(KeyEntry{'r', 0}, 10000);
    std::int64_t before_wait_ms = -1;
    std::int64_t after_wait_ms = -1;
    bool stepping_before_wait = false;
    std::string queued;
    EXPECT_EQ(run([&] {
                  screen.request_pause();
                  screen.set_color(2);  // held here until the Right arrow
                  stepping_before_wait = screen.stepping();
                  screen.print_text("A");
                  before_wait_ms = host.virtual_ms();
                  screen.wait_seconds(5);  // held here instead, until "r"
                  after_wait_ms = host.virtual_ms();
                  screen.wait_seconds(1);
                  queued = screen.poll_key();
              }),
              RunEnd::returned);
    EXPECT_TRUE(stepping_before_wait);
    EXPECT_EQ(before_wait_ms, 400);
    EXPECT_EQ(after_wait_ms, 10000) << "the hold took the place of the 5-second wait";
    EXPECT_EQ(host.virtual_ms(), 11000) << "the wait after the hold is whole";
    EXPECT_EQ(queued, "");
    EXPECT_FALSE(screen.paused());
    EXPECT_FALSE(screen.stepping());
}

TEST_F(Screen, WithoutAHoldTheRightArrowIsQueuedAndWaitsAreWhole) {
    // With no pause, the Right arrow is queued as an ordinary key, NUL plus its scan code, and the
    // wait is not cut short.
    host.add_key(key_from_named(NamedKey::right), 100);
    std::string queued;
    EXPECT_EQ(run([&] {
                  screen.wait_seconds(2);
                  queued = screen.poll_key();
              }),
              RunEnd::returned);
    EXPECT_EQ(host.virtual_ms(), 2000);
    EXPECT_EQ(queued, std::string("\0M", 2));
}

// Outside a run, the first key after the pause is taken as the resume and is not queued, so only
// "s" comes back.
TEST_F(Screen, KeysAreQueuedAgainAfterAPause) {
    screen.request_pause();
    screen.key_pressed(KeyEntry{'r', 0});
    screen.key_pressed(KeyEntry{'s', 0});
    std::string key;
    host.run(screen, [&] { key = screen.poll_key(); });
    EXPECT_EQ(key, "s");
}

}  // namespace
}  // namespace lapscheme::testing

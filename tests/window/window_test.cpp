// The real program in a real X window (Xvfb, no window manager), driven by key presses,
// clicks and the close message a window manager sends. Each test has a display of its own.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "screen/host/failure_dialog.h"
#include "screen/surface/surface.h"
#include "tests/window/real_window.h"
#include "tests/window/x_display.h"

namespace lapscheme::window_testing {
namespace {

TEST(NoDisplay, ProgramEndsAtOnceWithAOneLineMessage) {
    // DISPLAY unset, and DISPLAY naming a display where no X server runs.
    for (const std::string display : {"", ":65531"}) {
        Process program(LAPSCHEME_PROGRAM, display);
        const auto code = program.wait_exit();
        ASSERT_TRUE(code.has_value()) << "lapscheme still runs with DISPLAY=" << display;
        EXPECT_NE(*code, 0) << "DISPLAY=" << display;
        const std::string message = program.error_output();
        EXPECT_TRUE(message.starts_with("lapscheme: ")) << "message: " << message;
        EXPECT_NE(message.find("display"), std::string::npos) << "message: " << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "message: " << message;
    }
}

TEST_F(RealWindow, OpensAt640By480WithTheSchemeCaptionAtTheOrigin) {
    const auto start = program_->started();
    const auto main = wait_for_main_window();
    ASSERT_TRUE(main && main->caption == scheme_caption && main->width == 640 &&
                main->height == 480)
        << "main window: " << describe(x_->find_window([](const WindowInfo&) { return true; }));
    EXPECT_EQ(main->x, 0);
    EXPECT_EQ(main->y, 0);
    std::string seen;
    ASSERT_TRUE(wait_for_text(
        2, 8, " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) ", 14, seen))
        << "speed hint on row 2 reads \"" << seen << "\"";
    std::cout << "[ figure   ] start to header shown: "
              << std::chrono::duration<double, std::milli>(Clock::now() - start).count() << " ms\n";
}

// A task bar or an iconified window names the program, whatever screen its caption names;
// a window manager reads the older property or the newer one in UTF-8.
TEST_F(RealWindow, IconNameIsLapschemeInBothPropertiesWhileTheCaptionNamesTheScreen) {
    const auto main = wait_for_main_window();
    ASSERT_TRUE(main) << "no main window";
    EXPECT_EQ(main->caption, scheme_caption);
    const auto icon_name = x_->text_property(main_, "WM_ICON_NAME");
    ASSERT_TRUE(icon_name) << "no WM_ICON_NAME";
    EXPECT_EQ(icon_name->type, "STRING");
    EXPECT_EQ(icon_name->text, "lapscheme");
    const auto net_icon_name = x_->text_property(main_, "_NET_WM_ICON_NAME");
    ASSERT_TRUE(net_icon_name) << "no _NET_WM_ICON_NAME";
    EXPECT_EQ(net_icon_name->type, "UTF8_STRING");
    EXPECT_EQ(net_icon_name->text, "lapscheme");
}

TEST_F(RealWindow, SecondKeyAfterTheDrawingEndsTheRunWithExitCode0) {
    ASSERT_TRUE(draw_the_whole_scheme("36", "4"));
    type_into_main("x");
    std::string seen;
    ASSERT_TRUE(wait_for_text(30, 1, "Press any key to continue", 11, seen))
        << "row 30 reads \"" << seen << "\"";
    type_into_main("y");
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "lapscheme did not end at the key after its prompt";
    EXPECT_EQ(*code, 0);
}

TEST_F(RealWindow, FinishedSchemeIsPixelForPixelThePictureOfLapschemeRender) {
    ASSERT_TRUE(draw_the_whole_scheme("36", "4"));
    expect_picture_of_render("36", "4");
}

// Only the rows each element changes are uploaded and shown; a resize and an expose in the
// middle of the drawing show the whole window again, and the rows drawn after them still
// complete the same picture.
TEST_F(RealWindow, SchemeDrawnThroughAResizeAndAnExposeIsPixelForPixelThePictureOfRender) {
    ASSERT_TRUE(start_phase_paths_quickly("36", "4"));
    // 800 by 600 keeps the screen's aspect, so the size rules leave it as it is; the frame
    // is scaled to fill it.
    x_->resize(main_, 800, 600);
    std::optional<WindowInfo> main;
    ASSERT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        return screen && screen->width == 800 && screen->height == 600;
    })) << "window after the drag: "
        << describe(x_->window_info(main_));
    x_->resize(main_, 640, 480);
    ASSERT_TRUE(wait_until([&] {
        main = x_->window_info(main_);
        return main && main->width == 640 && main->height == 480;
    })) << "window after the drag back: "
        << describe(main);

    // A color outside the palette: any of it left shows a part the program did not redraw.
    constexpr std::uint32_t cover_color = 0x123456;
    x_->cover_and_uncover(main_, cover_color);
    std::size_t left_over = 0;
    EXPECT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        if (!screen) return false;
        left_over = std::size_t(std::count(screen->rgb.begin(), screen->rgb.end(), cover_color));
        return left_over == 0;
    })) << left_over
        << " pixels still show the window that covered the program";

    type_into_main("++++++++++");
    ASSERT_TRUE(wait_for_hint_erased()) << "window: " << describe(x_->window_info(main_));
    expect_picture_of_render("36", "4");
}

// Opened at a pause: the waits before it are skipped and the window holds, as Pause holds it,
// the screen that lapscheme-render saves for that pause; a key goes on from there to the
// finished scheme. Pause 57 lies in the slot tables, 120 is the 15th of the 29 path steps of
// 36 slots and 4 poles.
class OpenedAtPause : public RealWindow, public ::testing::WithParamInterface<int> {};

TEST_P(OpenedAtPause, HoldsTheRenderedScreenOfThatPauseAndAKeyGoesOn) {
    const int pause = GetParam();
    start_program({"--slots", "36", "--poles", "4", "--at-pause", std::to_string(pause)});
    ASSERT_TRUE(wait_for_main_window());
    // A file of its own for each pause: the cases run side by side.
    const auto rendered = rendered_at_pause("36", "4", pause);
    ASSERT_TRUE(rendered) << "no picture of pause " << pause;
    std::string difference;
    const auto shows_render = [&] {
        const auto screen = main_screen();
        if (!screen) return false;
        difference = describe_difference(*rendered, *screen);
        return difference.empty();
    };
    ASSERT_TRUE(wait_until(shows_render))
        << "window against the render at the pause: " << difference;
    // Held: three path steps of one second would have drawn on by now.
    std::this_thread::sleep_for(Millis(3000));
    EXPECT_TRUE(shows_render()) << "the window went on after the pause: " << difference;

    // The first key only resumes: the drawing goes on from the held screen.
    type_into_main(" ");
    ASSERT_TRUE(wait_until([&] { return !shows_render(); }))
        << "the window stayed on the pause after a key";
    // In the phase paths, "+" speeds up the remaining steps to the finished scheme (in the
    // tables the paths would start again at one element a second).
    if (pause < 100) return;
    type_into_main("++++++++++");
    ASSERT_TRUE(wait_for_hint_erased());
    expect_picture_of_render("36", "4");
}

INSTANTIATE_TEST_SUITE_P(Pauses, OpenedAtPause, ::testing::Values(57, 120));

// Held at a pause, the Right arrow draws the next element and holds the window again at the
// pause after it: the window shows the render tool's picture of that pause, and stays on it.
// Any other key then resumes as before.
TEST_F(RealWindow, RightArrowAtAPauseGoesOnOneElementAndHoldsThere) {
    constexpr int pause = 118;
    start_program({"--slots", "36", "--poles", "4", "--at-pause", std::to_string(pause)});
    ASSERT_TRUE(wait_for_main_window());
    std::string difference;
    for (const int held_at : {pause, pause + 1, pause + 2}) {
        const auto rendered = rendered_at_pause("36", "4", held_at);
        ASSERT_TRUE(rendered);
        if (held_at > pause) {
            x_->focus(main_);
            x_->press(XK_Right);
        }
        ASSERT_TRUE(wait_for_picture(*rendered, difference))
            << "window against the render at pause " << held_at << ": " << difference;
        // Held: two path steps of one second would have drawn on by now.
        std::this_thread::sleep_for(Millis(2500));
        ASSERT_TRUE(wait_for_picture(*rendered, difference, Millis(0)))
            << "the window went on after pause " << held_at << ": " << difference;
    }
    // A key other than the Right arrow resumes; the "+" after it speed up the rest.
    type_into_main(" ");
    std::this_thread::sleep_for(Millis(300));
    type_into_main("++++++++++");
    ASSERT_TRUE(wait_for_hint_erased());
    expect_picture_of_render("36", "4");
}

// The same from Pause pressed during the drawing: held at the end of the pause under way,
// the Right arrow shows exactly one element more and holds at the next pause.
TEST_F(RealWindow, PauseThenRightArrowShowsExactlyOneElementMoreAndHolds) {
    constexpr int opened_at = 110;
    start_program({"--slots", "36", "--poles", "4", "--at-pause", std::to_string(opened_at)});
    ASSERT_TRUE(wait_for_main_window());
    // Candidates for the pause at which Pause will hold: the path steps just after the one
    // the run resumes from, one a second.
    std::vector<RgbPicture> candidates;
    for (int pause = opened_at; pause <= opened_at + 5; ++pause) {
        auto rendered = rendered_at_pause("36", "4", pause);
        ASSERT_TRUE(rendered);
        candidates.push_back(std::move(*rendered));
    }
    std::string difference;
    ASSERT_TRUE(wait_for_picture(candidates[0], difference)) << difference;
    type_into_main(" ");
    // The element after the held pause shows at once; Pause comes within the next wait.
    ASSERT_EQ(element_times(1, Millis(5000)).size(), 1u) << "the run did not resume";
    x_->focus(main_);
    x_->press(XK_Pause);
    // The wait under way ends within a second, and the hold begins there.
    std::this_thread::sleep_for(Millis(1500));
    const auto held = main_screen();
    ASSERT_TRUE(held);
    std::size_t held_at = candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (describe_difference(candidates[i], *held).empty()) held_at = i;
    }
    ASSERT_LT(held_at, candidates.size() - 1)
        << "Pause held no pause between " << opened_at << " and " << opened_at + 4;
    std::this_thread::sleep_for(Millis(2000));
    ASSERT_TRUE(wait_for_picture(candidates[held_at], difference, Millis(0)))
        << "Pause did not hold the window: " << difference;

    x_->press(XK_Right);
    ASSERT_TRUE(wait_for_picture(candidates[held_at + 1], difference))
        << "after the Right arrow, against the render at pause " << opened_at + held_at + 1 << ": "
        << difference;
    std::this_thread::sleep_for(Millis(2500));
    EXPECT_TRUE(wait_for_picture(candidates[held_at + 1], difference, Millis(0)))
        << "the window went on after one element: " << difference;
}

TEST_F(RealWindow, SlotsAndPolesOptionsAreTypedAtTheTwoPromptsEvenBeyondFifteenKeys) {
    // Sixteen refused letters and the digits: more keys than the queue holds at once.
    start_program({"--slots", "abcdefghijklmnop36", "--poles", "4"});
    ASSERT_TRUE(wait_for_main_window());
    std::string seen;
    EXPECT_TRUE(wait_for_text(3, 7, " Z=36", 14, seen)) << "row 3 reads \"" << seen << "\"";
    EXPECT_TRUE(wait_for_text(3, 22, " p'=4", 14, seen)) << "row 3 reads \"" << seen << "\"";
    // The drawing has begun: the first slot number of the plain table.
    EXPECT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        return screen && screen_shows_anywhere(*screen, " 1", 15);
    }));
    // Each refused letter is named on standard error, in the order typed, as it is refused.
    std::string named;
    for (const char letter : std::string_view("abcdefghijklmnop")) {
        named += std::string("lapscheme: '") + letter + "' was refused at Z=\n";
    }
    EXPECT_EQ(program_->error_output(), named);
}

TEST_F(RealWindow, PitchThePairDoesNotAllowDrawsTheFullPitchAndSaysWhyOnce) {
    start_program({"--slots", "36", "--poles", "4", "--pitch", "10"});
    ASSERT_TRUE(wait_for_main_window());
    const std::string refusal =
        "lapscheme: --pitch 10 is not a coil pitch for 36 slots and 4 poles: choose 7, 8 or 9\n";
    EXPECT_TRUE(wait_until([&] { return program_->error_output() == refusal; }))
        << program_->error_output();
    // The full pitch: the caption the header set stays.
    EXPECT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        return screen && screen_shows_anywhere(*screen, " 1", 15);
    }));
    EXPECT_EQ(program_->error_output(), refusal);
}

// Standard error in the command line's words, and the caption in the page's (the sentence its
// status line says), which a window started from the desktop shows where standard error is
// never seen.
TEST_F(RealWindow, PairThatIsNoBalancedWindingIsNamedInTheCaptionAndOnStandardErrorOnce) {
    start_program({"--slots", "30", "--poles", "4"});
    const std::string reason =
        "30 slots and 4 poles give no balanced three-phase integral-slot winding: the slots per "
        "pole per phase, 30 / (3 * 4) = 2.5, are not a whole number";
    std::optional<WindowInfo> main;
    EXPECT_TRUE(wait_until([&] {
        main = find_program_window([](const WindowInfo& w) { return !is_failure_report(w); });
        return main && main->caption == reason;
    })) << describe(main);
    if (main) main_ = main->id;
    const std::string said = "lapscheme: " + reason + "\n";
    EXPECT_TRUE(wait_until([&] { return program_->error_output() == said; }))
        << program_->error_output();
    EXPECT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        return screen && screen_shows_anywhere(*screen, " 1", 15);
    }));
    EXPECT_EQ(program_->error_output(), said);
}

// Typed at the prompts: the caption is the program's own until the pair is accepted, then
// says what is wrong with it for as long as it is on screen.
TEST_F(RealWindow, PairTypedThatIsNoBalancedWindingTurnsTheCaptionIntoItsNote) {
    ASSERT_TRUE(wait_for_slot_prompt());
    type_into_main("36\r3\r");
    const std::string caption =
        "36 slots and 3 poles give no balanced three-phase integral-slot winding: the number of "
        "poles is not a positive even number";
    std::optional<WindowInfo> main;
    const auto caption_is = [&](const std::string& wanted) {
        return wait_until([&] {
            main = find_program_window([&](const WindowInfo& w) { return w.id == main_; });
            return main && main->caption == wanted;
        });
    };
    EXPECT_TRUE(caption_is(caption)) << describe(main);
    // Still so once the drawing is well under way.
    EXPECT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        return screen && screen_shows_anywhere(*screen, " 1", 15);
    }));
    EXPECT_TRUE(caption_is(caption)) << describe(main);
}

TEST_F(RealWindow, FailureReportHasItsOwnWindowAndYesContinuesAndNoEnds) {
    ASSERT_TRUE(wait_for_slot_prompt());
    // 15 pole columns of 5 text columns each run off the 80-column grid.
    type_into_main("135\r15\r++++++++++++");
    const auto report = wait_for_failure_report();
    ASSERT_TRUE(report) << "no failure report window appeared";
    EXPECT_EQ(report->caption, "Unhandled Error #5");

    // The report's text, read back from its window once drawn.
    const std::uint32_t black = palette_rgb[0];
    const std::uint32_t grey = palette_rgb[7];
    std::string line_label, message, question;
    const bool drawn = wait_until([&] {
        const auto picture = x_->screenshot(report->id);
        if (!picture) return false;
        line_label =
            text_in_picture(*picture, dialog_text_left_px, dialog_text_top_px, 10, black, grey);
        message = text_in_picture(*picture, dialog_text_left_px, dialog_text_top_px + cell_height,
                                  21, black, grey);
        question = text_in_picture(*picture, dialog_text_left_px,
                                   dialog_text_top_px + 2 * cell_height, 9, black, grey);
        return question == "Continue?";
    });
    EXPECT_TRUE(drawn) << "the failure report never showed \"Continue?\"; it reads \"" << question
                       << "\"";
    // "Line:" and the number of the failed step.
    EXPECT_TRUE(std::regex_match(line_label, std::regex("Line:[0-9]+ *"))) << line_label;
    EXPECT_EQ(message, "Illegal function call");

    x_->focus(report->id);
    x_->type("y");
    ASSERT_TRUE(wait_until_gone(report->id)) << "Y did not close the failure report";
    // Going on, the program meets the next cell outside the grid and asks again.
    const auto next = wait_for_failure_report(report->id);
    ASSERT_TRUE(next) << "the program did not go on after Yes";
    EXPECT_TRUE(program_->wait_exit(Millis(0)) == std::nullopt);
    x_->focus(next->id);
    x_->type("n");
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "N in the failure report did not end the program";
    EXPECT_EQ(*code, 0);
}

TEST_F(RealWindow, FailureReportAnswersClicksOnItsButtons) {
    ASSERT_TRUE(wait_for_slot_prompt());
    type_into_main("135\r15\r++++++++++++");
    const auto report = wait_for_failure_report();
    ASSERT_TRUE(report) << "no failure report window appeared";
    const auto layout = layout_failure_dialog("Line:0\nIllegal function call\nContinue?");
    x_->click(report->id, layout.yes.x + layout.yes.width / 2,
              layout.yes.y + layout.yes.height / 2);
    ASSERT_TRUE(wait_until_gone(report->id)) << "a click on Yes did not close the report";
    const auto next = wait_for_failure_report(report->id);
    ASSERT_TRUE(next) << "the program did not go on after a click on Yes";
    x_->click(next->id, layout.no.x + layout.no.width / 2, layout.no.y + layout.no.height / 2);
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "a click on No did not end the program";
    EXPECT_EQ(*code, 0);
}

TEST_F(RealWindow, MainWindowStillFollowsItsSizeRulesWhileTheFailureReportIsOpen) {
    ASSERT_TRUE(wait_for_slot_prompt());
    type_into_main("135\r15\r++++++++++++");
    const auto report = wait_for_failure_report();
    ASSERT_TRUE(report) << "no failure report window appeared";
    x_->resize(main_, 800, 480);
    std::optional<WindowInfo> main;
    EXPECT_TRUE(wait_until([&] {
        main = x_->window_info(main_);
        return main && main->width == 800 && main->height == 599;
    })) << "main window while the report is open: "
        << describe(main);
    const auto still_open = x_->window_info(report->id);
    EXPECT_TRUE(still_open && still_open->viewable) << "the report closed by itself";
}

// Closing the main window ends the program with exit code 0 whatever it is doing: each
// case brings the program to one state and closes the window there.
struct ClosingCase;

class ClosingMainWindow : public RealWindow, public ::testing::WithParamInterface<ClosingCase> {
  public:  // the table of cases names these
    void at_number_entry() { ASSERT_TRUE(wait_for_slot_prompt()); }

    void in_a_long_pause() {
        ASSERT_TRUE(wait_for_slot_prompt());
        // Each "-" doubles the pause of the next paced step: 2, 4, 8 seconds.
        type_into_main("36\r4\r---");
        std::string seen;
        ASSERT_TRUE(wait_for_text(3, 37, " y1=", 11, seen)) << "info line reads \"" << seen << "\"";
    }

    void at_the_closing_prompt() {
        ASSERT_TRUE(draw_the_whole_scheme("36", "4"));
        type_into_main("x");
        std::string seen;
        ASSERT_TRUE(wait_for_text(30, 1, "Press any key to continue", 11, seen))
            << "row 30 reads \"" << seen << "\"";
    }

    void with_the_failure_report_open() {
        ASSERT_TRUE(wait_for_slot_prompt());
        type_into_main("135\r15\r++++++++++++");
        ASSERT_TRUE(wait_for_failure_report()) << "no failure report window appeared";
    }
};

struct ClosingCase {
    const char* name;
    const char* during;  // for the figure of the time to exit
    void (ClosingMainWindow::*reach)();
};

TEST_P(ClosingMainWindow, EndsWithExitCode0) {
    const ClosingCase& c = GetParam();
    (this->*c.reach)();
    if (HasFatalFailure()) return;
    const auto code = close_main_window(c.during);
    ASSERT_TRUE(code.has_value()) << "lapscheme did not end after the close message";
    EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, ClosingMainWindow,
    ::testing::Values(ClosingCase{"DuringNumberEntry", "during number entry",
                                  &ClosingMainWindow::at_number_entry},
                      ClosingCase{"DuringALongPause", "during a pause",
                                  &ClosingMainWindow::in_a_long_pause},
                      ClosingCase{"AtTheClosingPrompt", "at the closing prompt",
                                  &ClosingMainWindow::at_the_closing_prompt},
                      ClosingCase{"WhileTheFailureReportIsOpen", "while the failure report is open",
                                  &ClosingMainWindow::with_the_failure_report_open}),
    [](const ::testing::TestParamInfo<ClosingCase>& case_info) {
        return std::string(case_info.param.name);
    });

TEST_F(RealWindow, ClosingTheFailureReportAnswersNo) {
    ASSERT_TRUE(wait_for_slot_prompt());
    type_into_main("135\r15\r++++++++++++");
    const auto report = wait_for_failure_report();
    ASSERT_TRUE(report) << "no failure report window appeared";
    x_->request_close(report->id);
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "closing the failure report did not end the program";
    EXPECT_EQ(*code, 0);
}

TEST_F(RealWindow, WindowDraggedTo800WideKeepsItsAspectAndIsSmoothed) {
    ASSERT_TRUE(wait_for_slot_prompt());
    x_->resize(main_, 800, 480);
    std::optional<WindowInfo> main;
    ASSERT_TRUE(wait_until([&] {
        main = x_->window_info(main_);
        return main && main->width == 800 && main->height == 599;
    })) << "window after the drag: "
        << describe(main);

    // Linear filtering blends neighbouring pixels into colors outside the palette.
    const std::set<std::uint32_t> palette(palette_rgb.begin(), palette_rgb.end());
    std::size_t blended = 0;
    ASSERT_TRUE(wait_until([&] {
        const auto screen = main_screen();
        if (!screen || screen->width != 800) return false;
        blended = 0;
        for (const std::uint32_t pixel : screen->rgb) blended += palette.count(pixel) == 0;
        return blended > 0;
    })) << "no blended pixels in the stretched screen";

    // Back at 640 by 480 the screen is shown pixel for pixel again.
    x_->resize(main_, 640, 480);
    std::string seen;
    ASSERT_TRUE(wait_for_text(3, 7, " Z=", 14, seen))
        << "at 640x480 row 3 reads \"" << seen << "\"";
    main = x_->window_info(main_);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->width, 640);
    EXPECT_EQ(main->height, 480);
}

TEST_F(RealWindow, CtrlBreakEndsTheProgramWithExitCode0) {
    ASSERT_TRUE(wait_for_slot_prompt());
    x_->focus(main_);
    x_->press(XK_Pause, {XK_Control_L});
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "Ctrl+Break did not end the program";
    EXPECT_EQ(*code, 0);
}

TEST_F(RealWindow, KeyAfterPauseOnlyResumesAndIsNotTyped) {
    ASSERT_TRUE(wait_for_slot_prompt());
    x_->focus(main_);
    x_->press(XK_Pause);
    // Pause and the keys after it reach the program on two X connections; give the first a
    // head start, as any typist does.
    std::this_thread::sleep_for(Millis(300));
    type_into_main("936\r4\r");
    std::string seen;
    ASSERT_TRUE(wait_for_text(3, 37, " y1=", 11, seen)) << "info line reads \"" << seen << "\"";
    const auto screen = main_screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(read_screen_text(*screen, 3, 10, 3, 14), "36 ")
        << "the key that ended the pause was typed into the entry";
}

// With 36 slots and 4 poles the phase paths make 29 paced steps, each waiting 1 second
// unless a key changes the pause. Sixteen keys typed into one pause at the start of U's path
// fill the queue, and the fifteen that fit are taken by the next fifteen steps: six "+" and
// seven "-" bring the pause down and back up to 2 seconds in about 5 seconds, a letter
// changes nothing, and the fifteenth, "+", leaves a pause of 1 second. Had the fifteenth been
// lost the pause would stay at 2 seconds; had the sixteenth, another "+", been kept it would
// drop to half a second. The keys are taken long before the drawing ends, so none of them
// meets the wait after the drawing (which would not take it anyway).
const std::string sixteen_keys = "++++++-------x++";
// The fifteen kept keys are spent about 8 seconds after they were typed.
constexpr Millis until_kept_keys_spent{9000};
constexpr std::string_view closing_prompt = "Press any key to continue";

TEST_F(RealWindow, FifteenKeysTypedIntoOnePauseAreKeptAndTheSixteenthIsLost) {
    ASSERT_TRUE(start_phase_paths_quickly("36", "4"));
    // Right after an element shows, its pause of 1 second begins: the keys arrive within it.
    ASSERT_EQ(element_times(1, Millis(5000)).size(), 1u) << "the phase paths stood still";
    type_into_main(sixteen_keys);
    std::this_thread::sleep_for(until_kept_keys_spent);
    const auto shown = element_times(4, Millis(15000));
    ASSERT_EQ(shown.size(), 4u) << "fewer than four elements showed after the keys were spent";
    // The shortest pause between elements: a step that shows nothing new can only lengthen
    // the time between two changes, never shorten it.
    auto shortest = shown[1] - shown[0];
    for (std::size_t i = 2; i < shown.size(); ++i)
        shortest = std::min(shortest, shown[i] - shown[i - 1]);
    const double shortest_ms = std::chrono::duration<double, std::milli>(shortest).count();
    std::cout << "[ figure   ] pace after the sixteen keys: " << shortest_ms << " ms\n";
    EXPECT_GT(shortest_ms, 750) << "the pause dropped to half a second: the sixteenth key, typed "
                                   "into the full queue, was kept";
    EXPECT_LT(shortest_ms, 1500) << "the pause stayed at 2 seconds: the fifteenth key was lost";

    ASSERT_TRUE(wait_for_hint_erased());
    type_into_main("x");
    std::string seen;
    ASSERT_TRUE(wait_for_text(30, 1, closing_prompt, 11, seen))
        << "after a key, row 30 reads \"" << seen << "\"";
    type_into_main("y");
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "lapscheme did not end at the key after its prompt";
    EXPECT_EQ(*code, 0);
}

TEST_F(RealWindow, PlusHeldThroughTheEndOfTheDrawingLeavesTheFinishedSchemeOnScreen) {
    ASSERT_TRUE(start_phase_paths_quickly("6", "2"));
    // A held "+" repeats every 100 ms: the first presses hurry the last elements, the rest
    // are still queued when the drawing ends or come after it; then "-" as well.
    for (const char key : std::string(20, '+') + "+-+-+-+-+-") {
        type_into_main(std::string(1, key));
        std::this_thread::sleep_for(Millis(100));
    }
    ASSERT_TRUE(wait_for_hint_erased())
        << (program_->wait_exit(Millis(0)) ? "the program ended: the speed keys answered the "
                                             "wait after the drawing and the closing prompt"
                                           : "");
    // Before, the queued "+" answered the wait and the next one the closing prompt: the
    // window closed about 2 seconds after the first "+".
    EXPECT_FALSE(program_->wait_exit(Millis(2500)).has_value()) << "the speed keys ended the run";
    const auto screen = main_screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(read_screen_text(*screen, 30, 1, int(closing_prompt.size()), 11),
              std::string(closing_prompt.size(), ' '))
        << "the speed keys brought up the closing prompt";
    expect_picture_of_render("6", "2");

    // Any other key still goes on, and a speed key still does not end the run.
    type_into_main("x");
    std::string seen;
    ASSERT_TRUE(wait_for_text(30, 1, closing_prompt, 11, seen))
        << "after a key, row 30 reads \"" << seen << "\"";
    type_into_main("+-");
    EXPECT_FALSE(program_->wait_exit(Millis(1500)).has_value())
        << "a speed key answered the closing prompt";
    type_into_main("y");
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "lapscheme did not end at the key after its prompt";
    EXPECT_EQ(*code, 0);
}

// When its X server goes away the program's session is gone: whatever it is doing, it ends
// within seconds, with exit code 1 and one line naming the display, and never aborts. A
// SIGTERM at about the same moment, before or after, ends it too: by the signal (exit code
// 0, nothing on standard error) or by the lost connection. Each case brings the program to
// one state and ends the server there.
enum class StopSignal { none, before_the_server_ends, after_the_server_ends };

struct DisplayLostCase;

class DisplayLost : public RealWindow, public ::testing::WithParamInterface<DisplayLostCase> {
  public:  // the table of cases names these
    void at_number_entry() { ASSERT_TRUE(wait_for_slot_prompt()); }

    void during_the_drawing() { ASSERT_TRUE(start_phase_paths_quickly("36", "4")); }

    void held_by_pause() {
        ASSERT_TRUE(start_phase_paths_quickly("36", "4"));
        x_->focus(main_);
        x_->press(XK_Pause);
        // The element under way may still show; after that, unheld, one shows every second.
        std::this_thread::sleep_for(Millis(1500));
        ASSERT_TRUE(element_times(1, Millis(2500)).empty()) << "Pause did not hold the drawing";
    }

    void with_the_failure_report_open() {
        ASSERT_TRUE(wait_for_slot_prompt());
        type_into_main("135\r15\r++++++++++++");
        ASSERT_TRUE(wait_for_failure_report()) << "no failure report window appeared";
        said_before_end =
            "lapscheme: 135 slots and 15 poles give no balanced three-phase integral-slot "
            "winding: the number of poles is not a positive even number\n";
    }

  protected:
    // What the run said on standard error before its end: the line naming a pair that is
    // no balanced winding.
    std::string said_before_end;

    // The test's own connection goes first: Xlib would end the test with the server.
    void end_server(int signal) {
        x_.reset();
        xvfb_->end(signal);
    }

    void stop_program() { kill(program_->pid(), SIGTERM); }
};

struct DisplayLostCase {
    const char* name;
    void (DisplayLost::*reach)();
    int server_signal;  // SIGKILL: the server crashes; SIGTERM: it shuts down
    StopSignal stop;
};

void PrintTo(const DisplayLostCase& c, std::ostream* out) { *out << c.name; }

// A hang check: the program ends well under a second after its server or a signal.
constexpr Millis ends_within{10000};

TEST_P(DisplayLost, ProgramEndsWithinSecondsAndNeverAborts) {
    const DisplayLostCase& c = GetParam();
    (this->*c.reach)();
    if (HasFatalFailure()) return;
    const std::string said_when_lost = said_before_end +
                                       "lapscheme: lost the connection to display " +
                                       xvfb_->display() + " (the X server ended or closed it)\n";
    if (c.stop == StopSignal::before_the_server_ends) stop_program();
    end_server(c.server_signal);
    if (c.stop == StopSignal::after_the_server_ends) stop_program();
    const auto code = program_->wait_exit(ends_within);
    ASSERT_TRUE(code.has_value()) << "lapscheme still runs " << ends_within.count()
                                  << " ms after its X server ended";
    const std::string message = program_->error_output();
    if (c.stop == StopSignal::none) {
        EXPECT_EQ(*code, 1);
        EXPECT_EQ(message, said_when_lost);
    } else {
        EXPECT_TRUE((*code == 0 && message == said_before_end) ||
                    (*code == 1 && message == said_when_lost))
            << "exit code " << *code << ", standard error:\n"
            << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ServerEnds, DisplayLost,
    ::testing::Values(
        DisplayLostCase{"AtNumberEntry", &DisplayLost::at_number_entry, SIGKILL, StopSignal::none},
        DisplayLostCase{"AtNumberEntryByShutdown", &DisplayLost::at_number_entry, SIGTERM,
                        StopSignal::none},
        DisplayLostCase{"DuringTheDrawing", &DisplayLost::during_the_drawing, SIGKILL,
                        StopSignal::none},
        DisplayLostCase{"HeldByPause", &DisplayLost::held_by_pause, SIGKILL, StopSignal::none},
        DisplayLostCase{"WhileTheFailureReportIsOpen", &DisplayLost::with_the_failure_report_open,
                        SIGKILL, StopSignal::none},
        DisplayLostCase{"AtNumberEntryJustAfterSigterm", &DisplayLost::at_number_entry, SIGKILL,
                        StopSignal::before_the_server_ends},
        DisplayLostCase{"DuringTheDrawingJustBeforeSigterm", &DisplayLost::during_the_drawing,
                        SIGKILL, StopSignal::after_the_server_ends},
        DisplayLostCase{"HeldByPauseJustAfterSigterm", &DisplayLost::held_by_pause, SIGKILL,
                        StopSignal::before_the_server_ends},
        DisplayLostCase{"WhileTheFailureReportIsOpenJustBeforeSigterm",
                        &DisplayLost::with_the_failure_report_open, SIGKILL,
                        StopSignal::after_the_server_ends}),
    [](const ::testing::TestParamInfo<DisplayLostCase>& case_info) {
        return std::string(case_info.param.name);
    });

// SIGTERM ends the program with exit code 0 at any moment, also while its window is still
// being set up: a few rounds, each signalling as soon as the window appears.
TEST(Sigterm, AsTheWindowAppearsEndsTheProgramWithExitCode0) {
    for (int round = 0; round < 5; ++round) {
        const Xvfb xvfb;
        std::optional<int> code;
        std::string message;
        {
            XClient x(xvfb.display());
            Process program(LAPSCHEME_PROGRAM, xvfb.display());
            ASSERT_TRUE(wait_until([&] { return !x.top_level_windows().empty(); }))
                << "no window appeared";
            kill(program.pid(), SIGTERM);
            code = program.wait_exit(ends_within);
            message = program.error_output();
        }
        ASSERT_TRUE(code.has_value()) << "lapscheme still runs after SIGTERM, round " << round;
        EXPECT_EQ(*code, 0) << "round " << round << ", standard error:\n" << message;
        EXPECT_EQ(message, "") << "round " << round;
    }
}

}  // namespace
}  // namespace lapscheme::window_testing

// The real-window tests' fixture.
#include "tests/window/real_window.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "screen/surface/surface.h"

namespace lapscheme::window_testing {

namespace {

// Any window whose caption begins with this counts as a failure report, whatever number follows.
constexpr std::string_view failure_caption_prefix = "Unhandled Error #";

}  // namespace

bool is_failure_report(const WindowInfo& window) {
    return window.caption.starts_with(failure_caption_prefix);
}

bool screen_shows_anywhere(const Image& screen, std::string_view text, int color) {
    // Tries each row from 1 to text_rows and each start column from which the whole text still
    // fits by text_columns. A 2-character text can start at most at text_columns - 1. It stops at
    // the first match.
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column + int(text.size()) - 1 <= text_columns; ++column) {
            if (read_screen_text(screen, row, column, int(text.size()), color) == text) {
                return true;
            }
        }
    }
    return false;
}

void RealWindow::SetUp() {
    // The display comes first because openbox, the client and the program all connect to it. With
    // a window manager the program is left unstarted here.
    xvfb_ = std::make_unique<Xvfb>(setup_.screen_width, setup_.screen_height);
    if (setup_.window_manager) openbox_ = std::make_unique<Openbox>(xvfb_->display());
    x_ = std::make_unique<XClient>(xvfb_->display());
    if (!setup_.window_manager) start_program();
}

void RealWindow::TearDown() {
    // The program's standard error is printed only when the test failed and a program was started.
    if (HasFailure() && program_) {
        std::cerr << "lapscheme's standard error:\n" << program_->error_output();
    }
    // Teardown runs in the reverse of setup, so the display is the last to go after everything
    // that uses it.
    program_.reset();
    x_.reset();
    openbox_.reset();
    xvfb_.reset();
}

void RealWindow::start_program(const std::vector<std::string>& args) {
    program_ = std::make_unique<Process>(LAPSCHEME_PROGRAM, xvfb_->display(), args);
}

std::optional<WindowInfo> RealWindow::find_program_window(
    const std::function<bool(const WindowInfo&)>& pick) {
    // With a window manager the search goes through find_managed_window; otherwise it uses
    // find_window.
    return setup_.window_manager ? x_->find_managed_window(pick) : x_->find_window(pick);
}

std::optional<WindowInfo> RealWindow::wait_for_main_window() {
    std::optional<WindowInfo> main;
    // Polls until a window that is not a failure report has the scheme caption and the full screen
    // size. If the wait runs out, the last candidate is still returned.
    wait_until([&] {
        main = find_program_window([](const WindowInfo& w) { return !is_failure_report(w); });
        return main && main->caption == scheme_caption && main->width == screen_width &&
               main->height == screen_height;
    });
    // main_ is set only when a window was found; screenshots and typing afterwards aim at it.
    if (main) main_ = main->id;
    return main;
}

bool RealWindow::wait_for_text(int row, int column, std::string_view text, int color,
                               std::string& seen) {
    // Each poll takes a fresh screenshot, and a missing one counts as not yet. seen keeps the last
    // text actually read, for the failure message.
    return wait_until([&] {
        const auto screen = main_screen();
        if (!screen) return false;
        seen = read_screen_text(*screen, row, column, int(text.size()), color);
        return seen == text;
    });
}

::testing::AssertionResult RealWindow::wait_for_slot_prompt() {
    // This covers the window-manager setup, where SetUp left the program unstarted.
    if (!program_) start_program();
    const auto main = wait_for_main_window();
    // The checks are repeated because wait_for_main_window hands back its last candidate even
    // after a timeout.
    if (!main || main->caption != scheme_caption || main->width != screen_width ||
        main->height != screen_height) {
        return ::testing::AssertionFailure() << "no main window: " << describe(main);
    }
    std::string seen;
    // The slot prompt is " Z=" at row 3, column 7, in color 14.
    if (!wait_for_text(3, 7, " Z=", 14, seen)) {
        return ::testing::AssertionFailure()
               << "row 3 never showed the prompt \" Z=\" in color 14; last seen \"" << seen << "\"";
    }
    return ::testing::AssertionSuccess();
}

void RealWindow::type_into_main(std::string_view keys) {
    x_->focus(main_);
    x_->type(keys);
}

::testing::AssertionResult RealWindow::start_phase_paths_quickly(const std::string& slots,
                                                                 const std::string& poles) {
    auto result = wait_for_slot_prompt();
    if (!result) return result;
    // Thirteen "+" bring the pause of the tables and the conductor pattern down to an
    // eighth of a millisecond.
    type_into_main(slots + "\r" + poles + "\r+++++++++++++");
    if (!wait_until([&] {
            const auto screen = main_screen();
            // The label U1 in color 15 anywhere on the screen marks the start of the phase paths.
            return screen && screen_shows_anywhere(*screen, "U1", 15);
        })) {
        return ::testing::AssertionFailure() << "the label U1 of the phase paths never showed";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealWindow::wait_for_hint_erased() {
    std::string seen;
    // Sixty-six spaces in color 11 from row 2, column 8 mean the hint has been blanked.
    if (!wait_for_text(2, 8, std::string(66, ' '), 11, seen)) {
        return ::testing::AssertionFailure()
               << "the speed hint was never erased; row 2 reads \"" << seen << "\"";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealWindow::draw_the_whole_scheme(const std::string& slots,
                                                             const std::string& poles) {
    auto result = start_phase_paths_quickly(slots, poles);
    if (!result) return result;
    // Ten more "+" shorten the paced steps of the phase paths.
    type_into_main("++++++++++");
    return wait_for_hint_erased();
}

void RealWindow::expect_picture_of_render(const std::string& slots, const std::string& poles) {
    const auto screen = main_screen();
    ASSERT_TRUE(screen);
    const std::string name = "lapscheme-" + slots + "-" + poles;
    // The file is named after the entries, so runs with other entries do not overwrite it in the
    // shared temporary directory.
    const std::string png_path = ::testing::TempDir() + name + ".png";
    const std::string command = std::string(LAPSCHEME_RENDER) + " --slots " + slots + " --poles " +
                                poles + " --out " + png_path;
    // A non-zero status from the shell command stops the test before any file is read.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto rendered = read_png(png_path);
    ASSERT_TRUE(rendered) << "cannot read " << png_path;
    const std::string difference = describe_difference(*rendered, *screen);
    // The window's screenshot is written only when the pictures differ, for comparison with the
    // PNG by hand.
    if (!difference.empty()) screen->write_ppm(::testing::TempDir() + name + "-window.ppm");
    EXPECT_EQ(difference, "") << "window against " << png_path;
    std::remove(png_path.c_str());
}

std::optional<RgbPicture> RealWindow::rendered_at_pause(const std::string& slots,
                                                        const std::string& poles, int pause) {
    const std::string png_path = ::testing::TempDir() + "lapscheme-" + slots + "-" + poles +
                                 "-pause-" + std::to_string(pause) + ".png";
    const std::string command = std::string(LAPSCHEME_RENDER) + " --slots " + slots + " --poles " +
                                poles + " --at-pause " + std::to_string(pause) + " --out " +
                                png_path;
    // Failures here go through ADD_FAILURE and an empty result, because ASSERT macros can only
    // return from void functions.
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return std::nullopt;
    }
    const auto rendered = read_png(png_path);
    // The PNG is removed right after reading, since the picture is then held in memory.
    std::remove(png_path.c_str());
    if (!rendered) {
        ADD_FAILURE() << "cannot read " << png_path;
        return std::nullopt;
    }
    return RgbPicture(*rendered);
}

bool RealWindow::wait_for_picture(const RgbPicture& expected, std::string& difference,
                                  Millis timeout) {
    return wait_until(
        [&] {
            const auto screen = main_screen();
            if (!screen) return false;
            difference = describe_difference(expected, *screen);
            return difference.empty();
        },
        timeout);
}

std::vector<Clock::time_point> RealWindow::element_times(std::size_t count, Millis timeout) {
    // A change less than 250 ms after the previous change belongs to the same element.
    constexpr Millis same_element{250};
    std::vector<Clock::time_point> shown;
    auto last_screen = main_screen();
    // last_change starts one gap in the past, so the very first change already counts as a new
    // element.
    auto last_change = Clock::now() - same_element;
    const auto end = Clock::now() + timeout;
    while (shown.size() < count && Clock::now() < end) {
        auto screen = main_screen();
        if (!screen) continue;
        // The first pass only stores a screen to compare against. Every change moves last_change,
        // counted or not. Changes at 0, 100 and 400 ms give elements at 0 and 400, and changes
        // every 100 ms count once.
        if (last_screen && screen->rgb != last_screen->rgb) {
            const auto now = Clock::now();
            if (now - last_change >= same_element) shown.push_back(now);
            last_change = now;
        }
        last_screen = std::move(screen);
    }
    return shown;
}

std::optional<WindowInfo> RealWindow::wait_for_failure_report(Window other_than) {
    std::optional<WindowInfo> report;
    wait_until([&] {
        // other_than lets a test wait for a second report while the first is still open. The
        // default 0 matches no X window.
        report = find_program_window(
            [&](const WindowInfo& w) { return is_failure_report(w) && w.id != other_than; });
        return report.has_value();
    });
    return report;
}

bool RealWindow::wait_until_gone(Window window) {
    return wait_until([&] {
        const auto info = x_->window_info(window);
        // A window that no longer exists, or is not viewable, counts as gone.
        return !info || !info->viewable;
    });
}

std::optional<int> RealWindow::close_main_window(const char* during) {
    // The clock is read before the request is sent, so the figure includes delivering the close.
    const auto asked = Clock::now();
    x_->request_close(main_);
    const auto code = program_->wait_exit();
    // Only a reported exit is timed. A process that gave no exit code returns an empty result
    // without a figure.
    if (code) {
        const auto taken = std::chrono::duration<double, std::milli>(program_->ended() - asked);
        std::cout << "[ figure   ] close " << during << " to process exit: " << taken.count()
                  << " ms\n";
        // The figure is also stored as a property in gtest's XML output.
        RecordProperty("close_to_exit_ms", std::to_string(taken.count()));
    }
    return code;
}

}  // namespace lapscheme::window_testing

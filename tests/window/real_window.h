// The fixture of every real-window test: an Xvfb display of the test's own, openbox on it
// when the test is about a window manager, the real program, and the ways a person uses and
// watches it (waiting for its prompts and text, typing, comparing the window with what
// lapscheme-render draws, closing it).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/window/x_display.h"

namespace lapscheme::window_testing {

// The failure report's window, by its caption.
bool is_failure_report(const WindowInfo& window);

// Whether text stands in some row and column of the screen in color.
bool screen_shows_anywhere(const Image& screen, std::string_view text, int color);

// The display a test runs on.
struct RealWindowSetup {
    int screen_width = 1024;
    int screen_height = 768;
    // openbox manages the display, and the program starts only when the test starts it
    // (start_program) or waits for its first prompt, so that the test can set openbox up.
    bool window_manager = false;
};

class RealWindow : public ::testing::Test {
  protected:
    RealWindow() = default;
    explicit RealWindow(const RealWindowSetup& setup) : setup_(setup) {}

    // The display, and without a window manager the program without arguments.
    void SetUp() override;
    // Shows the program's standard error after a failure.
    void TearDown() override;

    // Starts the program with args; one started before ends.
    void start_program(const std::vector<std::string>& args = {});

    // The first viewable window of the program's own (not a manager's frame) for which
    // pick holds.
    std::optional<WindowInfo> find_program_window(
        const std::function<bool(const WindowInfo&)>& pick);

    // The program's main window, once it has its caption and is 640 by 480.
    std::optional<WindowInfo> wait_for_main_window();

    std::optional<Image> main_screen() { return x_->screenshot(main_); }

    // Waits until the main window shows text at row, column in color; the last screen
    // read goes to seen.
    bool wait_for_text(int row, int column, std::string_view text, int color, std::string& seen);

    // The parameter entry asks for the number of slots (the program is started first when
    // the test has not started it).
    ::testing::AssertionResult wait_for_slot_prompt();

    void type_into_main(std::string_view keys);

    // Types the entries and enough "+" that the slot tables and the conductor pattern pass
    // in about a second, then waits until the phase paths begin: U's label shows, and from
    // here every paced step waits 1 second again.
    ::testing::AssertionResult start_phase_paths_quickly(const std::string& slots,
                                                         const std::string& poles);

    // The drawing is complete once the speed hint is erased.
    ::testing::AssertionResult wait_for_hint_erased();

    // Types the entries and enough "+" that the drawing takes seconds, then waits until it
    // is complete: the speed hint erased, the program waiting for a key.
    ::testing::AssertionResult draw_the_whole_scheme(const std::string& slots,
                                                     const std::string& poles);

    // The main window shows, pixel for pixel, what lapscheme-render draws for the same
    // entries.
    void expect_picture_of_render(const std::string& slots, const std::string& poles);

    // What lapscheme-render saves for the given pause of the run of slots and poles.
    std::optional<RgbPicture> rendered_at_pause(const std::string& slots, const std::string& poles,
                                                int pause);

    // Waits until the main window shows expected pixel for pixel; the last difference seen
    // goes to difference.
    bool wait_for_picture(const RgbPicture& expected, std::string& difference,
                          Millis timeout = generous_timeout);

    // The moments at which the next count elements showed, as changes of the main window's
    // picture: a change within 250 ms of the one before is the same element still arriving.
    std::vector<Clock::time_point> element_times(std::size_t count, Millis timeout);

    std::optional<WindowInfo> wait_for_failure_report(Window other_than = 0);

    bool wait_until_gone(Window window);

    // Closes the main window as a window manager would; returns the exit code and reports
    // how long the program took to end.
    std::optional<int> close_main_window(const char* during);

    const RealWindowSetup setup_{};
    std::unique_ptr<Xvfb> xvfb_;
    std::unique_ptr<Openbox> openbox_;
    std::unique_ptr<XClient> x_;
    std::unique_ptr<Process> program_;
    Window main_ = 0;
};

}  // namespace lapscheme::window_testing

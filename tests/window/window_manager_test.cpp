// The real program under a real window manager (openbox on its own Xvfb screen of 1280 by
// 1024): drags keep 4:3 and settle, a maximised window shows the screen at 4:3 between black
// bars, a large resize stays on the screen, and the failure report shows its caption whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "screen/present/window_size.h"
#include "screen/surface/surface.h"
#include "tests/window/real_window.h"
#include "tests/window/x_display.h"

namespace lapscheme::window_testing {
namespace {

constexpr int screen_pixels_across = 1280;
constexpr int screen_pixels_down = 1024;

// Whether a pixel is drawn (not black); smoothing leaves dim edges, which count.
bool lit(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) > 0x30 || ((rgb >> 8) & 0xFF) > 0x30 || (rgb & 0xFF) > 0x30;
}

struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;  // inclusive
    int bottom = -1;
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The box around the lit pixels of image inside [x0, x1) by [y0, y1).
Box lit_box(const Image& image, int x0, int y0, int x1, int y1) {
    Box box;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            if (!lit(image.at(x, y))) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class ManagedWindow : public RealWindow {
  protected:
    ManagedWindow() : RealWindow({screen_pixels_across, screen_pixels_down, true}) {}

    // The size of the main window once it stays the same for a second.
    std::optional<WindowInfo> settled_main() {
        std::optional<WindowInfo> last = x_->window_info(main_);
        wait_until([&] {
            std::this_thread::sleep_for(Millis(1000));
            const auto now = x_->window_info(main_);
            const bool same =
                now && last && now->width == last->width && now->height == last->height;
            last = now;
            return same;
        });
        return last;
    }

    // The window and its frame lie on the screen.
    ::testing::AssertionResult on_screen(const WindowInfo& window) {
        const auto frame = x_->frame_extents(window.id);
        const int left = window.x - frame[0];
        const int right = window.x + window.width + frame[1];
        const int top = window.y - frame[2];
        const int bottom = window.y + window.height + frame[3];
        if (left < 0 || top < 0 || right > screen_pixels_across || bottom > screen_pixels_down) {
            return ::testing::AssertionFailure()
                   << "window with frame spans x " << left << ".." << right << ", y " << top << ".."
                   << bottom << " on a screen of " << screen_pixels_across << "x"
                   << screen_pixels_down;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ManagedWindow, CornerDragKeeps4By3AndSettlesWithinAFewConfigureEvents) {
    ASSERT_TRUE(wait_for_slot_prompt());
    const auto before = x_->window_info(main_);
    ASSERT_TRUE(before);
    const auto frame = x_->frame_extents(main_);
    // The bottom-right corner of openbox's frame, and a diagonal drag away from it.
    const int corner_x = before->x + before->width + frame[1] - 1;
    const int corner_y = before->y + before->height + frame[3] - 1;
    x_->watch_configures(main_);
    constexpr int drag_steps = 20;
    x_->drag(corner_x, corner_y, corner_x + 260, corner_y + 120, drag_steps);
    // One configure event per step of the drag at most, and a few to settle.
    const int configures = x_->configures_until_quiet(Millis(1500));
    EXPECT_LE(configures, drag_steps + 4) << "the window went on changing after the drag ended";

    const auto after = settled_main();
    ASSERT_TRUE(after);
    EXPECT_GT(after->width, before->width) << describe(after);
    EXPECT_LE(std::abs(3 * after->width - 4 * after->height), 4)
        << "not 4:3 after the drag: " << describe(after);
    EXPECT_TRUE(on_screen(*after));
}

TEST_F(ManagedWindow, LargeResizeEndsOnTheScreenAt4By3) {
    ASSERT_TRUE(wait_for_slot_prompt());
    for (const WindowSize asked : {WindowSize{1000, 1000}, WindowSize{1400, 1050}}) {
        x_->watch_configures(main_);
        x_->resize(main_, asked.width, asked.height);
        const int configures = x_->configures_until_quiet(Millis(1500));
        EXPECT_LE(configures, 4) << "asked " << asked.width << "x" << asked.height;
        const auto after = settled_main();
        ASSERT_TRUE(after);
        EXPECT_TRUE(on_screen(*after)) << describe(after);
        EXPECT_LE(std::abs(3 * after->width - 4 * after->height), 4) << describe(after);
    }
    // Placed to the right, the window is corrected to the room left on the screen.
    x_->move(main_, 600, 100);
    ASSERT_TRUE(wait_until([&] {
        const auto moved = x_->window_info(main_);
        return moved && moved->x > 500;
    }));
    x_->resize(main_, 1000, 1000);
    const auto after = settled_main();
    ASSERT_TRUE(after);
    EXPECT_GT(after->x, 500) << describe(after);
    EXPECT_TRUE(on_screen(*after)) << describe(after);
}

TEST_F(ManagedWindow, MaximisedWindowShowsTheScreenAt4By3BetweenBlackBarsWithRoundCircles) {
    ASSERT_TRUE(wait_for_slot_prompt());
    // Thirteen "+" run the slot tables and the conductor pattern in well under a second.
    type_into_main("36\r4\r+++++++++++++");
    // The first conductor symbol, a circle of radius 5 near (83, 73), once drawn whole.
    constexpr int near_x = 83, near_y = 73, reach = 9;
    Box symbol;
    std::optional<Image> small;
    ASSERT_TRUE(wait_until([&] {
        small = x_->screenshot(main_);
        if (!small || small->width != screen_width) return false;
        symbol = lit_box(*small, near_x - reach, near_y - reach, near_x + reach, near_y + reach);
        return !symbol.empty() && symbol.width() == 11 && symbol.height() == 11;
    })) << "the first conductor symbol never showed as 11 by 11 pixels";
    const Box whole = lit_box(*small, 0, 0, small->width, small->height);

    x_->watch_configures(main_);
    x_->set_maximised(main_, true);
    std::optional<WindowInfo> main;
    ASSERT_TRUE(wait_until([&] {
        main = x_->window_info(main_);
        return main && main->width > 1000;
    })) << "the window was not maximised: "
        << describe(main);
    EXPECT_LE(x_->configures_until_quiet(Millis(1500)), 4) << "the window fought its maximising";
    main = settled_main();
    ASSERT_TRUE(main);
    ASSERT_GT(std::abs(3 * main->width - 4 * main->height), 4)
        << "openbox gave a 4:3 maximised window; nothing to show: " << describe(main);
    const auto big = x_->screenshot(main_);
    ASSERT_TRUE(big);
    big->write_ppm(::testing::TempDir() + "lapscheme-maximised.ppm");

    // The picture: the screen at one scale across and down, with black bars around it.
    const Box shown = lit_box(*big, 0, 0, big->width, big->height);
    ASSERT_FALSE(shown.empty());
    const double across = double(shown.width()) / whole.width();
    const double down = double(shown.height()) / whole.height();
    EXPECT_NEAR(across, down, 0.01) << "stretched: " << across << " across, " << down << " down";
    const bool bars_above_and_below = main->height * 4 > main->width * 3;
    const int bar = bars_above_and_below ? (main->height - main->width * 3 / 4) / 2
                                         : (main->width - main->height * 4 / 3) / 2;
    ASSERT_GT(bar, 2) << describe(main);
    const Box top_or_left_bar = bars_above_and_below ? lit_box(*big, 0, 0, big->width, bar - 1)
                                                     : lit_box(*big, 0, 0, bar - 1, big->height);
    EXPECT_TRUE(top_or_left_bar.empty()) << "the bar is not black";

    // The conductor symbol, found where the scale puts it: as wide as it is high.
    const double scale = across;
    const int picture_left = bars_above_and_below ? 0 : bar;
    const int picture_top = bars_above_and_below ? bar : 0;
    const int centre_x = picture_left + int((symbol.left + 5.5) * scale);
    const int centre_y = picture_top + int((symbol.top + 5.5) * scale);
    const int big_reach = int(reach * scale);
    const Box circle = lit_box(*big, centre_x - big_reach, centre_y - big_reach,
                               centre_x + big_reach, centre_y + big_reach);
    ASSERT_FALSE(circle.empty());
    EXPECT_EQ(circle.width(), circle.height())
        << "the circle is " << circle.width() << " wide and " << circle.height() << " high";
    EXPECT_GT(circle.width(), 11);

    // Smoothed: blended colors outside the palette.
    bool blended = false;
    for (const std::uint32_t pixel : big->rgb) {
        blended = blended ||
                  std::find(palette_rgb.begin(), palette_rgb.end(), pixel) == palette_rgb.end();
    }
    EXPECT_TRUE(blended) << "the maximised picture is not smoothed";
}

TEST_F(ManagedWindow, FailureReportShowsItsCaptionWholeAndClosingItAnswersNo) {
    ASSERT_TRUE(wait_for_slot_prompt());
    constexpr std::string_view caption = "Unhandled Error #5";
    type_into_main("135\r15\r++++++++++++");
    std::optional<WindowInfo> report;
    ASSERT_TRUE(wait_until([&] {
        report = x_->find_managed_window([&](const WindowInfo& w) { return w.caption == caption; });
        return report && x_->frame_extents(report->id)[2] > 0;
    })) << "no failure report";
    // Each title bar is read while its window is the newest one and has the focus.
    const auto title_bar = [&](Window window) {
        std::this_thread::sleep_for(Millis(300));  // openbox draws the title
        const auto info = x_->window_info(window);
        const auto frame = x_->frame_extents(window);
        return x_->screenshot_screen(info->x - frame[0], info->y - frame[2],
                                     info->width + frame[0] + frame[1], frame[2]);
    };
    const auto report_title = title_bar(report->id);
    ASSERT_TRUE(report_title);

    // The same caption in a window of the same kind, wide enough for any title font.
    const Window wide = x_->create_dialog_like(std::string(caption), main_, 600, 120);
    ASSERT_TRUE(wait_until([&] {
        const auto reference = x_->window_info(wide);
        return reference && reference->viewable && x_->frame_extents(wide)[2] > 0;
    }));
    const auto reference_title = title_bar(wide);
    ASSERT_TRUE(reference_title);
    x_->destroy_window(wide);
    reference_title->write_ppm(::testing::TempDir() + "lapscheme-title-reference.ppm");
    report_title->write_ppm(::testing::TempDir() + "lapscheme-title-report.ppm");
    // The title's letters and buttons are its bright pixels; a shortened title
    // ("Unhandl...Error #5") has other letters than the whole one.
    const auto bright_pixels = [](const Image& image) {
        return std::count_if(image.rgb.begin(), image.rgb.end(), [](std::uint32_t rgb) {
            return ((rgb >> 16) & 0xFF) > 0xD0 && ((rgb >> 8) & 0xFF) > 0xD0 && (rgb & 0xFF) > 0xD0;
        });
    };
    EXPECT_EQ(bright_pixels(*report_title), bright_pixels(*reference_title))
        << "the report's title bar does not show its caption as a wide window does";

    // A click on the close button at the right end of openbox's title bar.
    const auto frame = x_->frame_extents(report->id);
    const int close_x = report->x + report->width + frame[1] - 12;
    const int close_y = report->y - frame[2] / 2;
    x_->drag(close_x, close_y, close_x, close_y, 0);
    const auto code = program_->wait_exit();
    ASSERT_TRUE(code.has_value()) << "closing the failure report did not end the program";
    EXPECT_EQ(*code, 0);
}

TEST_F(ManagedWindow, FullScreenStartShowsTheScreenAt4By3BetweenBlackBarsAndKeepsItsSize) {
    start_program({"--fullscreen"});
    std::optional<WindowInfo> main;
    Box shown;
    // On a 1280 by 1024 screen the picture is 1280 by 960, with bars of 32 rows.
    constexpr int bar = 32;
    ASSERT_TRUE(wait_until([&] {
        main = x_->find_managed_window(
            [](const WindowInfo& w) { return w.caption == scheme_caption; });
        if (!main || main->width != screen_pixels_across) return false;
        const auto screen = x_->screenshot(main->id);
        if (!screen) return false;
        shown = lit_box(*screen, 0, 0, screen->width, screen->height);
        return !shown.empty();
    })) << "no full-screen window with a picture: "
        << describe(main);
    EXPECT_EQ(main->height, screen_pixels_down) << describe(main);
    x_->watch_configures(main->id);
    EXPECT_LE(x_->configures_until_quiet(Millis(1500)), 2) << "the full-screen window was resized";
    const auto screen = x_->screenshot(main->id);
    ASSERT_TRUE(screen);
    screen->write_ppm(::testing::TempDir() + "lapscheme-full-screen.ppm");
    shown = lit_box(*screen, 0, 0, screen->width, screen->height);
    // The header's first text row starts at the top of the picture, below the bar.
    EXPECT_GE(shown.top, bar) << "the picture reaches into the top bar";
    EXPECT_LT(shown.top, bar + 2 * cell_height) << "the header is not at the top of the picture";
    EXPECT_TRUE(lit_box(*screen, 0, screen->height - bar, screen->width, screen->height).empty())
        << "the bottom bar is not black";
    const auto after = x_->window_info(main->id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, screen_pixels_across);
    EXPECT_EQ(after->height, screen_pixels_down);
}

// Openbox applies its per-application rules once, when it first maps a window; this one takes
// the title bar off windows of lapscheme's class, so a window without one had its class then.
constexpr std::string_view undecorated_lapscheme_rc = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="lapscheme" name="lapscheme">
      <decor>no</decor>
    </application>
  </applications>
</openbox_config>
)";

TEST_F(ManagedWindow, ClassIsTheDesktopEntrysStartupWMClassFromTheFirstMap) {
    const std::string rc_path = ::testing::TempDir() + "lapscheme-class-rc.xml";
    {
        std::ofstream rc(rc_path);
        rc << undecorated_lapscheme_rc;
    }
    openbox_.reset();
    openbox_ = std::make_unique<Openbox>(xvfb_->display(), rc_path);
    ASSERT_TRUE(wait_for_slot_prompt());
    std::remove(rc_path.c_str());
    const auto [name, class_name] = x_->class_hint(main_);
    EXPECT_EQ(name, "lapscheme");
    EXPECT_EQ(class_name, "lapscheme");
    // Without a title bar the frame is the same thin border all round.
    const auto frame = x_->frame_extents(main_);
    EXPECT_EQ(frame[2], frame[0])
        << "openbox gave the window a title bar: it had no class lapscheme when first mapped";

    std::ifstream entry(std::string(LAPSCHEME_SOURCE_DIR) + "/data/lapscheme.desktop");
    ASSERT_TRUE(entry) << "cannot read data/lapscheme.desktop";
    std::string line;
    std::string startup_class;
    while (std::getline(entry, line)) {
        if (line.starts_with("StartupWMClass=")) startup_class = line.substr(15);
    }
    EXPECT_EQ(startup_class, class_name) << "the desktop entry names another class";
}

TEST_F(ManagedWindow, SizeHintsGiveTheRealSizeAsTheProgramsAndAReadableMinimum) {
    ASSERT_TRUE(wait_for_slot_prompt());
    const auto hints = x_->normal_hints(main_);
    ASSERT_TRUE(hints) << "no WM_NORMAL_HINTS";
    EXPECT_EQ(hints->flags & USSize, 0) << "the size is claimed as the user's choice";
    ASSERT_NE(hints->flags & PSize, 0) << "no size";
    EXPECT_EQ(hints->width, screen_width);
    EXPECT_EQ(hints->height, screen_height);
    ASSERT_NE(hints->flags & PMinSize, 0) << "no minimum size";
    EXPECT_EQ(hints->min_width, readable_minimum_size.width);
    EXPECT_EQ(hints->min_height, readable_minimum_size.height);
}

TEST_F(ManagedWindow, CannotBeMadeSmallerThanTheReadableMinimum) {
    ASSERT_TRUE(wait_for_slot_prompt());
    x_->resize(main_, 59, 44);
    const auto main = settled_main();
    ASSERT_TRUE(main);
    EXPECT_GE(main->width, readable_minimum_size.width) << describe(main);
    EXPECT_GE(main->height, readable_minimum_size.height) << describe(main);
}

}  // namespace
}  // namespace lapscheme::window_testing

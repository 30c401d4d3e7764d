// The size rules against a window manager: one answer per request, the manager's own sizes
// and states left alone, and corrected sizes that fit on the screen. A small simulated
// manager answers each resize, as openbox does, to show that every exchange ends; the
// host's side is its ClientArea, the bookkeeping the window host keeps between redraws.
#include "screen/present/window_fit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "screen/present/client_area.h"

namespace lapscheme {

void PrintTo(const WindowSize& size, std::ostream* out);

namespace {

const float four_by_three = 640.0f / 480.0f;
// A 1280 by 1024 screen less openbox's frame (1 + 1 across, 20 + 5 down).
constexpr WindowSize largest_on_screen{1278, 999};

// The host's side of the exchange is the client area it keeps: a resize reported, then the
// size rules of the redraw that follows.
class Window {
  public:
    explicit Window(WindowSize size) : area_(size) {}

    // A new client area arrives (the user dragged, or the manager answered); returns the
    // resize the host asks for, if any.
    std::optional<WindowSize> resized_to(WindowSize size) {
        area_.resized(size);
        return redraw();
    }
    // A redraw for a new frame, with no new client area.
    std::optional<WindowSize> redraw() { return area_.apply_size_rules(Scaling::smooth, manager); }
    WindowSize size() const { return area_.size(); }

    WindowManagerView manager{false, largest_on_screen};

  private:
    ClientArea area_;
};

// The user gives the window a size; the manager answers each request with answer(request).
// Returns the number of client areas the manager reported after the user's, until the host
// asked for nothing more (at most a hundred).
int settle(Window& window, WindowSize user_size,
           const std::function<WindowSize(WindowSize)>& answer) {
    std::optional<WindowSize> request = window.resized_to(user_size);
    int answers = 0;
    while (request && answers < 100) {
        const WindowSize given = answer(*request);
        ++answers;
        request = window.resized_to(given);
    }
    return answers;
}

TEST(WindowFit, WindowManagerThatGrantsRequestsSettlesAfterOneAnswer) {
    Window window({640, 480});
    EXPECT_EQ(settle(window, {800, 480}, [](WindowSize r) { return r; }), 1);
    EXPECT_EQ(window.size(), (WindowSize{800, 599}));
    // A later drag is corrected again.
    EXPECT_EQ(settle(window, {800, 700}, [](WindowSize r) { return r; }), 1);
    EXPECT_EQ(window.size(), (WindowSize{933, 700}));
}

TEST(WindowFit, SizeTheManagerGivesInsteadOfTheRequestedOneIsKeptWithoutAnotherRequest) {
    // A manager that rounds every size to steps of 10 pixels would answer the aspect
    // correction with a size off 4:3 each time; the rules alone ask again and again.
    const auto steps_of_ten = [](WindowSize r) {
        return WindowSize{r.width / 10 * 10, r.height / 10 * 10};
    };
    Window window({640, 480});
    EXPECT_EQ(settle(window, {805, 480}, steps_of_ten), 1);
    EXPECT_EQ(window.size(), (WindowSize{800, 600}));
    // New frames and the manager repeating its size change nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window.redraw(), std::nullopt);
    EXPECT_EQ(window.resized_to({800, 600}), std::nullopt);
}

TEST(WindowFit, ManagerThatAnswersWithTheUsersSizeGetsOneRequestPerChange) {
    // The exchange seen under openbox: the manager puts back the size the user dragged to.
    Window window({640, 480});
    const WindowSize dragged{898, 565};
    EXPECT_EQ(settle(window, dragged, [&](WindowSize) { return dragged; }), 1);
    EXPECT_EQ(window.redraw(), std::nullopt);
}

TEST(WindowFit, MaximisedOrFullScreenWindowIsNeverResized) {
    Window window({640, 480});
    window.manager.keeps_size = true;
    EXPECT_EQ(window.resized_to({1280, 1005}), std::nullopt);
    EXPECT_EQ(window.redraw(), std::nullopt);
    // Restored, it is the manager's old size, which needs nothing.
    window.manager.keeps_size = false;
    EXPECT_EQ(window.resized_to({640, 480}), std::nullopt);
}

TEST(WindowFit, NoSecondRequestWhileTheFirstIsUnanswered) {
    Window window({640, 480});
    ASSERT_TRUE(window.resized_to({800, 480}));
    EXPECT_EQ(window.redraw(), std::nullopt);
    EXPECT_EQ(window.redraw(), std::nullopt);
}

struct LargeCase {
    const char* name;
    WindowSize user;
};

TEST(WindowFit, LargeResizeIsCorrectedToASizeOnTheScreen) {
    const LargeCase cases[] = {
        // The rules alone give 1333 by 1000: wider than the screen.
        {"square", {1000, 1000}},
        {"4:3 but larger than the screen", {1400, 1050}},
        {"very tall", {700, 2000}},
    };
    for (const LargeCase& c : cases) {
        Window window({640, 480});
        const auto request = window.resized_to(c.user);
        ASSERT_TRUE(request) << c.name;
        EXPECT_LE(request->width, largest_on_screen.width) << c.name;
        EXPECT_LE(request->height, largest_on_screen.height) << c.name;
        EXPECT_NEAR(float(request->width) / float(request->height), four_by_three, 0.005f)
            << c.name;
        // Granted, it stays.
        EXPECT_EQ(window.resized_to(*request), std::nullopt) << c.name;
    }
}

TEST(WindowFit, FitOnScreenShrinksAtTheScreenAspectOnlyWhatDoesNotFit) {
    EXPECT_EQ(fit_on_screen({800, 599}, largest_on_screen), (WindowSize{800, 599}));
    EXPECT_EQ(fit_on_screen({1333, 1000}, {0, 0}), (WindowSize{1333, 1000}));
    EXPECT_EQ(fit_on_screen({1333, 1000}, largest_on_screen), (WindowSize{1278, 958}));
    EXPECT_EQ(fit_on_screen({1400, 1050}, {1400, 999}), (WindowSize{1332, 999}));
}

TEST(ClientArea, ResizeOrNewSurfaceIsPendingUntilTheSizeRulesRun) {
    ClientArea area({640, 400});
    EXPECT_FALSE(area.changes_pending());
    area.resized({700, 400});
    EXPECT_TRUE(area.changes_pending());
    EXPECT_EQ(area.size(), (WindowSize{700, 400}));
    (void)area.apply_size_rules(Scaling::none, {});
    EXPECT_FALSE(area.changes_pending());
    area.surface_size_changed();
    EXPECT_TRUE(area.changes_pending());
    (void)area.apply_size_rules(Scaling::none, {});
    EXPECT_FALSE(area.changes_pending());
}

TEST(ClientArea, StartSizeNeedsNothingUntilANewSurfaceBringsTheWindowTo640By480) {
    // The window opens at 640 by 400, its aspect taken as corrected: frames change nothing.
    ClientArea area({640, 400});
    EXPECT_EQ(area.apply_size_rules(Scaling::smooth, {}), std::nullopt);
    area.surface_size_changed();
    EXPECT_EQ(area.apply_size_rules(Scaling::none, {}), (WindowSize{640, 480}));
    area.resized({640, 480});
    EXPECT_EQ(area.apply_size_rules(Scaling::none, {}), std::nullopt);
    // A new surface with the window already at 640 by 480 asks for nothing.
    area.surface_size_changed();
    EXPECT_EQ(area.apply_size_rules(Scaling::none, {}), std::nullopt);
}

TEST(ClientArea, CorrectionKeepsTheSideTheUserChangedSinceTheLastReportedSize) {
    struct Case {
        const char* what;
        WindowSize first;  // a first drag, granted as corrected
        WindowSize second;
        WindowSize corrected;
    };
    const Case cases[] = {
        // Against the size reported before it, not the start size.
        {"height only", {800, 480}, {800, 700}, {933, 700}},
        {"width only", {640, 600}, {900, 600}, {900, 674}},
        {"both, width more", {640, 600}, {1000, 650}, {1000, 749}},
    };
    for (const Case& c : cases) {
        ClientArea area({640, 480});
        area.resized(c.first);
        const auto granted = area.apply_size_rules(Scaling::smooth, {});
        ASSERT_TRUE(granted) << c.what;
        area.resized(*granted);
        ASSERT_EQ(area.apply_size_rules(Scaling::smooth, {}), std::nullopt) << c.what;
        area.resized(c.second);
        EXPECT_EQ(area.apply_size_rules(Scaling::smooth, {}), c.corrected) << c.what;
    }
}

}  // namespace
}  // namespace lapscheme

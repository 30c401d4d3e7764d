// 36 slots and 4 poles opened through the run layer on the headless host, at pause 57 and at
// the finished scheme, each way a run can stay there: the screen is the picture the render
// tool saved for it before the three ways of holding a run became one (a golden picture).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "run/run.h"
#include "screen/host/headless_host.h"
#include "screen/surface/surface.h"
#include "testing/png_reader.h"

namespace lapscheme {
namespace {

// Takes the screen at the first hold, and ends the run there: nobody is left to go on.
class HoldingHost : public HeadlessHost {
  public:
    void wait_while_paused() override {
        if (!held_screen) held_screen = watched->surface().copy();
        watched->request_exit();
    }
    ScreenServices* watched = nullptr;
    std::optional<Pixels> held_screen;
};

struct GoldenCase {
    const char* name;
    PauseTarget at;
    HoldBy hold_by;
    const char* picture;  // from the source tree
};

const GoldenCase golden_cases[] = {
    {"Pause57EndingThere", PauseTarget{57}, HoldBy::ending, "tests/golden/pause-36-4-57.png"},
    {"Pause57HeldByPause", PauseTarget{57}, HoldBy::program_pause,
     "tests/golden/pause-36-4-57.png"},
    {"Pause57HeldByTheControls", PauseTarget{57}, HoldBy::controls,
     "tests/golden/pause-36-4-57.png"},
    {"EndEndingThere", finished_scheme, HoldBy::ending, "docs/scheme-36-4.png"},
    {"EndHeldByPause", finished_scheme, HoldBy::program_pause, "docs/scheme-36-4.png"},
};

class OpenAtPauseGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(OpenAtPauseGolden, ScreenIsTheRenderToolsPictureOfThatPause) {
    const GoldenCase& golden = GetParam();
    HoldingHost host;
    RunRequest request;
    request.typed = pair_keys("36", "4");
    request.at_pause = golden.at;
    request.hold_by = golden.hold_by;
    const std::unique_ptr<ProgramRun> run = make_run(host, request);
    host.watched = &run->screen;
    const RunEnd end = host.run(run->screen, [&run] { run->program(); });

    // A numbered pause is where the run stopped; the finished scheme waits for its key.
    Pixels shown = run->screen.surface().copy();
    if (golden.at.at_end()) {
        EXPECT_EQ(end, RunEnd::out_of_keys);
        EXPECT_FALSE(host.held_screen.has_value()) << "the finished scheme needs no hold";
        EXPECT_TRUE(run->control.drawing_complete());
    } else {
        EXPECT_EQ(end, RunEnd::program_ended);
        EXPECT_EQ(run->control.pause_number(), golden.at.number);
        if (golden.hold_by == HoldBy::ending) {
            EXPECT_TRUE(run->control.ended_at_pause());
            EXPECT_FALSE(host.held_screen.has_value());
        } else {
            ASSERT_TRUE(host.held_screen.has_value()) << "the run was never held";
            shown = *host.held_screen;
        }
    }

    const std::filesystem::path path = std::filesystem::path(LAPSCHEME_SOURCE_DIR) / golden.picture;
    std::string error;
    const std::optional<testing::PngPicture> expected = testing::read_png(path, &error);
    ASSERT_TRUE(expected) << "cannot read " << path << ": " << error;
    ASSERT_EQ(expected->width, screen_width);
    ASSERT_EQ(expected->height, screen_height);
    int differing = 0;
    std::string first;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (palette_rgb[shown[i] & 15] == expected->rgb[i]) continue;
        if (++differing == 1) {
            first = " first at (" + std::to_string(i % screen_width) + "," +
                    std::to_string(i / screen_width) + ")";
        }
    }
    EXPECT_EQ(differing, 0) << differing << " pixels differ from " << golden.picture << first;
}

INSTANTIATE_TEST_SUITE_P(Slots36Poles4, OpenAtPauseGolden, ::testing::ValuesIn(golden_cases),
                         [](const ::testing::TestParamInfo<GoldenCase>& case_info) {
                             return std::string(case_info.param.name);
                         });

}  // namespace
}  // namespace lapscheme

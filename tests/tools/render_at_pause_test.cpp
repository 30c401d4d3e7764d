// lapscheme-render --at-pause: the screen held at a numbered pause is the one the full
// animation shows for that pause, and an animation asked to end there ends on it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/render/render_options.h"
#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

// A nullopt at_pause leaves the run without a pause target, as the whole-animation fixture uses; a
// PauseTarget or finished_scheme holds the screen at that point.
RenderOptions options_for(std::string slots, std::string poles, OutputKind kind,
                          std::optional<PauseTarget> at_pause) {
    RenderOptions options;
    options.slots = std::move(slots);
    options.poles = std::move(poles);
    options.out_kind = kind;
    options.out_path = kind == OutputKind::gif ? "unused.gif" : "unused.png";
    options.at_pause = at_pause;
    return options;
}

// The screen after the first count frames, each painted over the ones before.
Pixels screen_after(const std::vector<AnimationFrame>& frames, std::size_t count) {
    // The screen starts all zero; count 0 returns it unchanged and a count above frames.size()
    // stops after the last frame.
    Pixels screen{};
    for (std::size_t i = 0; i < count && i < frames.size(); ++i) {
        const AnimationFrame& frame = frames[i];
        for (int y = 0; y < frame.part.height; ++y) {
            for (int x = 0; x < frame.part.width; ++x) {
                // Frame pixels are addressed as part.at(x, y) within the rectangle and placed at
                // (left + x, top + y) on the screen.
                screen[static_cast<std::size_t>(frame.top + y) * screen_width +
                       static_cast<std::size_t>(frame.left + x)] = frame.part.at(x, y);
            }
        }
    }
    return screen;
}

class RenderAtPause : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The full 36-slot, 4-pole animation is rendered once and shared by every test of the
        // suite as the reference.
        whole_ = std::make_unique<RenderOutcome>(
            run_render(options_for("36", "4", OutputKind::gif, std::nullopt)));
    }
    static void TearDownTestSuite() { whole_.reset(); }
    static std::unique_ptr<RenderOutcome> whole_;
};

std::unique_ptr<RenderOutcome> RenderAtPause::whole_;

TEST_F(RenderAtPause, TheScreenOfEachPauseIsTheFrameTheWholeAnimationShowsForIt) {
    ASSERT_TRUE(whole_->picture_ready) << whole_->problem;
    ASSERT_EQ(whole_->summary.total, 134u);
    // The chosen pauses include the first two, the last two and neighbours 90 and 91, so both ends
    // and a step across a boundary are covered.
    for (const std::uint64_t pause : {1u, 2u, 57u, 90u, 91u, 133u, 134u}) {
        const RenderOutcome held =
            run_render(options_for("36", "4", OutputKind::png, PauseTarget{pause}));
        ASSERT_TRUE(held.picture_ready) << pause << ": " << held.problem;
        // Frame number pause (from 1) is what the pause of that number shows.
        EXPECT_TRUE(held.surface == screen_after(whole_->frames, pause)) << pause;
        EXPECT_EQ(held.summary.total, pause);
        // The pause is shown before its wait: one second for each pause before it.
        EXPECT_GE(held.summary.waited_ms, static_cast<std::int64_t>(pause - 1) * 1000);
        EXPECT_LT(held.summary.waited_ms, static_cast<std::int64_t>(pause) * 1000);
    }
}

TEST_F(RenderAtPause, NeighbouringPausesShowDifferentScreens) {
    const RenderOutcome at_57 =
        run_render(options_for("36", "4", OutputKind::png, PauseTarget{57}));
    const RenderOutcome at_58 =
        run_render(options_for("36", "4", OutputKind::png, PauseTarget{58}));
    // Adjacent pauses must differ, so a held run that stopped one step early or late cannot pass
    // by matching the same screen.
    EXPECT_FALSE(at_57.surface == at_58.surface);
}

TEST_F(RenderAtPause, AnAnimationEndingAtAPauseIsTheWholeOnesBeginningHeldOnThatPause) {
    constexpr std::uint64_t pause = 57;
    const RenderOutcome gif =
        run_render(options_for("36", "4", OutputKind::gif, PauseTarget{pause}));
    const RenderOutcome png =
        run_render(options_for("36", "4", OutputKind::png, PauseTarget{pause}));
    ASSERT_TRUE(gif.picture_ready) << gif.problem;
    // A run held at pause 57 records exactly 57 frames, the last one being the held screen.
    ASSERT_EQ(gif.frames.size(), pause);
    // The last frame is skipped here because its delay is replaced by the final hold; every
    // earlier frame must match the whole run in delay, position and pixels.
    for (std::size_t i = 0; i + 1 < pause; ++i) {
        const AnimationFrame& a = gif.frames[i];
        const AnimationFrame& b = whole_->frames[i];
        EXPECT_EQ(a.delay_ms, b.delay_ms) << i;
        EXPECT_EQ(a.left, b.left) << i;
        EXPECT_EQ(a.top, b.top) << i;
        EXPECT_EQ(a.part.pixels, b.part.pixels) << i;
    }
    EXPECT_EQ(gif.frames.back().delay_ms, final_hold_ms);
    // Composing all recorded frames must give the same screen as the picture run held at the same
    // pause.
    EXPECT_TRUE(screen_after(gif.frames, gif.frames.size()) == png.surface);
    EXPECT_TRUE(gif.surface == png.surface);
}

TEST_F(RenderAtPause, TheEndIsTheFinishedSchemeOfTheDefaultRun) {
    // finished_scheme holds at the end of the run, so the surface equals the whole run's and all
    // 134 pauses are counted.
    const RenderOutcome end = run_render(options_for("36", "4", OutputKind::png, finished_scheme));
    ASSERT_TRUE(end.picture_ready) << end.problem;
    EXPECT_TRUE(end.surface == whole_->surface);
    EXPECT_EQ(end.summary.total, 134u);
}

TEST(RenderAtPauseBeyondTheRun, SavesNothingAndNamesTheRangeOfPauses) {
    // 135 is one past the last pause of this run, so nothing is saved and the message gives the
    // valid range.
    const RenderOutcome beyond =
        run_render(options_for("36", "4", OutputKind::png, PauseTarget{135}));
    EXPECT_FALSE(beyond.picture_ready);
    EXPECT_NE(beyond.problem.find("only 134 pauses"), std::string::npos) << beyond.problem;
    EXPECT_NE(beyond.problem.find("from 1 to 134 or end"), std::string::npos) << beyond.problem;
}

// Lets the tests pass a braced list of string views as the argument vector.
ParsedCommandLine parse_options(std::vector<std::string_view> args) {
    return parse_render_options(args);
}

TEST(RenderAtPauseOption, IsReadAsAPauseOrTheEnd) {
    const auto at_57 =
        parse_options({"--slots", "36", "--poles", "4", "--out", "a.png", "--at-pause", "57"});
    ASSERT_EQ(at_57.action, ParsedCommandLine::Action::render) << at_57.error;
    // A plain number becomes a PauseTarget with that number, and "end" given with an equals sign
    // becomes finished_scheme.
    EXPECT_EQ(at_57.options.at_pause, PauseTarget{57});
    const auto at_end =
        parse_options({"--slots", "36", "--poles", "4", "--out", "a.gif", "--at-pause=end"});
    ASSERT_EQ(at_end.action, ParsedCommandLine::Action::render) << at_end.error;
    EXPECT_EQ(at_end.options.at_pause, finished_scheme);
    const auto plain = parse_options({"--slots", "36", "--poles", "4", "--out", "a.png"});
    // Without the option no pause is targeted.
    EXPECT_EQ(plain.options.at_pause, std::nullopt);
}

TEST(RenderAtPauseOption, RefusesWhatIsNoPauseAndTheClosingPromptBesideIt) {
    // Refused in turn: zero, a negative, a letter, empty text, a fraction and upper-case END, so
    // the match on "end" is case-sensitive.
    for (const std::string_view bad : {"0", "-1", "x", "", "5.5", "END"}) {
        const auto parsed =
            parse_options({"--slots", "36", "--poles", "4", "--out", "a.png", "--at-pause", bad});
        EXPECT_EQ(parsed.action, ParsedCommandLine::Action::bad_arguments) << bad;
        EXPECT_NE(parsed.error.find("--at-pause takes"), std::string::npos) << parsed.error;
    }
    const auto both = parse_options(
        {"--slots", "36", "--poles", "4", "--out", "a.png", "--at-pause", "3", "--stop", "prompt"});
    EXPECT_EQ(both.action, ParsedCommandLine::Action::bad_arguments);
    EXPECT_NE(both.error.find("--at-pause and --stop prompt"), std::string::npos) << both.error;
    EXPECT_NE(render_usage("lapscheme-render").find("--at-pause"), std::string::npos);
}

}  // namespace
}  // namespace lapscheme::render

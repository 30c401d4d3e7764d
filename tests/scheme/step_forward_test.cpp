// Going forward one element at a time through a held run: the program held by Pause, or
// opened held at a pause, draws the next element at each Right arrow and is held again at the
// pause after it, on the screen the render tool saves for that pause; another key resumes the
// run, which ends on the same finished scheme with every later pause its full second.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "run/run.h"
#include "scheme/render_at.h"
#include "scheme/winding_scheme.h"
#include "screen/entry/key_names.h"
#include "screen/host/headless_host.h"
#include "tools/render/render_run.h"

namespace lapscheme {
namespace {

const KeyEntry right_arrow = key_from_named(NamedKey::right);

// The number of the last pause the record holds so far; 0 before the first.
std::uint64_t last_pause(const SchemeRecord& record) {
    std::uint64_t number = 0;
    for (const RecordEntry& entry : record.entries()) {
        if (const auto* pause = std::get_if<PauseMade>(&entry)) number = pause->number;
    }
    return number;
}

struct Hold {
    std::uint64_t pause = 0;  // the last pause made when the hold began
    std::int64_t at_ms = 0;
    Pixels screen{};
};

// Presses Pause once the virtual clock reaches pause_at_ms (never when negative), and notes
// each hold: every round of a hold on this host takes the next scripted key, which ends it.
class SteppingHost : public HeadlessHost {
  public:
    void sleep_ms(int delay_ms) override {
        HeadlessHost::sleep_ms(delay_ms);
        if (pause_at_ms >= 0 && virtual_ms() >= pause_at_ms) {
            pause_at_ms = -1;
            watched->request_pause();
        }
    }
    void wait_while_paused() override {
        holds.push_back(Hold{last_pause(*record), virtual_ms(), watched->surface().copy()});
        HeadlessHost::wait_while_paused();
    }
    ScreenServices* watched = nullptr;
    const SchemeRecord* record = nullptr;
    std::int64_t pause_at_ms = -1;
    std::vector<Hold> holds;
};

// A run of the program as the window runs it, optionally opened held at a pause.
struct KeyStepRun {
    explicit KeyStepRun(std::optional<PauseTarget> at_pause) {
        RunRequest request;
        request.at_pause = at_pause;
        request.hold_by = HoldBy::program_pause;
        built = make_run(host, request);
        screen = &built->screen;
        scheme = &built->scheme;
        built->observers.add(record);
        host.watched = screen;
        host.record = &record;
    }
    RunEnd run(const std::string& slots, const std::string& poles) {
        built->control.type_keys(pair_keys(slots, poles));
        return run_scripted();
    }
    // Runs with only the keys the test has scripted.
    RunEnd run_scripted() {
        return host.run(*screen, [this] { built->program(); });
    }
    SteppingHost host;
    std::unique_ptr<ProgramRun> built;
    ScreenServices* screen = nullptr;
    WindingScheme* scheme = nullptr;
    SchemeRecord record;
};

using testing::render_at;

// The keys come far apart on the virtual clock, so a wait between them would show.
constexpr std::int64_t key_gap_ms = 100000;

struct SteppedCase {
    std::string slots;
    std::string poles;
    std::optional<std::uint64_t> opened_at;  // none: Pause pressed during the drawing
    int steps;                               // Right arrows before the key that resumes
};

class StepForward : public ::testing::TestWithParam<SteppedCase> {};

TEST_P(StepForward, EachRightArrowHoldsAtThePauseAfterTheNextElement) {
    const SteppedCase& c = GetParam();
    KeyStepRun run(c.opened_at ? std::optional<PauseTarget>(PauseTarget{*c.opened_at})
                               : std::nullopt);
    // Pause pressed halfway through the third pause's wait.
    if (!c.opened_at) run.host.pause_at_ms = 2500;
    for (int step = 1; step <= c.steps; ++step) run.host.add_key(right_arrow, step * key_gap_ms);
    const std::int64_t resume_at_ms = (c.steps + 1) * key_gap_ms;
    run.host.add_key(KeyEntry{'x', 0}, resume_at_ms);
    EXPECT_EQ(run.run(c.slots, c.poles), RunEnd::out_of_keys) << "waits after the drawing";

    const render::RenderOutcome finished = render_at(c.slots, c.poles, std::nullopt);
    ASSERT_TRUE(finished.picture_ready) << finished.problem;
    const std::uint64_t total = finished.summary.total;
    ASSERT_EQ(run.host.holds.size(), static_cast<std::size_t>(c.steps + 1));
    const std::uint64_t first = run.host.holds[0].pause;
    ASSERT_GE(first, 1u);
    if (c.opened_at) {
        EXPECT_EQ(first, *c.opened_at);
    }
    for (std::size_t i = 0; i < run.host.holds.size(); ++i) {
        const Hold& hold = run.host.holds[i];
        EXPECT_EQ(hold.pause, first + i) << "hold " << i << ": one element further each time";
        const render::RenderOutcome at = render_at(c.slots, c.poles, PauseTarget{hold.pause});
        ASSERT_TRUE(at.picture_ready) << at.problem;
        EXPECT_TRUE(hold.screen == at.surface) << "the screen held at pause " << hold.pause;
        if (i > 0) {
            EXPECT_EQ(hold.at_ms, static_cast<std::int64_t>(i) * key_gap_ms)
                << "held at once: the hold stands for that pause's wait";
        }
    }
    EXPECT_LT(first + c.steps, total + 1);

    // The key that resumed was not queued, nor were the Right arrows: the run ends as
    // always, and every pause after the last hold takes its full second.
    EXPECT_TRUE(run.screen->surface().copy() == finished.surface);
    EXPECT_EQ(run.scheme->stage, Stage::closing);
    EXPECT_FALSE(run.screen->paused());
    EXPECT_FALSE(run.screen->stepping());
    const auto later_pauses = static_cast<std::int64_t>(total - (first + c.steps));
    EXPECT_GE(run.host.virtual_ms() - resume_at_ms, later_pauses * 1000);
    EXPECT_LT(run.host.virtual_ms() - resume_at_ms, (later_pauses + 1) * 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StepForward,
    ::testing::Values(SteppedCase{"36", "4", std::nullopt, 3}, SteppedCase{"36", "4", 57, 2},
                      // From the last slot number to the first conductor symbol, and from
                      // the last symbol into the phase paths, whose pace starts anew.
                      SteppedCase{"36", "4", 89, 3}, SteppedCase{"36", "4", 104, 3},
                      SteppedCase{"12", "2", 1, 1}, SteppedCase{"54", "6", 149, 1}),
    [](const ::testing::TestParamInfo<SteppedCase>& row) {
        const SteppedCase& c = row.param;
        const std::string held =
            c.opened_at ? "opened_at_" + std::to_string(*c.opened_at) : std::string("paused");
        return c.slots + "_" + c.poles + "_" + held + "_" + std::to_string(c.steps) + "_steps";
    });

// A Right arrow at the last pause draws the last element; no pause follows, so the program
// is not held again but waits for its key at the finished scheme, which the next key answers
// as usual (the Right arrow itself was not queued).
TEST(StepForwardAtTheLastPause, ReachesTheFinishedSchemeWithoutAnotherHold) {
    KeyStepRun run(PauseTarget{134});
    run.host.add_key(right_arrow, key_gap_ms);
    EXPECT_EQ(run.run("36", "4"), RunEnd::out_of_keys);
    ASSERT_EQ(run.host.holds.size(), 1u);
    EXPECT_EQ(run.host.holds[0].pause, 134u);
    const render::RenderOutcome finished = render_at("36", "4", std::nullopt);
    ASSERT_TRUE(finished.picture_ready) << finished.problem;
    EXPECT_TRUE(run.screen->surface().copy() == finished.surface);
    EXPECT_EQ(run.scheme->stage, Stage::closing);
    EXPECT_EQ(run.host.virtual_ms(), key_gap_ms) << "the finished scheme came at once";
}

// Pause at a prompt holds nothing while the entry waits for keys; the Right arrow that ends it
// lets the numbers typed after it be entered and holds the program at the first pause of the
// drawing, before the first element.
TEST(StepForwardAtThePrompts, HoldsAtTheFirstPauseOfTheDrawing) {
    KeyStepRun run(std::nullopt);
    run.host.pause_at_ms = 0;  // as soon as the entry first waits for a key
    run.host.add_key(right_arrow, 100);
    run.host.add_typed("36\r4\r", 200);
    run.host.add_key(KeyEntry{'x', 0}, key_gap_ms);
    EXPECT_EQ(run.run_scripted(), RunEnd::out_of_keys);
    ASSERT_EQ(run.host.holds.size(), 1u);
    EXPECT_EQ(run.host.holds[0].pause, 1u);
    EXPECT_LT(run.host.holds[0].at_ms, 1200) << "held at once, not after the first wait";
    const render::RenderOutcome at = render_at("36", "4", PauseTarget{1});
    ASSERT_TRUE(at.picture_ready) << at.problem;
    EXPECT_TRUE(run.host.holds[0].screen == at.surface);
    const render::RenderOutcome finished = render_at("36", "4", std::nullopt);
    ASSERT_TRUE(finished.picture_ready) << finished.problem;
    EXPECT_TRUE(run.screen->surface().copy() == finished.surface)
        << "the run ends on the usual finished scheme";
}

}  // namespace
}  // namespace lapscheme

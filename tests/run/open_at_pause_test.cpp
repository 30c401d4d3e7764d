// Opening a run at a pause through the run control, on the headless host standing in for the
// window or the page: the waits before the pause are skipped, the run is held by Pause on the
// screen that pause shows (the render tool's picture for it), and a key goes on from there to
// the finished scheme.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/run.h"
#include "scheme/render_at.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "tools/render/render_run.h"

namespace lapscheme {
namespace {

// The key that resumes comes long after the hold began, so that the hold is seen.
constexpr std::int64_t resume_at_ms = 1000000;

// Notes the screen and the clocks each time the hold is waited in.
class WatchedHost : public HeadlessHost {
  public:
    void wait_while_paused() override {
        if (!held_screen_) {
            held_screen_ = watched_->surface().copy();
            held_at_ms_ = virtual_ms();
        }
        HeadlessHost::wait_while_paused();
    }
    const ScreenServices* watched_ = nullptr;
    std::optional<Pixels> held_screen_;
    std::int64_t held_at_ms_ = -1;
};

RunRequest opened_at(PauseTarget target) {
    RunRequest request;
    request.at_pause = target;
    request.hold_by = HoldBy::program_pause;
    return request;
}

struct ForwardedRun {
    explicit ForwardedRun(PauseTarget target) : built(make_run(host, opened_at(target))) {
        host.watched_ = screen;
        built->observers.add(record);
    }
    RunEnd run(const std::string& typed) {
        forward.type_keys(typed);
        return host.run(*screen, [this] { built->program(); });
    }
    WatchedHost host;
    std::unique_ptr<ProgramRun> built;
    RunControl& forward = built->control;
    ScreenServices* screen = &built->screen;
    WindingScheme* scheme = &built->scheme;
    SchemeRecord record;
};

using testing::render_at;

struct HeldCase {
    std::string slots;
    std::string poles;
    std::uint64_t pause;
};

class OpenAtPauseHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(OpenAtPauseHeld, HoldsOnTheRenderedScreenOfThatPauseThenGoesOnToTheFinishedScheme) {
    const HeldCase& c = GetParam();
    ForwardedRun run(PauseTarget{c.pause});
    run.host.add_key(KeyEntry{' ', 0}, resume_at_ms);
    run.run(c.slots + "\r" + c.poles + "\r");

    const render::RenderOutcome at_pause = render_at(c.slots, c.poles, PauseTarget{c.pause});
    ASSERT_TRUE(at_pause.picture_ready) << at_pause.problem;
    ASSERT_TRUE(run.host.held_screen_.has_value());
    EXPECT_TRUE(*run.host.held_screen_ == at_pause.surface);
    // Only the typing took time before the hold: every pause before it was skipped.
    EXPECT_LT(run.host.held_at_ms_, 1000);
    EXPECT_GE(run.forward.skipped_ms(), static_cast<std::int64_t>(c.pause - 1) * 1000);
    EXPECT_FALSE(run.forward.skipping());

    // The key ended the hold, not queued; every later pause took its whole second.
    const render::RenderOutcome finished = render_at(c.slots, c.poles, std::nullopt);
    ASSERT_TRUE(finished.picture_ready) << finished.problem;
    EXPECT_TRUE(run.screen->surface().copy() == finished.surface);
    EXPECT_EQ(run.scheme->stage, Stage::closing);
    const auto paused_after = static_cast<std::int64_t>(finished.summary.total - c.pause);
    EXPECT_GE(run.host.virtual_ms() - resume_at_ms, paused_after * 1000);
    EXPECT_LT(run.host.virtual_ms() - resume_at_ms, (paused_after + 1) * 1000);
}

INSTANTIATE_TEST_SUITE_P(Pairs, OpenAtPauseHeld,
                         ::testing::Values(HeldCase{"36", "4", 1}, HeldCase{"36", "4", 57},
                                           HeldCase{"36", "4", 134}, HeldCase{"12", "2", 20},
                                           HeldCase{"54", "6", 150}));

TEST(OpenAtPause, AtTheEndTheFinishedSchemeWaitsForItsKeyWithoutAHold) {
    ForwardedRun run(finished_scheme);
    const RunEnd end = run.run("36\r4\r");
    EXPECT_EQ(end, RunEnd::out_of_keys);
    EXPECT_FALSE(run.host.held_screen_.has_value());
    EXPECT_FALSE(run.screen->paused());
    EXPECT_EQ(run.scheme->stage, Stage::closing);
    EXPECT_LT(run.host.virtual_ms(), 1000);
    const render::RenderOutcome finished = render_at("36", "4", finished_scheme);
    ASSERT_TRUE(finished.picture_ready) << finished.problem;
    EXPECT_TRUE(run.screen->surface().copy() == finished.surface);
}

TEST(OpenAtPause, APauseBeyondTheRunSkipsEveryWaitAndEndsAtTheFinishedScheme) {
    ForwardedRun run(PauseTarget{100000});
    run.run("24\r4\r");
    EXPECT_FALSE(run.host.held_screen_.has_value());
    EXPECT_EQ(run.scheme->stage, Stage::closing);
    EXPECT_LT(run.host.virtual_ms(), 1000);
}

TEST(OpenAtPause, EveryRecordEntryReachesTheObserversAfterTheControlInOrder) {
    ForwardedRun forwarded(finished_scheme);
    forwarded.run("12\r2\r");
    HeadlessHost host;
    ScreenServices screen(host);
    WindingScheme scheme(screen);
    SchemeRecord plain;
    scheme.observer = &plain;
    host.add_typed("12\r2\r");
    host.run(screen, [&scheme] { scheme.run_program(); });
    ASSERT_EQ(forwarded.record.entries().size(), plain.entries().size());
    for (std::size_t i = 0; i < plain.entries().size(); ++i) {
        EXPECT_EQ(forwarded.record.entries()[i].index(), plain.entries()[i].index()) << i;
    }
}

// The speed a link gives is the pace the same presses of "+" or "-" would set: the program
// itself starts the phase paths at one second again, for the presses as for the link.
TEST(SpeedPresses, StartThePacingWhereThatManyKeyPressesWouldHavePutIt) {
    for (const int presses : {-3, -1, 0, 1, 2, 5}) {
        HeadlessHost host;
        RunRequest request;
        request.typed = pair_keys("12", "2");
        request.speed_presses = presses;
        const std::unique_ptr<ProgramRun> run = make_run(host, request);
        SchemeRecord record;
        run->observers.add(record);
        ScreenServices& screen = run->screen;
        host.run(screen, [&run] { run->program(); });
        double expected = 1;
        for (int i = 0; i < presses; ++i) expected /= 2;
        for (int i = 0; i > presses; --i) expected *= 2;
        int before_paths = 0;
        int in_paths = 0;
        for (const RecordEntry& entry : record.entries()) {
            const auto* pause = std::get_if<PauseMade>(&entry);
            if (pause == nullptr) continue;
            if (pause->stage == Stage::phase_paths) {
                ++in_paths;
                EXPECT_EQ(pause->seconds, 1) << presses;
            } else {
                ++before_paths;
                EXPECT_EQ(pause->seconds, expected) << presses;
            }
        }
        EXPECT_GT(before_paths, 0);
        EXPECT_GT(in_paths, 0);
        EXPECT_TRUE(screen.key_queue_empty());
    }
}

}  // namespace
}  // namespace lapscheme

// Stepping a run from outside on the headless host, as the page's controls do: held at a
// pause on the screen that pause shows, one element forward at a time, back by a new run
// that replays the keys and report answers given before the pause it opens at.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/run.h"
#include "scheme/render_at.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "tools/render/render_run.h"

namespace lapscheme {
namespace {

// The outside world of a held run: each wait of a hold calls `held`, which looks at the
// screen and uses the controls, as a person at the page would.
class SteppedHost : public HeadlessHost {
  public:
    void wait_while_paused() override {
        ++held_waits;
        if (held) held();
        if (++held_waits_guard > 100000) throw std::runtime_error("the hold never ended");
    }
    std::function<void()> held;
    int held_waits = 0;
    int held_waits_guard = 0;
};

struct SteppedRun {
    SteppedRun() { built->observers.add(record); }
    // Keys typed at the prompts, given as the page gives them: queued and logged.
    RunEnd run(const std::string& typed) {
        steps.type_keys(typed);
        return host.run(*screen, [this] { built->program(); });
    }
    // A run opened from a log, with no keys of its own.
    RunEnd run_from(const StepLog& log, std::uint64_t pause) {
        steps.open_at(log, pause);
        return host.run(*screen, [this] { built->program(); });
    }
    std::vector<double> pause_seconds() const {
        std::vector<double> seconds;
        for (const RecordEntry& entry : record.entries()) {
            if (const auto* pause = std::get_if<PauseMade>(&entry))
                seconds.push_back(pause->seconds);
        }
        return seconds;
    }
    SteppedHost host;
    std::unique_ptr<ProgramRun> built = make_run(host, {});
    RunControl& steps = built->control;
    ScreenServices* screen = &built->screen;
    WindingScheme* scheme = &built->scheme;
    SchemeRecord record;
};

Pixels render_at(const std::string& slots, const std::string& poles, std::uint64_t pause) {
    const render::RenderOutcome outcome = testing::render_at(slots, poles, PauseTarget{pause});
    EXPECT_TRUE(outcome.picture_ready) << outcome.problem;
    return outcome.surface;
}

TEST(Stepping, ForwardGoesOnePauseAtATimeAndEachHeldScreenIsThatPausesScreen) {
    SteppedRun run;
    run.steps.hold();
    std::vector<std::uint64_t> held_at;
    std::vector<Pixels> screens;
    run.host.held = [&] {
        if (held_at.empty() || held_at.back() != run.steps.pause_number()) {
            held_at.push_back(run.steps.pause_number());
            screens.push_back(run.screen->surface().copy());
        }
        if (held_at.size() == 6) {
            run.screen->request_exit();
            return;
        }
        run.steps.forward();
    };
    EXPECT_EQ(run.run("36\r4\r"), RunEnd::program_ended);
    ASSERT_EQ(held_at, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6}));
    for (std::size_t i = 0; i < held_at.size(); ++i) {
        EXPECT_TRUE(screens[i] == render_at("36", "4", held_at[i])) << "pause " << held_at[i];
    }
    // The controls are not keys: none reached the queue, and the pace is the program's own.
    EXPECT_TRUE(run.screen->key_queue_empty());
    EXPECT_EQ(run.pause_seconds(), std::vector<double>(6, 1.0));
    // Forward skipped the waits: only the typing took time.
    EXPECT_LT(run.host.virtual_ms(), 1000);
}

TEST(Stepping, AHoldStopsThePausesClockAndResumeWaitsOnlyWhatWasLeft) {
    SteppedRun run;
    run.steps.hold();
    std::int64_t resumed_at = -1;
    run.host.held = [&] {
        // A long look at pause 1, then the drawing goes on by itself.
        run.host.HeadlessHost::sleep_ms(60000);
        resumed_at = run.host.virtual_ms();
        run.steps.resume();
    };
    std::int64_t second_pause_at = -1;
    struct Watch : SchemeObserver {
        std::function<void(const RecordEntry&)> seen;
        void drawn(const RecordEntry& entry) override { seen(entry); }
    } watch;
    watch.seen = [&](const RecordEntry& entry) {
        const auto* pause = std::get_if<PauseMade>(&entry);
        if (pause != nullptr && pause->number == 2) {
            second_pause_at = run.host.virtual_ms();
            run.screen->request_exit();
        }
    };
    run.built->observers.add(watch);
    run.run("36\r4\r");
    ASSERT_GE(resumed_at, 60000);
    ASSERT_GE(second_pause_at, 0);
    // Pause 1 waited its one second in all, most of it before the hold took effect.
    EXPECT_LE(second_pause_at - resumed_at, 1000);
    EXPECT_GE(run.host.virtual_ms(), 60000);
    EXPECT_FALSE(run.steps.held());
}

// Forward from pause K, then back: the run opened at K from the log shows K's screen again.
struct BackCase {
    std::string slots;
    std::string poles;
    std::uint64_t pause;
};

class SteppingBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(SteppingBack, ForwardThenBackShowsTheSameScreen) {
    const BackCase& c = GetParam();
    SteppedRun first;
    first.steps.open_at({}, c.pause);
    std::optional<Pixels> at_pause;
    std::optional<std::uint64_t> back_to;
    first.host.held = [&] {
        if (!at_pause) {
            at_pause = first.screen->surface().copy();
            first.steps.forward();
            return;
        }
        back_to = first.steps.back_target();
        first.screen->request_exit();
    };
    first.run(c.slots + "\r" + c.poles + "\r");
    ASSERT_TRUE(at_pause.has_value());
    ASSERT_EQ(back_to, c.pause);

    SteppedRun second;
    std::optional<Pixels> back_screen;
    second.host.held = [&] {
        back_screen = second.screen->surface().copy();
        second.screen->request_exit();
    };
    second.run_from(first.steps.log(), *back_to);
    ASSERT_TRUE(back_screen.has_value());
    EXPECT_EQ(second.steps.pause_number(), c.pause);
    EXPECT_TRUE(*back_screen == *at_pause);
    EXPECT_TRUE(*back_screen == render_at(c.slots, c.poles, c.pause));
    EXPECT_LT(second.host.virtual_ms(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SteppingBack,
                         ::testing::Values(BackCase{"36", "4", 57}, BackCase{"36", "4", 133},
                                           BackCase{"12", "2", 2}, BackCase{"54", "6", 150}));

TEST(Stepping, BackReplaysTheSpeedKeysAndTheReportAnswersGivenBeforeThatPause) {
    // 0 slots on 4 poles raise two failure reports while the phase paths are drawn.
    SteppedRun first;
    first.host.add_answer(true);
    first.host.add_answer(true);
    first.steps.hold();
    const std::uint64_t last = 39;
    first.host.held = [&] {
        const std::uint64_t at = first.steps.pause_number();
        if (at == 3 || at == 5) {
            // "+" at two pauses, given as the page gives keys.
            first.screen->key_pressed(KeyEntry{'+', 0});
            first.steps.key_given(KeyEntry{'+', 0});
        }
        if (at == last) {
            first.screen->request_exit();
            return;
        }
        first.steps.forward();
    };
    first.run("0\r4\r");
    const std::size_t asked = first.host.reports().size();
    ASSERT_EQ(asked, 2U);
    ASSERT_EQ(first.steps.log().answers.size(), asked);
    const std::uint64_t first_report = first.steps.log().answers[0].after_pause;
    const std::uint64_t second_report = first.steps.log().answers[1].after_pause;
    ASSERT_LT(first_report + 1, second_report);
    ASSERT_LT(second_report, last - 1);
    const std::vector<double> first_seconds = first.pause_seconds();
    ASSERT_EQ(first_seconds.size(), last);
    // The pace halved after each "+".
    EXPECT_EQ(first_seconds[2], 1.0);
    EXPECT_EQ(first_seconds[3], 0.5);
    EXPECT_EQ(first_seconds[5], 0.25);

    SteppedRun second;
    std::optional<Pixels> held;
    second.host.held = [&] {
        held = second.screen->surface().copy();
        second.screen->request_exit();
    };
    second.run_from(first.steps.log(), last - 1);
    ASSERT_TRUE(held.has_value());
    // Nobody was asked again: the answers came from the log, as many as were given by then.
    EXPECT_TRUE(second.host.reports().empty());
    EXPECT_EQ(second.steps.log().answers.size(), asked);
    EXPECT_EQ(second.pause_seconds(),
              std::vector<double>(first_seconds.begin(), first_seconds.end() - 1));
    // The log of the new run is what it replayed: going back again works from it.
    EXPECT_EQ(second.steps.log().keys.size(), first.steps.log().keys.size());

    // Opened between the two reports, only the first answer is replayed; going on from
    // there asks the second report anew.
    SteppedRun third;
    third.host.held = [&] { third.steps.resume(); };
    third.host.add_answer(true);
    third.run_from(first.steps.log(), second_report);
    EXPECT_EQ(third.host.reports().size(), 1U);
    ASSERT_EQ(third.steps.log().answers.size(), 2U);
    EXPECT_EQ(third.steps.log().answers[1].after_pause, second_report);
    EXPECT_TRUE(third.steps.drawing_complete());
}

TEST(Stepping, BackTargetIsThePauseBeforeTheOneOnScreenOrTheLastOnceComplete) {
    struct Case {
        std::vector<RecordEntry> entries;
        std::optional<std::uint64_t> target;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{PauseMade{1, Stage::slot_tables, 1}}, std::nullopt},
        {{PauseMade{1, Stage::slot_tables, 1}, PauseMade{2, Stage::slot_tables, 1}}, 1},
        {{PauseMade{57, Stage::slot_tables, 1}, ConductorDrawn{}}, 56},
        {{PauseMade{134, Stage::phase_paths, 1}, DrawingComplete{}}, 134},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HeadlessHost host;
        RunControl steps(host);
        for (const RecordEntry& entry : cases[i].entries) steps.drawn(entry);
        EXPECT_EQ(steps.back_target(), cases[i].target) << "case " << i;
    }
}

// Controls pressed while the waits are skipped towards a pause (a Back or Forward under way)
// count from that pause, not from the pause the skip has reached.
TEST(Stepping, ControlsDuringASkipCountFromThePauseItSkipsTo) {
    struct Watch : SchemeObserver {
        std::function<void(const RecordEntry&)> seen;
        void drawn(const RecordEntry& entry) override { seen(entry); }
    };
    enum class Press { forward, back, resume };
    for (const Press press : {Press::forward, Press::back, Press::resume}) {
        SteppedRun run;
        run.steps.open_at({}, 50);
        std::optional<std::uint64_t> back_to;
        std::int64_t pause_50_at = -1;
        Watch watch;
        watch.seen = [&](const RecordEntry& entry) {
            const auto* pause = std::get_if<PauseMade>(&entry);
            if (pause == nullptr) return;
            if (pause->number == 10) {
                EXPECT_TRUE(run.steps.skipping());
                if (press == Press::forward) run.steps.forward();
                if (press == Press::back) back_to = run.steps.back_target();
                if (press == Press::resume) run.steps.resume();
            }
            if (pause->number == 50) pause_50_at = run.host.virtual_ms();
            if (pause->number == 60) run.screen->request_exit();
        };
        run.built->observers.add(watch);
        std::vector<std::uint64_t> held_at;
        run.host.held = [&] {
            held_at.push_back(run.steps.pause_number());
            run.screen->request_exit();
        };
        run.run("36\r4\r");
        // The skip went on to pause 50 in every case.
        EXPECT_GE(pause_50_at, 0);
        EXPECT_LT(pause_50_at, 1000);
        switch (press) {
            case Press::forward:
                EXPECT_EQ(held_at, std::vector<std::uint64_t>{51});
                break;
            case Press::back:
                EXPECT_EQ(back_to, 49U);
                EXPECT_EQ(held_at, std::vector<std::uint64_t>{50});
                break;
            case Press::resume:
                // No hold: the drawing went on at its pace from pause 50.
                EXPECT_TRUE(held_at.empty());
                EXPECT_GE(run.host.virtual_ms() - pause_50_at, 10 * 1000);
                break;
        }
    }
}

TEST(Stepping, ForwardAtTheLastPauseEndsOnTheFinishedSchemeThatWaitsForItsKey) {
    SteppedRun run;
    run.steps.open_at({}, 134);
    run.host.held = [&] { run.steps.forward(); };
    EXPECT_EQ(run.run("36\r4\r"), RunEnd::out_of_keys);
    EXPECT_EQ(run.scheme->stage, Stage::closing);
    EXPECT_TRUE(run.steps.drawing_complete());
    EXPECT_FALSE(run.steps.held());
    EXPECT_EQ(run.host.held_waits, 1);
}

}  // namespace
}  // namespace lapscheme

// The page's controls on a run opened at a pause as a link opens it, on the headless host
// standing in for the page: Forward steps a run held by the program's Pause one element and
// holds it again, Back and New numbers end the run and name the one that follows.
#include "run/page_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "scheme/render_at.h"
#include "screen/host/headless_host.h"

namespace lapscheme {
namespace {

// Each wait of a hold calls `held`, as the page's buttons would be pressed meanwhile.
class PageHost : public HeadlessHost {
  public:
    void wait_while_paused() override {
        if (held) held();
        if (++rounds > 1000) throw std::runtime_error("the hold never ended");
    }
    std::function<void()> held;
    int rounds = 0;
};

struct LinkedRun {
    explicit LinkedRun(std::uint64_t pause) {
        RunRequest request;
        request.typed = pair_keys("36", "4");
        request.at_pause = PauseTarget{pause};
        request.hold_by = HoldBy::program_pause;
        run = make_run(host, request);
    }
    RunEnd go() {
        return host.run(run->screen, [this] { run->program(); });
    }
    PageHost host;
    std::unique_ptr<ProgramRun> run;
    NextRun next;
};

TEST(PageCommand, IsReadFromTheNumberThePageGives) {
    EXPECT_EQ(page_command(0), PageCommand::hold);
    EXPECT_EQ(page_command(1), PageCommand::resume);
    EXPECT_EQ(page_command(2), PageCommand::forward);
    EXPECT_EQ(page_command(3), PageCommand::back);
    EXPECT_EQ(page_command(4), PageCommand::new_numbers);
    EXPECT_EQ(page_command(-1), std::nullopt);
    EXPECT_EQ(page_command(5), std::nullopt);
}

TEST(PageCommand, AChosenPitchIsReadFromItsNumberAndNoOtherNumber) {
    EXPECT_EQ(chosen_pitch_of(choose_pitch_base + 7), 7);
    EXPECT_EQ(chosen_pitch_of(choose_pitch_base + 1), 1);
    EXPECT_EQ(chosen_pitch_of(choose_pitch_base), std::nullopt);
    EXPECT_EQ(chosen_pitch_of(4), std::nullopt);
    EXPECT_EQ(chosen_pitch_of(choose_pitch_base + highest_pitch_choice + 1), std::nullopt);
    EXPECT_EQ(page_command(choose_pitch_base + 7), std::nullopt);
}

TEST(PageCommand, ForwardStepsARunHeldByItsPauseOneElementAndHoldsItAgain) {
    LinkedRun linked(57);
    std::vector<std::uint64_t> held_at;
    std::vector<Pixels> screens;
    linked.host.held = [&] {
        const std::uint64_t at = linked.run->control.pause_number();
        if (held_at.empty() || held_at.back() != at) {
            held_at.push_back(at);
            screens.push_back(linked.run->screen.surface().copy());
        }
        if (held_at.size() == 3) {
            linked.run->screen.request_exit();
            return;
        }
        obey_page_command(PageCommand::forward, *linked.run, linked.next);
    };
    EXPECT_EQ(linked.go(), RunEnd::program_ended);
    ASSERT_EQ(held_at, (std::vector<std::uint64_t>{57, 58, 59}));
    for (std::size_t i = 0; i < held_at.size(); ++i) {
        const auto rendered = testing::render_at("36", "4", PauseTarget{held_at[i]});
        ASSERT_TRUE(rendered.picture_ready) << rendered.problem;
        EXPECT_TRUE(screens[i] == rendered.surface) << "pause " << held_at[i];
    }
    // Held by the program's Pause all along, not by the control; nothing reached the queue.
    EXPECT_FALSE(linked.run->control.held());
    EXPECT_TRUE(linked.run->screen.key_queue_empty());
    EXPECT_EQ(linked.next.kind, NextRun::Kind::none);
}

TEST(PageCommand, BackEndsTheRunAndOpensTheNextAtThePauseBefore) {
    LinkedRun linked(57);
    linked.host.held = [&] { obey_page_command(PageCommand::back, *linked.run, linked.next); };
    EXPECT_EQ(linked.go(), RunEnd::program_ended);
    EXPECT_EQ(linked.next.kind, NextRun::Kind::back);
    EXPECT_EQ(linked.next.back_to, 56u);
    EXPECT_EQ(linked.host.rounds, 1);
}

TEST(PageCommand, BackAtTheFirstPauseDoesNothingAndNewNumbersEndsTheRun) {
    LinkedRun linked(1);
    linked.host.held = [&] {
        if (linked.host.rounds == 0) {
            obey_page_command(PageCommand::back, *linked.run, linked.next);
            EXPECT_EQ(linked.next.kind, NextRun::Kind::none);
            EXPECT_FALSE(linked.run->screen.exit_requested());
            return;
        }
        obey_page_command(PageCommand::new_numbers, *linked.run, linked.next);
    };
    EXPECT_EQ(linked.go(), RunEnd::program_ended);
    EXPECT_EQ(linked.next.kind, NextRun::Kind::new_numbers);
    EXPECT_EQ(linked.host.rounds, 2);
    EXPECT_EQ(linked.run->control.pause_number(), 1u);
}

}  // namespace
}  // namespace lapscheme

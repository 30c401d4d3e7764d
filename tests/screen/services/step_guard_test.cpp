// The guard between program steps on its own: which failure a step reports and with which
// number, what Yes and No do, and how an exit request and a pause end or hold a step, and
// how the Right arrow steps a held program on to its next pause.
#include "screen/services/step_guard.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "screen/entry/key_names.h"
#include "screen/services/failure.h"
#include "screen/services/program_end.h"

namespace lapscheme {
namespace {

// Records the reports and answers them from a script; a pause hold counts its rounds and
// ends the pause through the guard after the given number with the given key.
class ScriptedHost : public Host {
  public:
    // The clock and every wait do nothing, so what the guard does here depends only on the
    // scripted answers and on the pause hold below.
    std::int64_t now_ms() override { return 0; }
    void sleep_ms(int) override {}
    void wait_for_key_ms(int) override {}
    // Each call is one round of a pause hold; on the round equal to resume_after_rounds it hands
    // resume_key to the guard through take_held_key, which is what ends the hold in these tests,
    // and with the defaults that happens on the third round.
    void wait_while_paused() override {
        ++hold_rounds;
        if (hold_rounds == resume_after_rounds && guard != nullptr) {
            guard->take_held_key(resume_key);
        }
    }
    void wake() override { ++wakes; }
    void set_caption(const std::string&) override {}
    // Records every report and answers from the front of the script; an empty script answers Yes,
    // so only a test that fills answers ever sees No.
    bool ask_continue(const Failure& failure) override {
        reports.push_back(failure);
        const bool yes = answers.empty() || answers.front();
        if (!answers.empty()) answers.pop_front();
        return yes;
    }

    std::vector<Failure> reports;
    std::deque<bool> answers;
    StepGuard* guard = nullptr;
    int hold_rounds = 0;
    int resume_after_rounds = 3;
    // An ordinary key, not the Right arrow, so handing it to a held guard resumes the run without
    // stepping.
    KeyEntry resume_key{'r', 0};
    int wakes = 0;
};

// Two failures are raised in one step: once skip_failed_step has returned true, exactly one report
// exists, with the first code and the step number 41 given to SourceLine::current; the second
// raise adds nothing.
TEST(StepGuard, TheFirstFailureOfAStepIsReportedOnceWithItsStepNumber) {
    ScriptedHost host;
    StepGuard guard(host);
    EXPECT_FALSE(guard.skip_failed_step());
    guard.raise_failure(subscript_out_of_range, SourceLine::current(41));
    guard.raise_failure(overflow, SourceLine::current(42));
    EXPECT_TRUE(guard.failure_pending());
    EXPECT_TRUE(guard.skip_failed_step()) << "the rest of the step does nothing";
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].code, subscript_out_of_range);
    EXPECT_EQ(host.reports[0].step_number, 41);
    EXPECT_FALSE(guard.failure_pending()) << "Yes goes on with the next step";
    guard.end_step();
    EXPECT_EQ(host.reports.size(), 1u) << "a step without a failure reports nothing";
}

// The script answers No, so end_step throws ProgramEnd, and the failure is no longer pending
// afterwards.
TEST(StepGuard, NoToAReportEndsTheRun) {
    ScriptedHost host;
    host.answers = {false};
    StepGuard guard(host);
    guard.raise_failure(illegal_function_call, SourceLine::current(7));
    EXPECT_THROW(guard.end_step(), ProgramEnd);
    EXPECT_FALSE(guard.failure_pending());
}

// request_exit wakes the host once and clears the pause; the exit request stays set, so end_step
// still throws after end_if_exit_requested has thrown.
TEST(StepGuard, AnExitRequestEndsTheRunAtTheEndOfAStepAndWakesTheProgram) {
    ScriptedHost host;
    StepGuard guard(host);
    EXPECT_NO_THROW(guard.end_if_exit_requested());
    guard.request_pause();
    guard.request_exit();
    EXPECT_EQ(host.wakes, 1);
    EXPECT_FALSE(guard.paused()) << "an exit request also ends a pause";
    EXPECT_THROW(guard.end_if_exit_requested(), ProgramEnd);
    EXPECT_THROW(guard.end_step(), ProgramEnd);
}

// end_step holds through wait_while_paused until the scripted 'r' on round 3 clears the pause;
// afterwards nothing is held, so take_held_key turns the same key down.
TEST(StepGuard, APauseHoldsTheEndOfAStepUntilAKeyResumes) {
    ScriptedHost host;
    StepGuard guard(host);
    host.guard = &guard;
    guard.request_pause();
    EXPECT_TRUE(guard.paused());
    guard.end_step();
    EXPECT_EQ(host.hold_rounds, 3);
    EXPECT_FALSE(guard.paused());
    EXPECT_FALSE(guard.take_held_key(KeyEntry{'r', 0}))
        << "a key without a pause is a key to queue";
}

const KeyEntry right_arrow = key_from_named(NamedKey::right);

// The Right arrow on a paused guard is taken, clears paused and sets stepping; the next end_step
// runs without a hold but arms hold_at_pause and pauses again; the end_step after that holds three
// rounds until 'r', which clears stepping and hold_at_pause.
TEST(StepGuard, TheRightArrowEndsAHoldOnlyUntilTheNextPause) {
    ScriptedHost host;
    StepGuard guard(host);
    host.guard = &guard;
    guard.request_pause();
    EXPECT_TRUE(guard.take_held_key(right_arrow)) << "the key steps and is not queued";
    EXPECT_FALSE(guard.paused());
    EXPECT_TRUE(guard.stepping());
    guard.end_step();
    EXPECT_EQ(host.hold_rounds, 0) << "the steps up to the next pause run";
    EXPECT_TRUE(guard.hold_at_pause()) << "the next pause holds the program";
    EXPECT_FALSE(guard.stepping());
    EXPECT_TRUE(guard.paused());
    guard.end_step();
    EXPECT_EQ(host.hold_rounds, 3) << "held there until a key";
    EXPECT_FALSE(guard.paused());
    EXPECT_FALSE(guard.stepping()) << "that key, not the Right arrow, resumed the run";
    EXPECT_FALSE(guard.hold_at_pause()) << "the pause after it is waited as usual";
}

// Here the hold ends after one round with the Right arrow, so each end_step holds once and leaves
// stepping and hold_at_pause set; hold_rounds is reset so each pause is counted alone, and after
// three pauses the guard is still paused.
TEST(StepGuard, EachRightArrowGoesOnOnePauseFurther) {
    ScriptedHost host;
    StepGuard guard(host);
    host.guard = &guard;
    host.resume_after_rounds = 1;
    host.resume_key = right_arrow;
    guard.request_pause();
    for (int pause = 1; pause <= 3; ++pause) {
        guard.end_step();
        EXPECT_EQ(host.hold_rounds, 1) << "held once at pause " << pause;
        host.hold_rounds = 0;
        EXPECT_TRUE(guard.stepping());
        ASSERT_TRUE(guard.hold_at_pause()) << pause;
    }
    EXPECT_TRUE(guard.paused());
}

// Without a pause the Right arrow is not taken, step_forward returns false and nothing is woken.
TEST(StepGuard, ARunningProgramIsNotHeldAtItsPausesAndQueuesTheRightArrow) {
    ScriptedHost host;
    StepGuard guard(host);
    EXPECT_FALSE(guard.take_held_key(right_arrow));
    EXPECT_FALSE(guard.stepping());
    EXPECT_FALSE(guard.hold_at_pause());
    EXPECT_FALSE(guard.paused());
    EXPECT_FALSE(guard.step_forward());
    EXPECT_EQ(host.wakes, 0);
}

// step_forward from a pause returns true and wakes the host once; while stepping, keys are not
// taken; a pause request sets paused without arming hold_at_pause, and an exit request after a
// second step_forward clears stepping and hold_at_pause and makes end_step throw.
TEST(StepGuard, KeysWhileSteppingAreQueuedAndPauseOrExitEndTheStep) {
    ScriptedHost host;
    StepGuard guard(host);
    guard.request_pause();
    EXPECT_TRUE(guard.step_forward());
    EXPECT_EQ(host.wakes, 1) << "the held program is woken";
    EXPECT_FALSE(guard.take_held_key(right_arrow)) << "not held: a key to queue";
    EXPECT_FALSE(guard.take_held_key(KeyEntry{'r', 0}));
    EXPECT_TRUE(guard.stepping());

    guard.request_pause();
    EXPECT_TRUE(guard.paused()) << "Pause while stepping holds at the end of the step";
    EXPECT_FALSE(guard.hold_at_pause());

    EXPECT_TRUE(guard.step_forward());
    guard.request_exit();
    EXPECT_FALSE(guard.stepping());
    EXPECT_FALSE(guard.hold_at_pause()) << "an exit request ends the step";
    EXPECT_THROW(guard.end_step(), ProgramEnd);
}

}  // namespace
}  // namespace lapscheme

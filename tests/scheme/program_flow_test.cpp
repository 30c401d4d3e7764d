/*
 * Tests the pacing step and the program's flow once a scheme is drawn, all in virtual time on a
 * simulated host. The PaceStep fixture drives pace_step directly and records the pause and the key
 * each step leaves; the later tests run the whole program and compare screen cells, pixels and the
 * virtual clock against a plain run that had no keys after its entries. FinishedDrawing supplies
 * that plain run's end time, and the other tests queue keys at times measured from it. The
 * expected flow is: the drawing ends, the program waits for a key, shows the closing prompt, then
 * ends on a second key.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

// --- The pacing step ---------------------------------------------------------------------

// Runs count pacing steps from a pause of 1 second, with the given keys queued first.
class PaceStep : public ::testing::Test {
  protected:
    // Each step's pause and taken key are read right after pace_step returns, so entry i of delays
    // and keys belongs to step i + 1.
    void pace(int count) {
        run.host.run(run.screen, [this, count] {
            // Set inside the hosted run so every case starts from the same 1 second pause.
            run.scheme.step_delay = 1;
            for (int i = 0; i < count; ++i) {
                run.scheme.pace_step();
                delays.push_back(run.scheme.step_delay.value());
                keys.push_back(run.scheme.speed_key);
            }
        });
    }

    SchemeRun run;
    std::vector<float> delays;
    std::vector<std::string> keys;
};

// Keys queued before the steps: what each step took, the pause it left and the time slept.
struct PaceCase {
    const char* name;
    // Keys with scan code 0 are queued as typed characters, the others with their scan code.
    std::vector<KeyEntry> queued;
    int steps;
    std::vector<std::string> taken;
    std::vector<float> delays;
    // The sum of the pauses of all steps, in milliseconds.
    std::int64_t slept_ms;
};

std::vector<KeyEntry> typed(const std::string& text) {
    std::vector<KeyEntry> keys;
    for (const char c : text) keys.push_back(KeyEntry{static_cast<std::uint8_t>(c), 0});
    return keys;
}

// Taken by the step as the two-character string "\0\x48".
const KeyEntry up_key{0, 72};  // NUL and its scan code

// Pauses add up to slept_ms: for the four other keys the steps sleep 1, 1, 1 and 2 seconds, 5000
// ms; for "+-" they sleep 0.5 and then 1, 1500 ms.
const PaceCase pace_cases[] = {
    {"MinusDoublesThePauseOfTheSameStep", typed("-"), 1, {"-"}, {2}, 2000},
    {"PlusHalvesThePauseOfTheSameStep", typed("+"), 1, {"+"}, {0.5f}, 500},
    {"WithoutAKeyWaitsOneSecond", {}, 1, {""}, {1}, 1000},
    {"OtherKeysAreTakenOneEachAndChangeNothing",
     {KeyEntry{'a', 0}, KeyEntry{'5', 0}, up_key, KeyEntry{'-', 0}},
     4,
     {"a", "5", std::string{'\0', '\x48'}, "-"},
     {1, 1, 1, 2},
     5000},
    {"PlusThenMinusHalveOneStepAndRestoreTheNext", typed("+-"), 2, {"+", "-"}, {0.5f, 1}, 1500},
};

class PaceStepKeys : public PaceStep, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceStepKeys, TakesOneKeyAStepAndSleepsItsPause) {
    const PaceCase& c = GetParam();
    for (const KeyEntry& key : c.queued) {
        // A key with a scan code comes as it is; a character comes as typed.
        if (key.scan_code != 0) {
            run.host.add_key(key);
        } else {
            run.host.add_typed(std::string(1, static_cast<char>(key.character)));
        }
    }
    pace(c.steps);
    EXPECT_EQ(keys, c.taken);
    EXPECT_EQ(delays, c.delays);
    EXPECT_EQ(run.host.slept_ms(), c.slept_ms);
}

INSTANTIATE_TEST_SUITE_P(Keys, PaceStepKeys, ::testing::ValuesIn(pace_cases),
                         [](const ::testing::TestParamInfo<PaceCase>& case_info) {
                             return std::string(case_info.param.name);
                         });

// 150 "+" presses, then two "-" presses.
TEST_F(PaceStep, HundredFiftyHalvingsUnderflowThePauseToZeroForGood) {
    run.host.add_typed(std::string(150, '+') + "--");
    pace(152);
    // Entry 148 is the 149th halving, 2^-149, the smallest float denormal.
    EXPECT_EQ(delays.at(148), std::numeric_limits<float>::denorm_min());
    // The next halving gives 2^-150, which rounds to zero, so doubling can never bring the pause
    // back.
    EXPECT_EQ(delays.at(149), 0.0f);
    // 0 + 0 stays 0.
    EXPECT_EQ(delays.at(150), 0.0f);
    EXPECT_EQ(delays.at(151), 0.0f);
}

// The third step must throw before it takes a key: only two pauses are recorded and the clock
// shows 2000 + 4000 = 6000 ms.
TEST_F(PaceStep, StepBeyondTheLimitEndsTheRunBeforeTakingAKey) {
    run.scheme.pace_limit = 2;
    run.host.add_typed("---");
    EXPECT_THROW(pace(3), PaceLimitReached);
    EXPECT_EQ(delays, (std::vector<float>{2, 4}));
    EXPECT_EQ(run.host.slept_ms(), 6000);
    EXPECT_FALSE(run.screen.key_queue_empty()) << "the third key was taken";
}

TEST_F(PaceStep, CountsItsStepsForTheCurrentStage) {
    // The stage only chooses which counter a step adds to; total_paced_steps counts every step.
    run.scheme.stage = Stage::conductor_pattern;
    pace(3);
    EXPECT_EQ(run.scheme.paced_steps[static_cast<std::size_t>(Stage::conductor_pattern)], 3u);
    EXPECT_EQ(run.scheme.paced_steps[static_cast<std::size_t>(Stage::slot_tables)], 0u);
    EXPECT_EQ(run.scheme.total_paced_steps, 3u);
}

// --- The whole run -----------------------------------------------------------------------

std::uint64_t steps_of(const WindingScheme& scheme, Stage stage) {
    return scheme.paced_steps[static_cast<std::size_t>(stage)];
}

// Where a run with no key after the entries stands once the drawing is complete: it
// waits for the key after the drawing.
struct FinishedDrawing {
    // No key is queued after the entries, so the run stops at the wait after the drawing and
    // end_ms is the virtual time of that wait.
    explicit FinishedDrawing(const std::string& slots = "36", const std::string& poles = "4") {
        run.run(slots, poles);
        end_ms = run.host.virtual_ms();
    }
    SchemeRun run;
    std::int64_t end_ms = 0;
};

TEST(ProgramFlow, AfterTheDrawingTheSpeedHintIsErasedAndTheRunWaitsForAKey) {
    FinishedDrawing drawing;
    const SchemeRun& run = drawing.run;
    ASSERT_EQ(run.end, RunEnd::out_of_keys);
    EXPECT_EQ(run.scheme.stage, Stage::closing);
    // The speed hint covers row 2, columns 8 to 73, 66 cells; they must hold blanks with no pixel
    // set.
    EXPECT_EQ(text_at(run.screen.surface(), 2, 8, 66), std::string(66, ' '));
    for (int column = 8; column <= 73; ++column) {
        EXPECT_EQ(color_at(run.screen.surface(), 2, column), no_set_pixel)
            << "row 2, column " << column;
    }
    EXPECT_EQ(run.screen.current_color(), 11);
    EXPECT_EQ(run.screen.scaling(), Scaling::smooth);
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 80), std::string(80, ' '))
        << "no closing prompt yet";
    // The logo and the credit line stay.
    EXPECT_EQ(run.pixel(27, 10), 15);
    EXPECT_EQ(run.pixel(40, 2), 15);
    EXPECT_NE(text_at(run.screen.surface(), 1, 10, 62), std::string(62, ' '));
}

TEST(ProgramFlow, TheKeyAfterTheDrawingBringsUpTheClosingPromptInColorEleven) {
    // The plain run's end time places keys just before or after the end of this identical run.
    const std::int64_t end_ms = FinishedDrawing().end_ms;
    SchemeRun run;
    run.host.add_typed("x", end_ms + 5000);
    ASSERT_EQ(run.run("36", "4"), RunEnd::out_of_keys) << "the prompt waits for its key";
    // The clock must pass the key's arrival time, so the wait was answered by that key and by
    // nothing earlier.
    EXPECT_GE(run.host.virtual_ms(), end_ms + 5000) << "the wait ended before the key";
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 26), "Press any key to continue ");
    EXPECT_EQ(color_at(run.screen.surface(), 30, 1), 11);
}

TEST(ProgramFlow, TheSecondKeyAfterTheDrawingEndsTheProgram) {
    const std::int64_t end_ms = FinishedDrawing().end_ms;
    SchemeRun run;
    run.host.add_typed("x", end_ms + 5000);
    run.host.add_typed("y", end_ms + 6000);
    EXPECT_EQ(run.run("36", "4"), RunEnd::program_ended);
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 25), "Press any key to continue");
}

TEST(ProgramFlow, KeyStillQueuedWhenTheDrawingEndsDoesNotAnswerTheWait) {
    const std::int64_t end_ms = FinishedDrawing().end_ms;
    SchemeRun run;
    // Pressed during the last pause, after its pacing step took its key.
    run.host.add_typed("x", end_ms - 500);
    ASSERT_EQ(run.run("36", "4"), RunEnd::out_of_keys);
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 25), std::string(25, ' '))
        << "a key typed ahead during the drawing brought up the closing prompt";
    // The wait drops the key typed ahead: the queue is empty, yet no prompt appeared.
    EXPECT_TRUE(run.screen.key_queue_empty()) << "the key typed ahead was kept";
}

TEST(ProgramFlow, KeyPressedOnceTheDrawingIsCompleteAnswersTheWaitAfterKeysTypedAhead) {
    const std::int64_t end_ms = FinishedDrawing().end_ms;
    SchemeRun run;
    // "xy" is dropped as typed ahead; "z", pressed 2 seconds after the end, answers the wait.
    run.host.add_typed("xy", end_ms - 500);
    run.host.add_typed("z", end_ms + 2000);
    ASSERT_EQ(run.run("36", "4"), RunEnd::out_of_keys) << "the prompt waits for its key";
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 25), "Press any key to continue");
    EXPECT_GE(run.host.virtual_ms(), end_ms + 2000) << "the wait ended before the key";
}

TEST(ProgramFlow, SpeedKeysPressedAfterTheDrawingDoNotAnswerTheWait) {
    const std::int64_t end_ms = FinishedDrawing().end_ms;
    SchemeRun run;
    run.host.add_typed("+", end_ms + 1000);
    run.host.add_typed("-", end_ms + 2000);
    ASSERT_EQ(run.run("36", "4"), RunEnd::out_of_keys);
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 25), std::string(25, ' '))
        << "a speed key brought up the closing prompt";
}

TEST(ProgramFlow, OtherKeyAfterSpeedKeysAnswersTheWaitAndTheClosingPrompt) {
    const std::int64_t end_ms = FinishedDrawing().end_ms;
    SchemeRun run;
    // Speed keys are passed over both at the wait and at the closing prompt: "x" answers the wait
    // and "y" the prompt.
    run.host.add_typed("+-", end_ms + 1000);
    run.host.add_typed("x", end_ms + 2000);
    run.host.add_typed("+-", end_ms + 3000);
    run.host.add_typed("y", end_ms + 4000);
    ASSERT_EQ(run.run("36", "4"), RunEnd::program_ended);
    EXPECT_EQ(text_at(run.screen.surface(), 30, 1, 25), "Press any key to continue");
    EXPECT_GE(run.host.virtual_ms(), end_ms + 4000) << "a speed key ended the closing prompt";
}

// Holding "+" to hurry the end of the drawing: twenty presses 100 ms apart from the start of
// U's path on, most of them queued when the drawing ends or pressed after it.
struct HeldPlusThroughTheEnd {
    HeldPlusThroughTheEnd() {
        // 6 slots on 2 poles; each phase-path step of this plain run sleeps 1 second, so the paths
        // start path_steps seconds before the end.
        const FinishedDrawing plain("6", "2");
        const auto path_steps = steps_of(plain.run.scheme, Stage::phase_paths);
        path_start_ms = plain.end_ms - 1000 * static_cast<std::int64_t>(path_steps);
        finished = plain.run.screen.surface().copy();
        // The presses run from 0.5 s to 2.4 s after the paths start, so the halved pauses shorten
        // the drawing and the last presses land near or after its end.
        for (int press = 0; press < 20; ++press) {
            run.host.add_typed("+", path_start_ms + 500 + 100 * press);
        }
    }
    SchemeRun run;
    std::int64_t path_start_ms = 0;
    Pixels finished{};
};

TEST(ProgramFlow, FinishedSchemeStaysWhenPlusIsHeldThroughTheEndOfTheDrawing) {
    HeldPlusThroughTheEnd held;
    ASSERT_EQ(held.run.run("6", "2"), RunEnd::out_of_keys) << "the speed keys ended the program";
    EXPECT_EQ(held.run.scheme.stage, Stage::closing);
    EXPECT_EQ(text_at(held.run.screen.surface(), 30, 1, 25), std::string(25, ' '))
        << "the speed keys brought up the closing prompt";
    // Speed keys at the end must not clear or alter the drawn scheme.
    EXPECT_TRUE(held.run.screen.surface().copy() == held.finished)
        << "the screen is not the finished scheme";
}

TEST(ProgramFlow, KeyAfterPlusHeldThroughTheEndStillEndsTheRunInTwoPresses) {
    HeldPlusThroughTheEnd held;
    // Keys at 5 and 6 seconds after the paths start, past the shortened drawing, answer the wait
    // and then the prompt.
    held.run.host.add_typed("x", held.path_start_ms + 5000);
    held.run.host.add_typed("y", held.path_start_ms + 6000);
    ASSERT_EQ(held.run.run("6", "2"), RunEnd::program_ended);
    EXPECT_EQ(text_at(held.run.screen.surface(), 30, 1, 25), "Press any key to continue");
    EXPECT_GE(held.run.host.virtual_ms(), held.path_start_ms + 6000);
}

TEST(ProgramFlow, SlowerPaceFromTheTablesHoldsThroughThePatternAndEndsAtThePhasePaths) {
    FinishedDrawing plain;
    SchemeRun slowed;
    // Taken by the first pacing step of the slot tables.
    ASSERT_EQ(slowed.run_typed("36\r4\r-"), RunEnd::out_of_keys);
    const WindingScheme& scheme = slowed.scheme;
    ASSERT_GT(steps_of(scheme, Stage::phase_paths), 0u);
    EXPECT_EQ(scheme.total_paced_steps, plain.run.scheme.total_paced_steps);
    // Every step of the tables and the pattern waits 2 seconds, every phase-path step 1.
    const auto doubled = static_cast<std::int64_t>(steps_of(scheme, Stage::slot_tables) +
                                                   steps_of(scheme, Stage::conductor_pattern));
    // Each table and pattern step waits 2 s rather than 1, so the run ends 1000 ms per such step
    // after the plain run.
    EXPECT_EQ(slowed.host.virtual_ms() - plain.end_ms, 1000 * doubled);
    // The phase paths set the pause back to 1 second.
    EXPECT_EQ(scheme.step_delay.value(), 1.0f);
}

TEST(ProgramFlow, HintErasureAlsoWipesSlotNumbersOnRowTwo) {
    // With 4 slots per pole per phase the first slot of every pole column stands on row 2.
    SchemeRun run;
    // With 48 slots on 4 poles, the first slot number of each pole column falls on row 2, where
    // the hint is erased.
    ASSERT_EQ(run.run("48", "4"), RunEnd::out_of_keys);
    EXPECT_EQ(text_at(run.screen.surface(), 2, 8, 66), std::string(66, ' '));
    // The first slot of the last pole column stands in column 74, beyond the hint's cells.
    EXPECT_NE(char_at(run.screen.surface(), 2, 74), ' ');
}

}  // namespace
}  // namespace lapscheme::testing

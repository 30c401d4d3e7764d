/*
 * Runs the whole render end to end through run_render and checks what it returns: paced step
 * counts and virtual time, lit pixels, how failure reports are answered, the step limit, and the
 * problem text for inputs that draw no scheme. The 36-slot, 4-pole fixture renders once per stop,
 * a single time for its whole suite, so its tests compare the two outcomes and must leave them
 * unchanged.
 */
#include "tools/render/render_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lapscheme::render {
namespace {

// First pixel row of the last text row; the range from here to screen_height is that row, which
// the tests expect to hold exactly cell_height times screen_width pixels.
constexpr std::size_t closing_row_top = (text_rows - 1) * cell_height;  // pixel row 464

// The output path is filled in, but these tests read only the returned outcome.
RenderOptions options_for(std::string slots, std::string poles) {
    RenderOptions options;
    options.slots = std::move(slots);
    options.poles = std::move(poles);
    options.out_path = "unused.png";
    return options;
}

// How many pixels of the pixel rows [top, bottom) hold color.
std::size_t count_color(const Pixels& surface, std::size_t top, std::size_t bottom, int color) {
    std::size_t count = 0;
    for (std::size_t i = top * screen_width; i < bottom * screen_width; ++i) {
        if (surface[i] == color) ++count;
    }
    return count;
}

class RenderRun36Slots4Poles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Both outcomes are built once for all tests of the suite: the first with the default
        // stop, the second stopping at the prompt.
        drawn_ = std::make_unique<RenderOutcome>(run_render(options_for("36", "4")));
        RenderOptions at_prompt = options_for("36", "4");
        at_prompt.stop = StopAt::prompt;
        prompt_ = std::make_unique<RenderOutcome>(run_render(at_prompt));
    }
    static void TearDownTestSuite() {
        drawn_.reset();
        prompt_.reset();
    }
    static std::unique_ptr<RenderOutcome> drawn_;
    static std::unique_ptr<RenderOutcome> prompt_;
};

std::unique_ptr<RenderOutcome> RenderRun36Slots4Poles::drawn_;
std::unique_ptr<RenderOutcome> RenderRun36Slots4Poles::prompt_;

TEST_F(RenderRun36Slots4Poles, CompleteSchemeIsReadyWithItsPacedStepsAndNoFailures) {
    ASSERT_TRUE(drawn_->picture_ready) << drawn_->problem;
    EXPECT_EQ(drawn_->summary.slot_tables, 90u);
    EXPECT_EQ(drawn_->summary.conductor_pattern, 15u);
    EXPECT_EQ(drawn_->summary.phase_paths, 29u);
    // The total is the sum of the three kinds: 90 + 15 + 29 = 134.
    EXPECT_EQ(drawn_->summary.total, 134u);
    // One second a paced step, plus the entries' polling of the typed keys.
    EXPECT_GE(drawn_->summary.waited_ms, 134000);
    // 134 paced steps at a second each give the 134000 ms floor; polling must add less than one
    // more second.
    EXPECT_LT(drawn_->summary.waited_ms, 135000);
    EXPECT_TRUE(drawn_->summary.failures.empty());
}

TEST_F(RenderRun36Slots4Poles, DrawnStopHasTheSpeedHintErasedAndNoClosingPrompt) {
    ASSERT_TRUE(drawn_->picture_ready) << drawn_->problem;
    // Row 2, columns 8 to 73: where the speed hint stood.
    std::size_t lit = 0;
    // x runs from the start of column 8, at (8 - 1) * cell_width, to the end of column 73; any
    // nonzero color counts as lit.
    for (std::size_t y = cell_height; y < 2 * cell_height; ++y) {
        for (std::size_t x = 7 * cell_width; x < 73 * cell_width; ++x) {
            if (drawn_->surface[y * screen_width + x] != 0) ++lit;
        }
    }
    EXPECT_EQ(lit, 0u);
    // With the drawn stop the whole closing row is color 0, so no prompt was written there.
    EXPECT_EQ(count_color(drawn_->surface, closing_row_top, screen_height, 0),
              std::size_t{cell_height} * screen_width);
}

TEST_F(RenderRun36Slots4Poles, PromptStopAddsTheClosingPromptAndLeavesTheSchemeAlone) {
    ASSERT_TRUE(prompt_->picture_ready) << prompt_->problem;
    EXPECT_GT(count_color(prompt_->surface, closing_row_top, screen_height, 11), 0u);
    std::size_t differing = 0;
    // Every pixel above the closing row matches the drawn stop and the paced total stays 134, so
    // stopping at the prompt only changes the last row.
    for (std::size_t i = 0; i < closing_row_top * screen_width; ++i) {
        if (prompt_->surface[i] != drawn_->surface[i]) ++differing;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(prompt_->summary.total, 134u);
}

TEST(RenderRun, AnswerNoEndsTheRunAtTheFirstFailureReport) {
    // With a negative slot count the drawing reaches screen operations that fail.
    RenderOptions options = options_for("-5", "2");
    // Answering No stops at the first report, so exactly one failure, code 5, is recorded, and the
    // picture is still ready.
    options.answer_yes = false;
    const RenderOutcome outcome = run_render(options);
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    ASSERT_EQ(outcome.summary.failures.size(), 1u);
    EXPECT_FALSE(outcome.summary.failures[0].answered_yes);
    EXPECT_EQ(outcome.summary.failures[0].code, 5);
}

TEST(RenderRun, AnswerYesGoesOnThroughEveryFailureReport) {
    // Default options answer every report Yes, so the run goes on and records more than one
    // failure.
    const RenderOutcome outcome = run_render(options_for("-5", "2"));
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    EXPECT_GT(outcome.summary.failures.size(), 1u);
    for (const FailureSummary& failure : outcome.summary.failures) {
        EXPECT_TRUE(failure.answered_yes);
    }
}

TEST(RenderRun, StepLimitJustBelowTheRunsStepsGivesNoPicture) {
    RenderOptions options = options_for("36", "4");
    // 155 steps fail and the problem names the limit; 156 succeed, so the run needs 156 steps,
    // more than its 134 paced ones.
    options.max_steps = 155;
    const RenderOutcome limited = run_render(options);
    EXPECT_FALSE(limited.picture_ready);
    EXPECT_NE(limited.problem.find("after 155 steps"), std::string::npos) << limited.problem;

    options.max_steps = 156;
    const RenderOutcome enough = run_render(options);
    EXPECT_TRUE(enough.picture_ready) << enough.problem;
}

TEST(RenderRun, EntryThatGivesNoSchemeLeavesNoPicture) {
    // The refused-pair case below runs the same 36 and 0, so one problem text holds this phrase
    // and the refusal too.
    const RenderOutcome outcome = run_render(options_for("36", "0"));
    EXPECT_FALSE(outcome.picture_ready);
    EXPECT_NE(outcome.problem.find("still asks for the number of slots or poles"),
              std::string::npos)
        << outcome.problem;
}

struct RefusedPairCase {
    const char* slots;
    const char* poles;
    std::string_view pair;  // as the message shows it
    std::string_view rule;  // as row 4 shows it
};

class RenderRunRefusedPair : public ::testing::TestWithParam<RefusedPairCase> {};

TEST_P(RenderRunRefusedPair, NamesThePairAndTheRuleTheEntryPrints) {
    const RefusedPairCase& c = GetParam();
    const RenderOutcome outcome = run_render(options_for(c.slots, c.poles));
    EXPECT_FALSE(outcome.picture_ready);
    EXPECT_NE(outcome.problem.find(c.pair), std::string::npos) << outcome.problem;
    EXPECT_NE(outcome.problem.find(c.rule), std::string::npos) << outcome.problem;
    EXPECT_NE(outcome.problem.find("try other numbers"), std::string::npos) << outcome.problem;
}

// Z=600 with p'=.25 gives Z / p' = 2400, over 1000; p'=1001 exceeds 1000 itself; p'=0 gives no
// finite Z / p'. The message writes 0.25 as .25.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RenderRunRefusedPair,
    ::testing::Values(RefusedPairCase{"600", "0.25", "refused the pair Z=600, p'=.25",
                                      "\"Too many to draw: p' and Z / p' must not exceed 1000.\""},
                      RefusedPairCase{"36", "1001", "refused the pair Z=36, p'=1001",
                                      "\"Too many to draw: p' and Z / p' must not exceed 1000.\""},
                      RefusedPairCase{
                          "36", "0", "refused the pair Z=36, p'=0",
                          "\"No winding: Z / p' must be a finite number (p' not 0).\""}));

}  // namespace
}  // namespace lapscheme::render

// The record of drawing operations holds everything that changed the screen: played back
// onto a fresh screen it gives the run's final screen pixel for pixel, through the number
// entry's refused keys and Backspace, failure reports, and the closing prompt's scroll.
#include "screen/surface/drawing_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

#include "scheme/scheme_run.h"
#include "testing/drawing_replay.h"

namespace lapscheme {
namespace {

struct RecordCase {
    const char* name;
    std::string typed;
    bool closing_prompt;  // keys after the drawing bring up the prompt and end the run
};

template <class Operation>
bool holds_any(const std::vector<DrawingOperation>& operations) {
    return std::any_of(operations.begin(), operations.end(), [](const DrawingOperation& o) {
        return std::holds_alternative<Operation>(o);
    });
}

class DrawingRecordPlayback : public ::testing::TestWithParam<RecordCase> {};

TEST_P(DrawingRecordPlayback, GivesTheFinalScreenPixelForPixel) {
    const RecordCase& c = GetParam();
    testing::SchemeRun run;
    DrawingRecord record;
    run.screen.surface().observe_drawing(&record);
    if (c.closing_prompt) {
        // Long after the drawing: one key for the wait after it, one for the prompt.
        run.host.add_key(KeyEntry{' ', 0}, 100'000'000);
        run.host.add_key(KeyEntry{' ', 0}, 200'000'000);
    }
    run.run_typed(c.typed);

    const Pixels surface = run.screen.surface().copy();
    const testing::ReplayedScreen replayed = testing::replay(record.operations());
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const auto index = static_cast<std::size_t>(y * screen_width + x);
            if (replayed.colors[index] != surface[index] && ++wrong <= 8) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): screen " << int(surface[index])
                              << ", record " << int(replayed.colors[index]);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DrawingRecordPlayback,
    ::testing::Values(RecordCase{"Scheme36Slots4Poles", "36\r4\r", false},
                      RecordCase{"ClosingPrompt", "36\r4\r", true},
                      RecordCase{"RefusedKeysAndBackspace", "3x\b\b36\r4a\r", false},
                      RecordCase{"FailuresAnsweredYes", "135\r15\r", false},
                      RecordCase{"FailingWalk", "60\r100\r", false}),
    [](const ::testing::TestParamInfo<RecordCase>& param_info) { return param_info.param.name; });

// The cases above reach every kind of operation, so a kind the screen forgets to record
// shows as a wrong pixel there.
TEST(DrawingRecord, RunsReachEveryKindOfOperation) {
    testing::SchemeRun run;
    DrawingRecord record;
    run.screen.surface().observe_drawing(&record);
    run.host.add_key(KeyEntry{' ', 0}, 100'000'000);
    run.host.add_key(KeyEntry{' ', 0}, 200'000'000);
    run.run_typed("3x\b6\r4\r");
    const auto& operations = record.operations();
    EXPECT_TRUE(holds_any<LineDrawn>(operations));
    EXPECT_TRUE(holds_any<CircleDrawn>(operations));
    EXPECT_TRUE(holds_any<CellPrinted>(operations));
    EXPECT_TRUE(holds_any<AreaCleared>(operations));
    EXPECT_TRUE(holds_any<RowsScrolled>(operations));
    EXPECT_TRUE(holds_any<CellInverted>(operations));
    EXPECT_TRUE(holds_any<ScreenSaved>(operations));
    EXPECT_TRUE(holds_any<ScreenRestored>(operations));
}

TEST(DrawingRecord, ALineOfAFailedStepIsNotRecorded) {
    testing::SchemeRun run;
    DrawingRecord record;
    run.screen.surface().observe_drawing(&record);
    run.run_part("", [](WindingScheme& scheme) {
        // The line belongs to the failed step, so it draws nothing.
        scheme.screen.raise_failure(illegal_function_call, SourceLine::current());
        scheme.screen.draw_line(0, 0, 10, 10);
    });
    ASSERT_EQ(run.host.reports().size(), 1u);
    EXPECT_FALSE(holds_any<LineDrawn>(record.operations()));
}

}  // namespace
}  // namespace lapscheme

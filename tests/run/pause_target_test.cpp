/*
 * Checks how a pause target is read from text and when a drawn record entry reaches it.
 * parse_pause_target turns a string into a pause number or the finished scheme, or gives nullopt
 * to refuse it. pause_target_text writes a target back so that parsing returns the same target.
 * reaches compares a target with one record entry.
 */
#include "run/pause_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace lapscheme {
namespace {

struct TargetCase {
    std::string_view text;
    std::optional<PauseTarget> target;
};

class PauseTargetText : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PauseTargetText, IsReadAsAPauseNumberOrTheEndOrNothing) {
    EXPECT_EQ(parse_pause_target(GetParam().text), GetParam().target) << GetParam().text;
}

// Only plain decimal digits, with leading zeros allowed, or the exact lowercase "end" are read. A
// sign, a space, a point, an exponent, another letter case and 0 are refused, and so is the value
// one above the accepted 20-digit one.
INSTANTIATE_TEST_SUITE_P(
    Texts, PauseTargetText,
    ::testing::Values(TargetCase{"1", PauseTarget{1}}, TargetCase{"57", PauseTarget{57}},
                      TargetCase{"0057", PauseTarget{57}}, TargetCase{"end", finished_scheme},
                      TargetCase{"18446744073709551615", PauseTarget{18446744073709551615u}},
                      TargetCase{"0", std::nullopt}, TargetCase{"", std::nullopt},
                      TargetCase{"-3", std::nullopt}, TargetCase{"+3", std::nullopt},
                      TargetCase{" 3", std::nullopt}, TargetCase{"3 ", std::nullopt},
                      TargetCase{"3.0", std::nullopt}, TargetCase{"1e2", std::nullopt},
                      TargetCase{"End", std::nullopt}, TargetCase{"ending", std::nullopt},
                      TargetCase{"18446744073709551616", std::nullopt}));

TEST(PauseTarget, TextReadsBackAsTheSameTarget) {
    for (const PauseTarget target : {PauseTarget{1}, PauseTarget{134}, finished_scheme}) {
        EXPECT_EQ(parse_pause_target(pause_target_text(target)), target);
    }
    EXPECT_EQ(pause_target_text(PauseTarget{57}), "57");
    EXPECT_EQ(pause_target_text(finished_scheme), "end");
}

// A number target is reached only by the PauseMade with that same number, and the finished scheme
// only by DrawingComplete.
TEST(PauseTarget, IsReachedOnlyAtItsOwnPauseOrAtTheEndOfTheDrawing) {
    const RecordEntry pause_57 = PauseMade{57, Stage::slot_tables, 1};
    const RecordEntry pause_58 = PauseMade{58, Stage::slot_tables, 1};
    const RecordEntry complete = DrawingComplete{};
    const RecordEntry number = SlotNumberWritten{};
    EXPECT_TRUE(reaches(PauseTarget{57}, pause_57));
    EXPECT_FALSE(reaches(PauseTarget{57}, pause_58));
    EXPECT_FALSE(reaches(PauseTarget{57}, complete));
    EXPECT_FALSE(reaches(PauseTarget{57}, number));
    EXPECT_TRUE(reaches(finished_scheme, complete));
    EXPECT_FALSE(reaches(finished_scheme, pause_57));
}

}  // namespace
}  // namespace lapscheme

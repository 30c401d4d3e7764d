/*
 * Tests the parameter-entry stage run on its own: each test types key strings into a fresh
 * SchemeRun, runs only enter_parameters, then checks the text and colors of rows 3 and 4, the
 * derived fields of WindingScheme and any failure reports. A pair whose coil pitch is not finite
 * is refused and asked for again, so a run that types only that pair stops waiting for keys. A run
 * that also types a valid pair afterwards returns normally. The overflow tests tie each failure
 * report to the line of scheme/parameters.cpp that computes col_step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

// Types the two entries (each followed by Enter) and runs the parameter stage alone.
RunEnd enter(SchemeRun& run, const std::string& slots, const std::string& poles) {
    // Each entry ends with "\r". The result is returned when the stage finishes and out_of_keys
    // when the stage is still waiting for an entry after the last key.
    return run.run_part(slots + "\r" + poles + "\r",
                        [](WindingScheme& scheme) { scheme.enter_parameters(); });
}

std::string spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Row 3 after the entries 36 and 4, column by column.
const std::string row_3_for_36_and_4 = spaces(6) + " Z=36" + spaces(10) + " p'=4" + spaces(10) +
                                       " y1=" + spaces(2) + " 9 " + spaces(6) + " z=" + " 9 " +
                                       spaces(9) + " m = " + " 3 " + spaces(6);

TEST(Parameters, RowThreeShowsEntriesAndDerivedValuesAtTheirColumns) {
    SchemeRun run;
    ASSERT_EQ(enter(run, "36", "4"), RunEnd::returned);
    // The expected row must be exactly 80 characters: 6+5+10+5+10+4+2+3+6+3+3+9+5+3+6, so " y1="
    // starts at column 37.
    ASSERT_EQ(row_3_for_36_and_4.size(), 80u);
    EXPECT_EQ(text_at(run.screen.surface(), 3, 1, 80), row_3_for_36_and_4);
    // The entries in color 14, the info line from " y1=" on in color 11.
    EXPECT_EQ(text_color(run.screen.surface(), 3, 1, 36), 14);
    // Columns 37 to 80 are the 44 cells from " y1=" to the end of the row.
    EXPECT_EQ(text_color(run.screen.surface(), 3, 37, 44), 11);
    EXPECT_EQ(run.screen.current_color(), 11);
    EXPECT_EQ(text_at(run.screen.surface(), 4, 1, 80), spaces(80));
    EXPECT_TRUE(run.host.reports().empty());
}

struct DerivedCase {
    const char* slots;
    const char* poles;
    float coil_pitch;
    float slots_per_pole_phase;
    float table_col_offset;
    float table_row_offset;
    float col_step;
    float row_step;
};

// Lets gtest show a failing parameter by its two entries in test output instead of dumping the
// struct's bytes.
void PrintTo(const DerivedCase& c, std::ostream* out) {
    *out << "slots " << c.slots << ", poles " << c.poles;
}

class DerivedQuantities : public ::testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedQuantities, FollowFromTheEntries) {
    const DerivedCase& expected = GetParam();
    SchemeRun run;
    ASSERT_EQ(enter(run, expected.slots, expected.poles), RunEnd::returned);
    const WindingScheme& scheme = run.scheme;
    EXPECT_EQ(scheme.phase_count.value(), 3.0f);
    EXPECT_EQ(scheme.coil_pitch.value(), expected.coil_pitch);
    EXPECT_EQ(scheme.slots_per_pole_phase.value(), expected.slots_per_pole_phase);
    EXPECT_EQ(scheme.table_col_offset.value(), expected.table_col_offset);
    EXPECT_EQ(scheme.table_row_offset.value(), expected.table_row_offset);
    EXPECT_EQ(scheme.col_step.value(), expected.col_step);
    EXPECT_EQ(scheme.row_step.value(), expected.row_step);
    EXPECT_TRUE(run.host.reports().empty());
}

// The values follow coil_pitch = slots / poles, q = pitch / 3, col_step = round(74 / (poles + 1))
// and row_step = round(22 / (pitch + 2)). For 36 and 4: pitch 9, q 3, 74 / 5 = 14.8 gives 15, and
// 22 / 11 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Parameters, DerivedQuantities,
    ::testing::Values(
        // One whole number of slots per pole per phase from 1 to 8 each.
        DerivedCase{"12", "4", 3, 1, 2, 2, 15, 4},
        DerivedCase{"24", "4", 6, 2, 4, 2, 15, 3},  // row_step round(2.75)
        DerivedCase{"36", "4", 9, 3, 4, 4, 15, 2}, DerivedCase{"48", "4", 12, 4, 5, -1, 15, 2},
        DerivedCase{"60", "4", 15, 5, 5, 7, 15, 1}, DerivedCase{"108", "6", 18, 6, 5, 5, 11, 1},
        DerivedCase{"84", "4", 21, 7, 5, 3, 15, 1}, DerivedCase{"192", "8", 24, 8, 5, 2, 8, 1},
        // Ties go to the even neighbour: 74 / 4 = 18.5 and 22 / 4 = 5.5, 22 / 44 = 0.5.
        DerivedCase{"18", "3", 6, 2, 4, 2, 18, 3},
        DerivedCase{"4", "2", 2, 2.0f / 3.0f, 0, 0, 25, 6},
        DerivedCase{"84", "2", 42, 14, 0, 0, 25, 0},
        // Pairs outside the designed range are used as they come.
        DerivedCase{"30", "4", 7.5f, 2.5f, 0, 0, 15, 2},
        DerivedCase{"40", "4", 10, 10.0f / 3.0f, 0, 0, 15, 2},
        DerivedCase{"-36", "4", -9, -3, 0, 0, 15, -3},
        DerivedCase{"36", "4.5", 8, 8.0f / 3.0f, 0, 0, 13, 2},
        DerivedCase{"72", "16", 4.5f, 1.5f, 0, 0, 4, 3}));

TEST(Parameters, SlotsPerPolePerPhaseTooLongForRowThreeGoesToRowFour) {
    SchemeRun run;
    ASSERT_EQ(enter(run, "40", "4"), RunEnd::returned);
    EXPECT_EQ(text_at(run.screen.surface(), 3, 67, 14), " m = " + spaces(9));
    // " m = " ends at column 71, so the ten cells of " 3.333333 " would run past column 80. The
    // value is printed at the start of row 4 instead, and the cursor then moves on to row 5.
    EXPECT_EQ(text_at(run.screen.surface(), 4, 1, 12), " 3.333333 " + spaces(2));
    EXPECT_EQ(text_color(run.screen.surface(), 4, 1, 10), 11);
    EXPECT_EQ(run.screen.cursor_row(), 5);
    EXPECT_EQ(run.screen.cursor_column(), 1);
}

// The line of scheme/parameters.cpp that holds text, found in the source next to this test.
int source_line_of(const std::string& text) {
    // Finds the stage's source file next to this test by cutting __FILE__ at "tests/scheme/".
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.rfind("tests/scheme/")) + "scheme/parameters.cpp";
    std::ifstream source(path);
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
        // Numbers lines from 1, matching a report's step_number, and returns the first line that
        // holds the text.
        if (line.find(text) != std::string::npos) return number;
    }
    // Returning 0 makes the caller's comparison fail as well, on top of this failure.
    ADD_FAILURE() << "no line holding \"" << text << "\" in " << path;
    return 0;
}

TEST(Parameters, ColumnStepOfMinusOnePoleOverflowsAndIsZeroAfterYes) {
    SchemeRun run;
    // The queued Yes answers the overflow report, so the stage continues with col_step set to 0.
    run.host.add_answer(true);
    ASSERT_EQ(enter(run, "36", "-1"), RunEnd::returned);
    ASSERT_EQ(run.host.reports().size(), 1u);
    const FailureReport& report = run.host.reports().front();
    EXPECT_EQ(report.failure.code, 6);
    // Looking the line up instead of hard-coding it keeps the test valid when parameters.cpp gains
    // or loses lines.
    EXPECT_EQ(report.failure.step_number, source_line_of("col_step = round("));
    EXPECT_EQ(report.failure.message, "Overflow");
    EXPECT_EQ(run.scheme.col_step.value(), 0.0f);
    // The run goes on with the next step: round(22 / (-36 + 2)).
    EXPECT_EQ(run.scheme.row_step.value(), -1.0f);
}

TEST(Parameters, ColumnStepOverflowAnsweredNoEndsTheRunThere) {
    SchemeRun run;
    run.host.add_answer(false);
    EXPECT_EQ(enter(run, "36", "-1"), RunEnd::program_ended);
    EXPECT_EQ(run.host.reports().size(), 1u);
    // row_step is still 0 because the step after the overflow never ran.
    EXPECT_EQ(run.scheme.row_step.value(), 0.0f);
}

// 36 / 0 gives a positive infinite coil pitch. The test types only this pair, so the run stops
// while waiting for the new slot count.
TEST(Parameters, PairWithoutAFiniteCoilPitchIsRefusedAndAskedForAgain) {
    SchemeRun run;
    // Only the refused pair is typed: the run stops where the new slot count is awaited.
    ASSERT_EQ(enter(run, "36", "0"), RunEnd::out_of_keys);
    const std::string message = text_at(run.screen.surface(), 4, 1, 80);
    EXPECT_NE(message.find("p'"), std::string::npos) << message;
    EXPECT_EQ(text_color(run.screen.surface(), 4, 1, 80), 12);
    // The old entries and the second prompt are gone; " Z=" waits with its entry cursor
    // in column 10.
    EXPECT_EQ(text_at(run.screen.surface(), 3, 1, 9), spaces(6) + " Z=");
    EXPECT_EQ(text_at(run.screen.surface(), 3, 11, 70), spaces(70));
    EXPECT_EQ(run.screen.cursor_row(), 3);
    EXPECT_EQ(run.screen.cursor_column(), 10);
    EXPECT_EQ(run.scheme.coil_pitch.value(), 0.0f) << "the derived quantities were computed";
}

TEST(Parameters, RefusedPairsAreAskedForUntilAPairCanBeDrawn) {
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", ""},         // empty entries give 0 / 0
        {"36", "0"},      // positive infinite
        {"0", "0"},       // not a number
        {"-36", "-0"},    // positive infinite from two negative signs
        {"3E+38", ".5"},  // too large for single precision
    };
    for (const auto& [slots, poles] : refused) {
        SCOPED_TRACE("refused " + slots + " / " + poles);
        SchemeRun run;
        // Each refused pair is typed twice to show that a refusal repeats. Only the final 36 and 4
        // are accepted, and row 3 then matches the worked example.
        run.run_part(slots + "\r" + poles + "\r" + slots + "\r" + poles + "\r36\r4\r",
                     [](WindingScheme& scheme) { scheme.enter_parameters(); });
        ASSERT_EQ(run.end, RunEnd::returned);
        EXPECT_EQ(text_at(run.screen.surface(), 3, 1, 80), row_3_for_36_and_4);
        EXPECT_EQ(text_at(run.screen.surface(), 4, 1, 80), spaces(80)) << "the message stays";
        EXPECT_EQ(run.scheme.slot_count.value(), 36.0f);
        EXPECT_EQ(run.scheme.pole_count.value(), 4.0f);
        EXPECT_EQ(run.scheme.coil_pitch.value(), 9.0f);
        EXPECT_EQ(run.scheme.col_step.value(), 15.0f);
        EXPECT_EQ(run.scheme.row_step.value(), 2.0f);
        EXPECT_TRUE(run.host.reports().empty());
    }
}

// Only positive infinity and not-a-number pitches are refused. -36 / 0 is negative infinity, so
// the stage accepts it and returns.
TEST(Parameters, NegativeInfiniteCoilPitchIsUsedAsItComes) {
    SchemeRun run;
    ASSERT_EQ(enter(run, "-36", "0"), RunEnd::returned);
    EXPECT_EQ(run.scheme.coil_pitch.value(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(text_at(run.screen.surface(), 4, 1, 80), spaces(80));
    // Only the first five cells are compared, so " Z=-3" is the start of the typed " Z=-36".
    EXPECT_EQ(text_at(run.screen.surface(), 3, 7, 5), " Z=-3");
}

}  // namespace
}  // namespace lapscheme::testing

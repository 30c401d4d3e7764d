// Odd entry pairs, as students type them: each pair runs headless to the end of the drawing
// and reports exactly the failures its numbers lead to. Pairs that give no finite coil pitch,
// or more poles or a longer coil pitch than 1000, are refused and asked again; a valid pair
// typed after them is drawn as usual. No pair makes a run go on for ever.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

enum class Outcome {
    completes,  // the drawing ends with the reports and paced steps of the table
    ends,       // the drawing ends (at the bound, with thousands of reports not listed here)
    refused,    // asked again; the 36 and 4 typed next are drawn
};

struct OddPair {
    const char* name;
    const char* slots;
    const char* poles;
    Outcome outcome;
    std::vector<int> codes;         // completes: every report, in order
    std::uint64_t paced_steps = 0;  // completes: the paced steps of the whole run
};

std::vector<int> reported_codes(const HeadlessHost& host) {
    std::vector<int> codes;
    for (const FailureReport& report : host.reports()) codes.push_back(report.failure.code);
    return codes;
}

// A cap that no pair the entry lets through reaches (1000 slots and 1 pole need about 5000
// paced steps): a run that reaches it would be one that does not end.
constexpr std::uint64_t pace_cap = 100000;

// The codes follow from the stages' formulas (q is the slots per pole per phase):
// - U1, V1, W1 stand one row above and one column left of a path point, U2, V2, W2 four
//   columns right of the last point; a row or column off the 30 by 80 grid is code 5 for that
//   cursor move, and the label is then printed where the cursor stood.
// - col_step and row_step are the only explicit roundings that can overflow (code 6).
// - The point arrays are indexed at most 2 * p' + 1 (walk) and 2 * floor(q) (first coil
//   group): from 50 poles on the walk gets past index 100 (code 9).
const std::vector<OddPair> odd_pairs = {
    // No finite coil pitch: 0 / 0 is not a number, 36 / 0 and 3.4E+38 / 1E-38 are +infinite.
    {"ZeroAndZero", "0", "0", Outcome::refused, {}},
    {"ThirtySixAndZero", "36", "0", Outcome::refused, {}},
    {"LargestSlotsAndTinyPoles", "3.4E+38", "1E-38", Outcome::refused, {}},
    // Too many pole columns or slot rows: from 2^24 on a single-precision counter stops
    // advancing, and long before that the run would take days.
    {"HugePoles", "36", "1234567890123456789", Outcome::refused, {}},
    {"HugeSlots", "1E+38", "3", Outcome::refused, {}},
    {"HugePitch", "99999999", "2", Outcome::refused, {}},
    {"HexSlots", "&HFFFF", "4", Outcome::refused, {}},
    {"TinyPoles", "1", "1E-30", Outcome::refused, {}},
    {"OnePastThePoleBound", "1001", "1001", Outcome::refused, {}},
    {"OnePastThePitchBound", "1001", "1", Outcome::refused, {}},
    // At the bound: a thousand slot rows in two pole columns, all on row 0 (row_step 0), or a
    // thousand and one pole columns of one slot each.
    {"LongestPitch", "1000", "1", Outcome::ends, {}},
    {"MostPoles", "1000", "1000", Outcome::ends, {}},
    // Hugely negative poles give no pole column and no walk step.
    {"HugeNegativePoles", "36", "-1E+30", Outcome::ends, {}},
    // Pitch 0, q 0: no slot rows; col_step 15, row_step round(11) = 11, so U's rows are 6
    // and 17 and V's shift of 2 puts V1 (row 38) and V2 (row 39) below the grid.
    {"ZeroAndFour", "0", "4", Outcome::completes, {5, 5}, 15 + 3 * 8},
    // Pitch -9, q -3: no slot rows; row_step round(-3.14) = -3 puts U1 (row -6) and U2
    // (row -5) above the grid, V's shift of -4 brings V back to row 7, and W's shift of -2
    // puts W1 on row 0.
    {"NegativeSlots", "-36", "4", Outcome::completes, {5, 5, 5}, 15 + 3 * 8},
    // p' + 1 = -3: no pole columns and no walk steps, so every label keeps a header's cell:
    // col_step round(-24.67) = -25 gives columns -13 and -8, all six labels fail.
    {"NegativePoles", "36", "-4", Outcome::completes, {5, 5, 5, 5, 5, 5}, 0},
    // 74 / (p' + 1) is infinite: col_step overflows (6) and becomes 0; row_step -1. Labels at
    // (-2, -1), (-1, 4), (20, -1), (21, 4), (-13, -1), (-12, 4): only V2 fits.
    {"MinusOnePole", "36", "-1", Outcome::completes, {6, 5, 5, 5, 5, 5}, 0},
    // Pitch 9, q 3, col_step 5: the last pole column's plain numbers (9) and symbols (3) fall
    // on column 81, and so do U2 and V2 after a primed last point (79.75 + 4).
    {"FifteenPoles", "135", "15", Outcome::completes, std::vector<int>(14, 5),
     2 * 16 * 9 + 16 * 3 + 5 + 3 * 30},
    // q 4, col_step 6: the last plain numbers start on column 80 and move to the next row;
    // every label fits.
    {"TwelvePoles", "144", "12", Outcome::completes, {}, 2 * 13 * 12 + 13 * 3 + 7 + 3 * 24},
    // q 4, col_step 7: the last plain numbers start on column 79 and move to the next row.
    {"TenPoles", "120", "10", Outcome::completes, {}, 2 * 11 * 12 + 11 * 3 + 7 + 3 * 20},
    // Pitch 7.5, q 2.5: seven rows per column, offsets 0, symbol row 0 skips its cursor move.
    {"FractionalPitch", "30", "4", Outcome::completes, {}, 2 * 5 * 7 + 15 + 3 + 3 * 8},
    // q 3.333333: its value text does not fit after " m = " and moves to row 4.
    {"FractionalSlotsPerPolePhase", "40", "4", Outcome::completes, {}, 2 * 5 * 10 + 15 + 5 + 3 * 8},
    // p' 4.5: five pole columns, walk steps 2 to 10, W's step 10 only in its copy.
    {"FractionalPoles", "36", "4.5", Outcome::completes, {}, 2 * 5 * 8 + 15 + 3 + 3 * 9},
    // Pitch 1, q 1/3: one row per column, no first coil group, walk steps 2 and 3.
    {"OneAndOne", "1", "1", Outcome::completes, {}, 2 * 2 * 1 + 2 * 3 + 0 + 3 * 2},
    // Two more. -36 / 0 is -infinite, a pitch that is drawn as it comes: row_step round(-0)
    // = -0, and -0 times the infinite q + 1 puts the three symbols and, through the phases'
    // row shifts, V1 to W2 on a row that is not a number; U1 (row -1) and U2 (row 0) miss too.
    {"MinusInfinitePitch", "-36", "0", Outcome::completes, std::vector<int>(9, 5), 3},
    // 50 poles: each walk reaches index 2 * 50 + 1 = 101 of the point arrays. U and V fail
    // writing x and y, their marker circle and the arrow's end x and y; W draws no main
    // element at its last step, so only the writes and its copy's arrow end fail.
    {"FiftyPoles", "150", "50", Outcome::completes, std::vector<int>(5 + 5 + 4, 9),
     2 * 51 * 3 + 51 * 3 + 1 + 3 * 100},
};

class OddEntryPair : public ::testing::TestWithParam<OddPair> {};

TEST_P(OddEntryPair, RunsToItsEndWithTheFailuresItsNumbersGive) {
    const OddPair& pair = GetParam();
    SchemeRun run;
    run.scheme.pace_limit = pace_cap;
    const std::string typed = std::string(pair.slots) + "\r" + pair.poles + "\r" +
                              (pair.outcome == Outcome::refused ? "36\r4\r" : "");
    bool capped = false;
    try {
        run.run_typed(typed);
    } catch (const PaceLimitReached&) {
        capped = true;
    }
    const std::vector<int> codes = reported_codes(run.host);

    switch (pair.outcome) {
        case Outcome::completes:
            EXPECT_FALSE(capped);
            EXPECT_EQ(run.end, RunEnd::out_of_keys)
                << "the run waits for the key after the drawing";
            EXPECT_EQ(run.scheme.stage, Stage::closing);
            EXPECT_EQ(codes, pair.codes);
            EXPECT_EQ(run.scheme.total_paced_steps, pair.paced_steps);
            break;
        case Outcome::ends:
            EXPECT_FALSE(capped);
            EXPECT_EQ(run.end, RunEnd::out_of_keys)
                << "the run waits for the key after the drawing";
            EXPECT_EQ(run.scheme.stage, Stage::closing);
            break;
        case Outcome::refused:
            // The second pair is drawn as the worked example: 134 paced steps, no failure.
            EXPECT_FALSE(capped);
            EXPECT_EQ(run.end, RunEnd::out_of_keys);
            EXPECT_EQ(codes, std::vector<int>{});
            EXPECT_EQ(run.scheme.total_paced_steps, 134u);
            EXPECT_EQ(run.scheme.slot_count.value(), 36.0f);
            EXPECT_EQ(run.scheme.pole_count.value(), 4.0f);
            // Asked again at the same places; the refusal's line is gone again.
            EXPECT_EQ(text_at(run.screen.surface(), 3, 7, 5), " Z=36");
            EXPECT_EQ(text_at(run.screen.surface(), 3, 22, 5), " p'=4");
            EXPECT_EQ(text_at(run.screen.surface(), 4, 1, 80), std::string(80, ' '));
            break;
    }
}

std::string pair_name(const ::testing::TestParamInfo<OddPair>& pair) { return pair.param.name; }

INSTANTIATE_TEST_SUITE_P(OddPairs, OddEntryPair, ::testing::ValuesIn(odd_pairs), pair_name);

// While a refused pair waits to be typed again, the screen shows why and a fresh " Z=" entry
// stands where the first one did, with the typed numbers gone.
TEST(OddEntryRefusal, RefusedPairIsAskedForAgainAtTheSamePlace) {
    struct Refused {
        const char* typed;
        const char* reason;  // a word of the reason on row 4
    };
    for (const Refused refused :
         {Refused{"0\r0\r", "finite"}, Refused{"36\r0\r", "finite"},
          Refused{"3.4E+38\r1E-38\r", "finite"}, Refused{"36\r1234567890123456789\r", "1000"},
          Refused{"1E+38\r4\r", "1000"}}) {
        const char* typed = refused.typed;
        SCOPED_TRACE(typed);
        SchemeRun run;
        ASSERT_EQ(run.run_typed(typed), RunEnd::out_of_keys);
        EXPECT_EQ(text_at(run.screen.surface(), 3, 7, 3), " Z=");
        EXPECT_EQ(char_at(run.screen.surface(), 3, 10), '\xDB') << "the entry cursor's solid block";
        EXPECT_EQ(text_at(run.screen.surface(), 3, 11, 70), std::string(70, ' '));
        EXPECT_NE(text_at(run.screen.surface(), 4, 1, 80).find(refused.reason), std::string::npos)
            << text_at(run.screen.surface(), 4, 1, 80);
        EXPECT_EQ(color_at(run.screen.surface(), 4, 2), 12);
        EXPECT_TRUE(run.host.reports().empty());
        EXPECT_EQ(run.scheme.total_paced_steps, 0u);
    }
}

}  // namespace
}  // namespace lapscheme::testing

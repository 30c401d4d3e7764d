/*
 * Checks which coil pitches a slot and pole pair allows, and the wording when it allows none.
 * allowed_coil_pitches lists the pitches. coil_pitch_refusal says why a pitch is refused with the
 * option's name, and coil_pitch_problem says the same in the page's words.
 * balanced_winding_problem gives why a pair has no balanced winding at all, and pair_note puts one
 * of these on a single line. In these cases an empty string means there is nothing to say.
 */
#include "scheme/coil_pitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lapscheme {
namespace {

// In every listed case the list starts at the full pitch, slots / poles, and goes down by one for
// q = slots / (3 * poles) values. For example, 36 and 4 give a full pitch of 9 and q = 3, so the
// list is 9, 8 and 7.
struct AllowedCase {
    double slots;
    double poles;
    std::vector<int> allowed;  // full pitch first
};

class AllowedPitches : public ::testing::TestWithParam<AllowedCase> {};

TEST_P(AllowedPitches, AreThoseThatMoveTheReturnSidesByLessThanOneBelt) {
    const AllowedCase c = GetParam();
    EXPECT_EQ(allowed_coil_pitches(c.slots, c.poles), c.allowed) << c.slots << "/" << c.poles;
}

// A pair allows no pitch when its pole count is not a positive even number, when q is not whole,
// or when there are no slots. For example, 30 slots on 4 poles give q = 2.5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AllowedPitches,
    ::testing::Values(AllowedCase{36, 4, {9, 8, 7}}, AllowedCase{48, 8, {6, 5}},
                      AllowedCase{12, 2, {6, 5}}, AllowedCase{24, 4, {6, 5}},
                      AllowedCase{54, 6, {9, 8, 7}},
                      AllowedCase{96, 4, {24, 23, 22, 21, 20, 19, 18, 17}},
                      // One slot per pole per phase: only the full pitch.
                      AllowedCase{12, 4, {3}}, AllowedCase{6, 2, {3}},
                      // No balanced winding: an odd pole count, a fractional q, no slots.
                      AllowedCase{27, 3, {}}, AllowedCase{36, 3, {}}, AllowedCase{30, 4, {}},
                      AllowedCase{13, 4, {}}, AllowedCase{0, 4, {}}, AllowedCase{36, 0, {}},
                      AllowedCase{36, -4, {}}));

struct RefusalCase {
    int pitch;
    double slots;
    double poles;
    const char* refusal;  // empty when the pitch is allowed
};

class PitchRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PitchRefusal, NamesTheAllowedPitchesOrWhyThereAreNone) {
    const RefusalCase c = GetParam();
    EXPECT_EQ(coil_pitch_refusal(c.pitch, c.slots, c.poles), c.refusal);
}

// The refusal lists the allowed pitches in rising order, the reverse of allowed_coil_pitches, and
// joins the last one with "or". Pitches above and below the range are refused alike. When the pair
// allows none, the pair's own reason is given in place of a list.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PitchRefusal,
    ::testing::Values(
        RefusalCase{9, 36, 4, ""}, RefusalCase{7, 36, 4, ""}, RefusalCase{5, 12, 2, ""},
        RefusalCase{10, 36, 4,
                    "--pitch 10 is not a coil pitch for 36 slots and 4 poles: choose 7, 8 or 9"},
        RefusalCase{6, 36, 4,
                    "--pitch 6 is not a coil pitch for 36 slots and 4 poles: choose 7, 8 or 9"},
        RefusalCase{4, 48, 8,
                    "--pitch 4 is not a coil pitch for 48 slots and 8 poles: choose 5 or 6"},
        RefusalCase{2, 12, 4, "--pitch 2 is not a coil pitch for 12 slots and 4 poles: choose 3"},
        RefusalCase{0, 12, 4, "--pitch 0 is not a coil pitch for 12 slots and 4 poles: choose 3"},
        RefusalCase{8, 36, 3,
                    "--pitch 8 is not a coil pitch for 36 slots and 3 poles: a coil pitch can be "
                    "chosen only for a balanced three-phase integral-slot winding, and the number "
                    "of poles is not a positive even number"},
        RefusalCase{7, 30, 4,
                    "--pitch 7 is not a coil pitch for 30 slots and 4 poles: a coil pitch can be "
                    "chosen only for a balanced three-phase integral-slot winding, and the slots "
                    "per pole per phase, 30 / (3 * 4) = 2.5, are not a whole number"}));

struct ProblemCase {
    double slots;
    double poles;
    const char* problem;  // empty for a balanced winding
};

class BalancedWinding : public ::testing::TestWithParam<ProblemCase> {};

// The one sentence the page's status line and the window's caption say of such a pair; the
// pair's numbers are written as they were entered, never in exponent form below ten million.
TEST_P(BalancedWinding, ProblemNamesThePairAndTheReason) {
    EXPECT_EQ(balanced_winding_problem(GetParam().slots, GetParam().poles), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, BalancedWinding,
    ::testing::Values(
        ProblemCase{36, 4, ""}, ProblemCase{60, 4, ""}, ProblemCase{30, 2, ""},
        ProblemCase{13, 4,
                    "13 slots and 4 poles give no balanced three-phase integral-slot winding: the "
                    "slots per pole per phase, 13 / (3 * 4) = 1.08333, are not a whole number"},
        ProblemCase{36, 10,
                    "36 slots and 10 poles give no balanced three-phase integral-slot winding: the "
                    "slots per pole per phase, 36 / (3 * 10) = 1.2, are not a whole number"},
        ProblemCase{36, 3,
                    "36 slots and 3 poles give no balanced three-phase integral-slot winding: the "
                    "number of poles is not a positive even number"},
        ProblemCase{static_cast<float>(25.471), static_cast<float>(8.4),
                    "25.471 slots and 8.4 poles give no balanced three-phase integral-slot "
                    "winding: the number of poles is not a positive even number"},
        ProblemCase{1000000, 40,
                    "1000000 slots and 40 poles give no balanced three-phase integral-slot "
                    "winding: the slots per pole per phase, 1000000 / (3 * 40) = 8333.33, are not "
                    "a whole number"},
        ProblemCase{0, 4,
                    "0 slots and 4 poles give no balanced three-phase integral-slot winding: there "
                    "are no slots"}));

struct PitchProblemCase {
    int pitch;
    double slots;
    double poles;
    const char* problem;  // empty when the pitch is allowed
};

class PitchProblem : public ::testing::TestWithParam<PitchProblemCase> {};

// The reason without the command line's words, for the page to say in its own.
TEST_P(PitchProblem, NamesThePitchesThePairTakesOrWhyItTakesNone) {
    const PitchProblemCase c = GetParam();
    EXPECT_EQ(coil_pitch_problem(c.pitch, c.slots, c.poles), c.problem);
}

// A single allowed pitch reads "3 slots only", and several are listed in rising order: 60 slots on
// 4 poles give 11 to 15. A pair with no balanced winding gets only the general sentence, without
// its own reason.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PitchProblem,
    ::testing::Values(
        PitchProblemCase{7, 36, 4, ""}, PitchProblemCase{9, 36, 4, ""},
        PitchProblemCase{10, 36, 4, "36 slots and 4 poles take a coil pitch of 7, 8 or 9 slots"},
        PitchProblemCase{3, 36, 4, "36 slots and 4 poles take a coil pitch of 7, 8 or 9 slots"},
        PitchProblemCase{9, 60, 4,
                         "60 slots and 4 poles take a coil pitch of 11, 12, 13, 14 or "
                         "15 slots"},
        PitchProblemCase{2, 12, 4, "12 slots and 4 poles take a coil pitch of 3 slots only"},
        PitchProblemCase{7, 36, 3,
                         "a coil pitch can be chosen only for a balanced three-phase "
                         "integral-slot winding"}));

// An absent pitch or an allowed one gives an empty note. A refused pitch gives its refusal. With
// no pitch, a pair without a balanced winding gives its problem.
TEST(PairNote, SaysTheRefusalFirstThenThePairsProblemInOneLine) {
    EXPECT_EQ(pair_note(36, 4, std::nullopt), "");
    EXPECT_EQ(pair_note(36, 4, 7), "");
    EXPECT_EQ(pair_note(36, 4, 9), "");
    EXPECT_EQ(pair_note(36, 4, 10), coil_pitch_refusal(10, 36, 4));
    EXPECT_EQ(pair_note(36, 3, std::nullopt), balanced_winding_problem(36, 3));
    // The refusal names the pair's problem itself: said once, not twice.
    EXPECT_EQ(pair_note(30, 4, 7), coil_pitch_refusal(7, 30, 4));
    EXPECT_EQ(pair_note(30, 4, 7).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace lapscheme

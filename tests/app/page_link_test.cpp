/*
 * Tests how a link's query reaches the page and how the page writes one back. read_page_link takes
 * flat name and value pairs and gives a PageLink: the keys typed for slots and poles, the speed
 * presses, the pause, the pitch, and a note for each value it does not take. link_query and
 * picture_file_name write the pair, the pitch and the pause as a query and as a file name. A query
 * written by link_query and split again reads back as the same keys and pause. speed_presses_of
 * and page_pair_note give the speed presses for a step delay and the page's sentence about a pair.
 */
#include "app/page_link.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme::app {
namespace {

// The pairs run name, value, name, value; a last name with no value, as in {"slots"}, types
// nothing.
PageLink read(std::vector<std::string_view> pairs) { return read_page_link(pairs); }

// typed is the exact key string the run would press, with "\r" as Enter after each number.
struct TypedCase {
    std::vector<std::string_view> pairs;
    std::string typed;
};

class PageLinkTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(PageLinkTyped, TypesOnlyThePrintableCharactersOfBothNumbersEachWithEnter) {
    EXPECT_EQ(read(GetParam().pairs).typed, GetParam().typed);
}

// Slots are always typed before poles, whatever their order in the link. A repeated slots keeps
// the later value, so "9" then "36" types "36". Empty values still press Enter, giving "\r\r". In
// "3\r\n6\t\x1b\x7f" only 3 and 6 are printable, so it types "36\r".
INSTANTIATE_TEST_SUITE_P(
    Links, PageLinkTyped,
    ::testing::Values(TypedCase{{"slots", "36", "poles", "4"}, "36\r4\r"},
                      TypedCase{{"poles", "4", "slots", "36"}, "36\r4\r"},
                      TypedCase{{"slots", "36"}, "36\r"},
                      // Alone the poles would be typed at " Z=".
                      TypedCase{{"poles", "4"}, ""}, TypedCase{{}, ""},
                      // A line break, a tab, an escape and a DEL press nothing.
                      TypedCase{{"slots", "3\r\n6\t\x1b\x7f", "poles", "\r4"}, "36\r4\r"},
                      // Markup is typed as the keys it is made of; the entry refuses them.
                      TypedCase{{"slots", "<img src=x onerror=alert(1)>36", "poles", "4"},
                                "<img src=x onerror=alert(1)>36\r4\r"},
                      // Bytes of UTF-8 are no keys.
                      TypedCase{{"slots",
                                 "3\xc3\xa9"
                                 "6",
                                 "poles", "4"},
                                "36\r4\r"},
                      TypedCase{{"slots", "", "poles", ""}, "\r\r"},
                      TypedCase{{"slots", "9", "slots", "36", "poles", "4"}, "36\r4\r"},
                      TypedCase{{"slots"}, ""}));

// A value is taken only as an optional sign and digits within -20 to 20. Anything else leaves
// speed_presses at 0, including 21, a fraction, a trailing space and a value too long for that
// range. Unlike pitch, "+3" is accepted.
TEST(PageLink, SpeedIsAWholeNumberOfPressesWithinItsRange) {
    const auto speed = [](std::string_view text) {
        return read({"slots", "36", "speed", text}).speed_presses;
    };
    EXPECT_EQ(speed("3"), 3);
    EXPECT_EQ(speed("+3"), 3);
    EXPECT_EQ(speed("-2"), -2);
    EXPECT_EQ(speed("20"), 20);
    EXPECT_EQ(speed("-20"), -20);
    for (const std::string_view ignored : {"21", "-21", "1.5", "x", "", "3 ", "99999999999"}) {
        EXPECT_EQ(speed(ignored), 0) << ignored;
    }
}

// Only a number above zero names a pause; "end" names the finished scheme, and 0, text or no pause
// give nullopt.
TEST(PageLink, PauseIsANumberedPauseOrTheEndOrNone) {
    EXPECT_EQ(read({"pause", "57"}).at_pause, PauseTarget{57});
    EXPECT_EQ(read({"pause", "end"}).at_pause, finished_scheme);
    EXPECT_EQ(read({"pause", "0"}).at_pause, std::nullopt);
    EXPECT_EQ(read({"pause", "<b>"}).at_pause, std::nullopt);
    EXPECT_EQ(read({"slots", "36"}).at_pause, std::nullopt);
}

TEST(PageLink, QueryNamesTheNumbersAndThePause) {
    EXPECT_EQ(link_query(36, 4, PauseTarget{57}), "slots=36&poles=4&pause=57");
    EXPECT_EQ(link_query(54, 6, finished_scheme), "slots=54&poles=6&pause=end");
    EXPECT_EQ(link_query(12, 2, std::nullopt), "slots=12&poles=2");
    // A value as large as 1e20 is written in exponent form, and its '+' is sent as %2B, since a
    // form query reads a bare '+' as a space.
    EXPECT_EQ(link_query(1e20, 2, std::nullopt), "slots=1E%2B20&poles=2");
}

// Whole numbers that end in 0, and fractions, as a person writes them.
TEST(PageLink, QueryAndFileNameWriteNumbersInPlainDecimal) {
    EXPECT_EQ(link_query(30, 2, finished_scheme), "slots=30&poles=2&pause=end");
    EXPECT_EQ(link_query(60, 10, PauseTarget{3}), "slots=60&poles=10&pause=3");
    // 25.471f has a long exact binary value, but the expected text is the short decimal a person
    // types for that float.
    EXPECT_EQ(link_query(25.471f, 8.4f, std::nullopt), "slots=25.471&poles=8.4");
    // 1e6 is still written out in full, while 1e20 switched to exponent form, so the switch lies
    // between them.
    EXPECT_EQ(link_query(1e6, 100, std::nullopt), "slots=1000000&poles=100");
    EXPECT_EQ(picture_file_name(30, 4, finished_scheme), "lapscheme-30-4-end.png");
    EXPECT_EQ(picture_file_name(36, 10, PauseTarget{12}), "lapscheme-36-10-pause-12.png");
    EXPECT_EQ(picture_file_name(25.471f, 0.5, std::nullopt), "lapscheme-25.471-0.5.png");
}

TEST(PageLink, QueryReadsBackAsTheSameKeysAndPause) {
    // The query's names and values, split as the page's URLSearchParams splits them.
    const auto read_query = [](const std::string& query) {
        // Splitting at every '&' and '=' gives the same flat name, value list that read_page_link
        // takes.
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (;;) {
            // At the last part, to is npos, and substr then takes the rest of the query.
            const std::size_t to = query.find_first_of("&=", from);
            parts.push_back(query.substr(from, to - from));
            if (to == std::string::npos) break;
            from = to + 1;
        }
        // The views point into parts, which stays alive for the read_page_link call.
        const std::vector<std::string_view> pairs(parts.begin(), parts.end());
        return read_page_link(pairs);
    };
    const PageLink back = read_query(link_query(30, 2, PauseTarget{57}));
    EXPECT_EQ(back.typed, "30\r2\r");
    EXPECT_EQ(back.at_pause, PauseTarget{57});
    // The written decimal reads back as the keys a user would type, "25.471", not as a longer form
    // of the float.
    EXPECT_EQ(read_query(link_query(25.471f, 10, finished_scheme)).typed, "25.471\r10\r");
}

// In a file name, the exponent's '+' becomes '_' (1E_20), infinity becomes "inf", and -2 after the
// '-' separator gives "--2".
TEST(PageLink, PictureFileNameNamesThePairAndThePauseWithSafeCharactersOnly) {
    EXPECT_EQ(picture_file_name(36, 4, PauseTarget{57}), "lapscheme-36-4-pause-57.png");
    EXPECT_EQ(picture_file_name(24, 4, finished_scheme), "lapscheme-24-4-end.png");
    EXPECT_EQ(picture_file_name(18, 2, std::nullopt), "lapscheme-18-2.png");
    EXPECT_EQ(picture_file_name(1e20, 0.5, PauseTarget{3}), "lapscheme-1E_20-0.5-pause-3.png");
    EXPECT_EQ(picture_file_name(std::numeric_limits<double>::infinity(), -2, std::nullopt),
              "lapscheme-inf--2.png");
}

// Only unsigned digits worth at least 1 are taken. "+7", "7.5", "1e1" and "7 " all give nullopt.
TEST(PageLink, PitchIsReadAsAWholeNumberOfAtLeastOne) {
    EXPECT_EQ(read({"slots", "36", "poles", "4", "pitch", "7"}).pitch, 7);
    // The pair decides whether a pitch applies; the link only carries it.
    EXPECT_EQ(read({"slots", "36", "poles", "4", "pitch", "10"}).pitch, 10);
    for (const std::string_view bad : {"0", "-7", "+7", "7.5", "7 ", "seven", "", "1e1"}) {
        EXPECT_EQ(read({"slots", "36", "poles", "4", "pitch", bad}).pitch, std::nullopt) << bad;
    }
    EXPECT_EQ(read({"slots", "36", "poles", "4"}).pitch, std::nullopt);
}

// The pitch is carried alongside the other values and changes none of them; the typed keys stay
// the two numbers.
TEST(PageLink, APitchDoesNotTakeAnythingElseOfTheLink) {
    const PageLink link =
        read({"slots", "36", "poles", "4", "pitch", "10", "speed", "3", "pause", "end"});
    EXPECT_EQ(link.typed, "36\r4\r");
    EXPECT_EQ(link.speed_presses, 3);
    EXPECT_EQ(link.at_pause, finished_scheme);
}

// In the query the pitch goes after poles and before pause. In the file name it is "y" plus the
// number, before the pause part.
TEST(PageLink, ShortPitchIsCarriedByTheQueryAndTheFileName) {
    EXPECT_EQ(link_query(36, 4, finished_scheme, 7), "slots=36&poles=4&pitch=7&pause=end");
    EXPECT_EQ(link_query(36, 4, std::nullopt, 8), "slots=36&poles=4&pitch=8");
    EXPECT_EQ(picture_file_name(36, 4, finished_scheme, 7), "lapscheme-36-4-y7-end.png");
    EXPECT_EQ(picture_file_name(36, 4, PauseTarget{57}, 7), "lapscheme-36-4-y7-pause-57.png");
    EXPECT_EQ(picture_file_name(36, 4, std::nullopt, 8), "lapscheme-36-4-y8.png");
    const PageLink back = read({"slots", "36", "poles", "4", "pitch", "7", "pause", "end"});
    EXPECT_EQ(back.pitch, 7);
    EXPECT_EQ(back.at_pause, finished_scheme);
}

// Each press halves the delay, so presses are -log2 of the delay: 0.25 gives 2 and 8 gives -3.
// Delays beyond the range clamp at plus or minus most_speed_presses.
TEST(PageLink, PaceOfAStepDelayIsThePressesThatSetIt) {
    EXPECT_EQ(speed_presses_of(1), 0);
    EXPECT_EQ(speed_presses_of(0.25), 2);
    EXPECT_EQ(speed_presses_of(8), -3);
    EXPECT_EQ(speed_presses_of(1.0 / (1 << 30)), most_speed_presses);
    EXPECT_EQ(speed_presses_of(1e12), -most_speed_presses);
}

}  // namespace
}  // namespace lapscheme::app

namespace lapscheme::app {
namespace {

// A note is identified by its "name=value" start; the rest of its sentence is checked only for its
// full stop and single line.
struct NotUsedCase {
    std::vector<std::string_view> pairs;
    std::vector<std::string> named;  // "speed=99": the start of each note, in order
};

class PageLinkNotUsed : public ::testing::TestWithParam<NotUsedCase> {};

// Each value the link gives that the run does not take is named once, with its name and
// value, in one sentence of its own; the values the run takes are named nowhere.
TEST_P(PageLinkNotUsed, NamesEachValueTheRunDoesNotTake) {
    const std::vector<std::string> notes = read_page_link(GetParam().pairs).not_used;
    ASSERT_EQ(notes.size(), GetParam().named.size()) << ::testing::PrintToString(notes);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // rfind with position 0 equals 0 only when the note starts with that text.
        EXPECT_EQ(notes[i].rfind("The link's " + GetParam().named[i] + " was not used: ", 0), 0u)
            << notes[i];
        EXPECT_EQ(notes[i].back(), '.') << notes[i];
        EXPECT_EQ(notes[i].find('\n'), std::string::npos) << "one line: " << notes[i];
    }
}

// Each note shows the value as it stands: "9\n9" appears as "speed=99" with the line break
// dropped. A value longer than 24 characters is cut to its first 24 plus "...". A pitch is taken
// only with both slots and poles, and poles alone wait for slots.
INSTANTIATE_TEST_SUITE_P(
    Links, PageLinkNotUsed,
    ::testing::Values(
        NotUsedCase{{"slots", "36", "poles", "4", "speed", "-20", "pitch", "7", "pause", "57"}, {}},
        NotUsedCase{{"slots", "36", "poles", "4", "speed", "20", "pause", "end"}, {}},
        NotUsedCase{{"slots", "36", "speed", "99"}, {"speed=99"}},
        NotUsedCase{{"slots", "36", "speed", "-21"}, {"speed=-21"}},
        NotUsedCase{{"slots", "36", "speed", "1.5", "pause", "-1"}, {"speed=1.5", "pause=-1"}},
        NotUsedCase{{"slots", "36", "pause", "0"}, {"pause=0"}},
        NotUsedCase{{"slots", "36", "pitch", "0", "pitch", "x"}, {"pitch=0", "pitch=x"}},
        // The poles alone would be typed at " Z=": they wait for the slots.
        NotUsedCase{{"poles", "4"}, {"poles=4"}},
        // A pitch belongs to a pair: without both numbers it would wait for the user's.
        NotUsedCase{{"slots", "36", "pitch", "7"}, {"pitch=7"}},
        NotUsedCase{{"poles", "4", "pitch", "7"}, {"poles=4", "pitch=7"}},
        NotUsedCase{{"pitch", "7", "speed", "2"}, {"pitch=7"}},
        // A line break in a value stays out of the one line; a long value is cut.
        NotUsedCase{{"slots", "36", "speed", "9\n9"}, {"speed=99"}},
        NotUsedCase{{"slots", "36", "pause", "1234567890123456789012345678"},
                    {"pause=123456789012345678901234..."}}));

TEST(PageLinkNotUsed, SpeedNoteSaysTheRangeALinkMayAskFor) {
    const std::vector<std::string> notes = read({"speed", "99"}).not_used;
    ASSERT_EQ(notes.size(), 1u);
    // The speed note's range is built from most_speed_presses, so it matches the -20 to 20 the
    // parser accepts.
    const std::string range =
        "-" + std::to_string(most_speed_presses) + " to " + std::to_string(most_speed_presses);
    EXPECT_NE(notes[0].find(range), std::string::npos) << notes[0];
}

TEST(PageLink, APitchWithoutBothNumbersIsNotTypedAtAnyPair) {
    const PageLink link = read({"slots", "36", "pitch", "7"});
    EXPECT_EQ(link.pitch, std::nullopt);
    EXPECT_EQ(link.typed, "36\r");
    ASSERT_EQ(link.not_used.size(), 1u);
    EXPECT_EQ(link.not_used[0],
              "The link's pitch=7 was not used: the coil pitch comes with slots= and poles=.");
}

// note is the page's exact sentence, empty when the pair and any pitch are taken.
struct PairNoteCase {
    double slots;
    double poles;
    std::optional<int> pitch;
    const char* note;
};

class PagePairNote : public ::testing::TestWithParam<PairNoteCase> {};

// The page's own words: the link's pitch by its name in the link, never as a command line's
// --pitch; a pair that is no balanced winding in the sentence the window's caption shows.
TEST_P(PagePairNote, SaysTheLinksPitchInThePagesWordsThenThePairsProblem) {
    const PairNoteCase c = GetParam();
    EXPECT_EQ(page_pair_note(c.slots, c.poles, c.pitch), c.note);
}

// For 36 slots and 4 poles, pitches 7, 8 and 9 are taken and 3 is refused. For 13 slots and 4
// poles, 13 / (3 * 4) = 1.08333 is not whole. An odd pole count, 3, fails before that check and
// also makes any pitch unusable.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PagePairNote,
    ::testing::Values(
        PairNoteCase{36, 4, std::nullopt, ""}, PairNoteCase{36, 4, 7, ""},
        PairNoteCase{36, 4, 9, ""},
        PairNoteCase{36, 4, 3,
                     "The link's pitch=3 was not used: 36 slots and 4 poles take a coil pitch of "
                     "7, 8 or 9 slots."},
        PairNoteCase{36, 3, std::nullopt,
                     "36 slots and 3 poles give no balanced three-phase integral-slot winding: the "
                     "number of poles is not a positive even number"},
        PairNoteCase{36, 3, 7,
                     "The link's pitch=7 was not used: a coil pitch can be chosen only for a "
                     "balanced three-phase integral-slot winding. 36 slots and 3 poles give no "
                     "balanced three-phase integral-slot winding: the number of poles is not a "
                     "positive even number"},
        PairNoteCase{13, 4, std::nullopt,
                     "13 slots and 4 poles give no balanced three-phase integral-slot winding: the "
                     "slots per pole per phase, 13 / (3 * 4) = 1.08333, are not a whole number"}));

}  // namespace
}  // namespace lapscheme::app

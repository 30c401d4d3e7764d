/*
 * Tests EntryWords, which turns each change at the slots prompt (Z=) and the poles prompt (p'=)
 * into a sentence, with what is being asked for and whether the sentence is a prompt, typing or a
 * refusal. The calls must come in the order a run makes them: opening p'= recalls what Z= ended
 * with, or that it was left empty. A refused key names what the entry still holds. A refused pair
 * stays said while Z= opens again empty, until something is typed there.
 */
#include "run/entry_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lapscheme {
namespace {

using Kind = EntrySaid::Kind;

// All three fields are checked; a failing kind also prints the words, so the mismatch shows which
// sentence it came from.
void expect_said(const EntrySaid& said, const std::string& asks, const std::string& words,
                 Kind kind) {
    EXPECT_EQ(said.asks, asks);
    EXPECT_EQ(said.said, words);
    EXPECT_EQ(said.kind, kind) << words;
}

const std::string asks_slots = "the number of slots";
const std::string asks_poles = "the number of poles";

TEST(EntryWords, NameThePromptThatOpensAndTheNumberEnteredBeforeIt) {
    EntryWords words;
    // The first, empty change at Z= is the opening prompt for both numbers; later changes with
    // text are typing, naming prompt and text.
    expect_said(words.changed(" Z=", ""), asks_slots,
                "Type the number of slots at Z= and press Enter, then the number of poles at p'=.",
                Kind::prompt);
    expect_said(words.changed(" Z=", "3"), asks_slots, "Z=3", Kind::typing);
    expect_said(words.changed(" Z=", "30"), asks_slots, "Z=30", Kind::typing);
    expect_said(words.changed(" p'=", ""), asks_poles,
                "Z=30. Type the number of poles at p'= and press Enter.", Kind::prompt);
    expect_said(words.changed(" p'=", "2"), asks_poles, "p'=2", Kind::typing);
    // The same empty change that opened p'= is said as typing once the prompt is open, so emptying
    // the entry does not prompt again.
    expect_said(words.changed(" p'=", ""), asks_poles, "p'= is empty", Kind::typing);
}

TEST(EntryWords, AnEmptyNumberOfSlotsIsSaidToBeLeftEmpty) {
    EntryWords words;
    // Z= is opened but never typed in, so opening p'= reports it left empty.
    words.changed(" Z=", "");
    expect_said(words.changed(" p'=", ""), asks_poles,
                "Z= was left empty. Type the number of poles at p'= and press Enter.",
                Kind::prompt);
}

TEST(EntryWords, ARefusedKeyIsNamedWithWhatTheEntryStillHolds) {
    struct Case {
        const char* prompt;
        const char* text;
        char key;
        const char* said;
    };
    for (const Case& c :
         {Case{" Z=", "3", 'a', "'a' was refused at Z=, which still reads 3."},
          Case{" Z=", "", '+', "'+' was refused at Z=, which is still empty."},
          Case{" p'=", "4", '\t', "Tab was refused at p'=, which still reads 4."},
          Case{" p'=", "1E", '.', "'.' was refused at p'=, which still reads 1E."}}) {
        EntryWords words;
        // Opens Z= first, then the case's prompt (for Z= this repeats the empty change), and types
        // only non-empty text, so an empty case is refused at a freshly opened entry.
        words.changed(" Z=", "");
        words.changed(c.prompt, "");
        if (c.text[0] != '\0') words.changed(c.prompt, c.text);
        const EntrySaid said = words.key_refused(c.prompt, c.key);
        expect_said(said, std::string(c.prompt) == " Z=" ? asks_slots : asks_poles, c.said,
                    Kind::refusal);
    }
}

// The refusal names the pair as entered and row 4's words, and stays said while the prompt for
// the slots opens again, until something is typed there.
TEST(EntryWords, ARefusedPairIsSaidUntilTheSlotsAreTypedAgain) {
    EntryWords words;
    words.changed(" Z=", "");
    words.changed(" Z=", "36");
    words.changed(" p'=", "");
    words.changed(" p'=", "0");
    const std::string refusal =
        "Z=36 and p'=0 were refused. No winding: Z / p' must be a finite number (p' not 0). "
        "Type both again.";
    expect_said(words.pair_refused(36, 0, "No winding: Z / p' must be a finite number (p' not 0)."),
                asks_slots, refusal, Kind::refusal);
    // Reopening Z= empty still gives the refusal; only the typing at the next line replaces it.
    expect_said(words.changed(" Z=", ""), asks_slots, refusal, Kind::refusal);
    expect_said(words.changed(" Z=", "1"), asks_slots, "Z=1", Kind::typing);
    expect_said(words.changed(" p'=", ""), asks_poles,
                "Z=1. Type the number of poles at p'= and press Enter.", Kind::prompt);
}

TEST(EntryWords, ARefusedPairIsNamedInPlainDecimal) {
    EntryWords words;
    // No change was made first, yet the refusal asks for the slots; 30000 comes out as written,
    // not in exponent form.
    expect_said(
        words.pair_refused(30000, 10, "Too many to draw: p' and Z / p' must not exceed 1000."),
        asks_slots,
        "Z=30000 and p'=10 were refused. Too many to draw: p' and Z / p' must not exceed "
        "1000. Type both again.",
        Kind::refusal);
}

}  // namespace
}  // namespace lapscheme

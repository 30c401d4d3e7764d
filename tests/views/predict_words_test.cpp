// The predict mode's words composed from a question's data: each rule's sentence, and the
// plain sentence where a pair's winding does not follow the rule.
#include "views/predict_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lapscheme::views {
namespace {

// 36 slots, 4 poles with coils of 7 slots.
PredictQuestions pair_36_4_y7() {
    // The fields are consistent with each other for 36 slots and 4 poles: pole pitch 36 / 4 = 9, q
    // = 36 / (4 × 3) = 3, slot angle 360 × 2 pole pairs / 36 = 20 degrees, and a coil span of 7
    // below 9 is short pitch. The expected why sentences quote these numbers as y = 7, q = 3 and τ
    // = 9.
    PredictQuestions pair;
    pair.coil_span = 7;
    pair.full_pitch = false;
    pair.slot_count = 36;
    pair.slots_per_pole_phase = 3;
    pair.pole_pitch = 9;
    pair.slot_angle_deg = 20;
    return pair;
}

// Only the topic and the rule are set here; every other field keeps its default, and each case
// fills in just the fields its rule reads.
PredictQuestion asking(QuestionTopic topic, QuestionRule rule) {
    PredictQuestion question;
    question.topic = topic;
    question.rule = rule;
    return question;
}

// One case is a question still to be composed, plus the three strings compose_words must write
// into its text, answer and why.
struct WordsCase {
    const char* name;
    PredictQuestion question;
    const char* text;
    const char* answer;
    const char* why;
};

// The order of the cases matters: the choices test takes the first case (slot phase), the fourth
// (bottom-layer current by the return-side rule) and the last (winding factor) by position.
std::vector<WordsCase> cases() {
    std::vector<WordsCase> all;
    {
        PredictQuestion q = asking(QuestionTopic::slot_phase, QuestionRule::belt_rows);
        // Slot 7 lies in pole column (7 − 1) / 9 + 1 = 1 and belt ((7 − 1) % 9) / 3 + 1 = 3, whose
        // rows are 7 to 9.
        q.slot = 7, q.pole_column = 1, q.belt = 3, q.first_row = 7, q.last_row = 9;
        q.answer_phase = Phase::v;
        all.push_back({"a top-layer belt of q rows", q, "Slot 7, top layer: which phase?", "V",
                       "slot 7 is in the third belt of pole column 1: with q = 3 slots per "
                       "belt, rows 7 to 9 are phase V"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::slot_phase, QuestionRule::return_side);
        // The coil from slot 30 returns y = 7 slots on: 30 + 7 = 37, which is slot 1 once counted
        // round 36 slots.
        q.slot = 1, q.layer = Layer::bottom, q.coil_start = 30, q.answer_phase = Phase::u;
        all.push_back({"a bottom-layer side returns a coil", q,
                       "Slot 1, bottom layer: which phase?", "U",
                       "with coils of y = 7 slots, the bottom layer of slot 1 holds the return "
                       "side of the coil from slot 30 (top layer), which is phase U"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::slot_phase, QuestionRule::plain);
        // These are the same slot and coil as the case above, but with the plain rule and phase W,
        // so the why drops the return-side reasoning and states only the phase.
        q.slot = 1, q.layer = Layer::bottom, q.coil_start = 30, q.answer_phase = Phase::w;
        all.push_back({"a bottom-layer side against the rule", q,
                       "Slot 1, bottom layer: which phase?", "W",
                       "the bottom layer of slot 1 is phase W"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::bottom_current, QuestionRule::return_side);
        // Slot 8 is the coil from slot 1 returning (1 + 7 = 8). The answer sign −1 gives out of
        // the page, while the why names the opposite direction, into the page, for the top side.
        q.slot = 8, q.layer = Layer::bottom, q.pole_column = 1, q.coil_start = 1;
        q.phase = Phase::u, q.answer_sign = -1;
        all.push_back({"a bottom-layer symbol returns a coil's current", q,
                       "Phase U in pole column 1, bottom layer from slot 8: which current "
                       "direction?",
                       "out of the page (\u2299)",
                       "with coils of y = 7 slots, the bottom layer of slot 8 holds the return "
                       "side of the coil from slot 1 (top layer) of phase U, whose current "
                       "there is into the page (\u2297): a coil's current comes back the "
                       "other way"});
    }
    {
        // Under the plain rule there is no coil start, and sign +1 reads as into the page.
        PredictQuestion q = asking(QuestionTopic::bottom_current, QuestionRule::plain);
        q.slot = 8, q.layer = Layer::bottom, q.pole_column = 1, q.phase = Phase::u;
        q.answer_sign = 1;
        all.push_back({"a bottom-layer symbol against the rule", q,
                       "Phase U in pole column 1, bottom layer from slot 8: which current "
                       "direction?",
                       "into the page (\u2297)",
                       "the bottom layer of slot 8 is phase U, current into the page (\u2297)"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::belt_current, QuestionRule::plain);
        // Belt 2 is worded as "the second belt", and slot with last_slot gives the range "slots 4
        // to 6" in the text.
        q.slot = 4, q.last_slot = 6, q.pole_column = 1, q.belt = 2, q.phase = Phase::w;
        q.answer_sign = -1;
        all.push_back({"a top-layer belt's current told plainly", q,
                       "Phase W in pole column 1 (top layer, slots 4 to 6): which current "
                       "direction?",
                       "out of the page (\u2299)",
                       "the second belt of pole column 1 carries current out of the page "
                       "(\u2299)"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::coil_return, QuestionRule::coil_span);
        // 34 + 7 = 41, and 41 − 36 = 5: the count wraps past slot 36.
        q.slot = 34, q.answer_slot = 5, q.phase = Phase::u;
        all.push_back({"a coil counted round past the last slot", q,
                       "The coil that starts in slot 34 (top layer): in which slot does it "
                       "return (bottom layer)?",
                       "5",
                       "a coil spans y = 7 slots: 7 slots on from slot 34, counting round past "
                       "slot 36, is slot 5, where it returns in the bottom layer"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::phase_start, QuestionRule::plain);
        q.answer_slot = 7, q.phase = Phase::v;
        all.push_back({"V1 told plainly", q,
                       "Where does phase V start? Give the slot of its terminal V1 (top layer).",
                       "7", "V1 is printed with U2, in slot 7 of the top layer"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::group_end, QuestionRule::last_coil_returns);
        // The reference slot 9 is the start of the last of the q = 3 coils, and 9 + 7 = 16 is
        // where that coil, and so the arrow, ends.
        q.slot = 7, q.reference_slot = 9, q.answer_slot = 16, q.phase = Phase::v;
        all.push_back({"a group's arrow ends where its last coil returns", q,
                       "Phase V's first coil group starts in slot 7 (top layer): in which slot "
                       "(bottom layer) does its arrow end?",
                       "16",
                       "its q = 3 coils start in slots 7 to 9 (top layer), and the last returns "
                       "y = 7 slots on, in slot 16 (bottom layer), where the arrow ends"});
    }
    {
        PredictQuestion q = asking(QuestionTopic::winding_factor, QuestionRule::factor_product);
        // The product is about 0.90192, which rounds to the answer "0.902". The why quotes each
        // factor to three decimals: 0.9598 becomes 0.960 and 0.9397 becomes 0.940.
        q.distribution = 0.9598, q.pitch = 0.9397, q.winding = 0.9598 * 0.9397;
        // The offered values become the choices, rounded to three decimals and kept in the order
        // given here: 0.9019 becomes "0.902".
        q.offered = {0.9019, 0.9397, 0.9598};
        all.push_back({"the winding factor", q, "What is the winding factor of the fundamental?",
                       "0.902",
                       "k_w = k_d \u00d7 k_p: the distribution factor 0.960 of q = 3 slots per "
                       "belt times the pitch factor 0.940 of coils of y = 7 of \u03c4 = 9 slots "
                       "gives 0.902"});
    }
    return all;
}

TEST(PredictWords, EachRuleAndItsPlainFallBackReadFromTheData) {
    // Each case is taken by value, so compose_words writes into a fresh copy of the question every
    // time round the loop.
    for (WordsCase c : cases()) {
        SCOPED_TRACE(c.name);
        // compose_words fills the question in place from its own fields and from the pair's data.
        compose_words(c.question, pair_36_4_y7());
        EXPECT_EQ(c.question.text, c.text);
        EXPECT_EQ(c.question.answer, c.answer);
        EXPECT_EQ(c.question.why, c.why);
    }
}

// The kind of choices follows the topic: offered factors for the winding factor, the three phase
// letters for a slot's phase, and the two directions for a current.
TEST(PredictWords, ChoicesAreTheOfferedFactorsToThreeDecimalsOrThePhasesOrTheDirections) {
    std::vector<WordsCase> all = cases();
    // all is a fresh set of cases, so none of these questions has been composed yet.
    compose_words(all.back().question, pair_36_4_y7());
    EXPECT_EQ(all.back().question.choices, (std::vector<std::string>{"0.902", "0.940", "0.960"}));
    compose_words(all.front().question, pair_36_4_y7());
    EXPECT_EQ(all.front().question.choices, (std::vector<std::string>{"U", "V", "W"}));
    // all[3] is the return-side bottom-current case, whose choices list into the page before out
    // of the page.
    compose_words(all[3].question, pair_36_4_y7());
    EXPECT_EQ(all[3].question.choices,
              (std::vector<std::string>{into_page_answer, out_of_page_answer}));
}

}  // namespace
}  // namespace lapscheme::views

/*
 * Turns the data of one predict question into its words. compose_words picks one helper by the
 * question's topic, and that helper fills the text, the answer and the why sentence, and the
 * choices where the topic offers them. Each helper reads the question's own facts and the figures
 * its pair shares: coil span, q, slot count, pole pitch and slot angle. When the question's rule
 * is plain, the why only states the answer. Any other rule spells out that rule with the numbers
 * that give the answer. The slot-number topics never touch choices, so these keep whatever the
 * question already held.
 */
#include "views/predict_words.h"

#include <cmath>

#include "views/decimal_text.h"
#include "views/winding_model.h"

namespace lapscheme::views {

namespace {

// Whole numbers 1 to 5 get a word. Any other value has "th" appended to its plain_number text,
// e.g. 7 gives "7th".
std::string ordinal(double n) {
    static const char* const words[] = {"first", "second", "third", "fourth", "fifth"};
    // The floor check keeps a fraction such as 2.5 away from the word table, so the int cast can
    // never pick a word for a value that is not whole.
    if (n >= 1 && n <= 5 && n == std::floor(n)) return words[static_cast<int>(n) - 1];
    return plain_number(n) + "th";
}

// One slot when the ends match, e.g. (4, 4) gives "slot 4". Otherwise it gives a range, e.g. (4,
// 6) gives "slots 4 to 6".
std::string slots_words(double first, double last) {
    if (first == last) return "slot " + plain_number(first);
    return "slots " + plain_number(first) + " to " + plain_number(last);
}

// The verb agrees with the count. With "is"/"are", (2, 2) gives "row 2 is" and (1, 3) gives "rows
// 1 to 3 are".
std::string rows_words(double first, double last, const char* verb_one, const char* verb_many) {
    if (first == last) return "row " + plain_number(first) + " " + verb_one;
    return "rows " + plain_number(first) + " to " + plain_number(last) + " " + verb_many;
}

// Any positive sign reads into the page. Zero and negative both give the out-of-page text.
const char* direction_answer(int sign) { return sign > 0 ? into_page_answer : out_of_page_answer; }

std::string phase_answer(Phase phase) { return std::string(1, letter_of(phase)); }

// The wrap note appears only when the count runs past the last slot. Slot 30 plus 9 of 36 slots is
// 39, which is more than 36, so it adds ", counting round past slot 36,". Slot 27 plus 9 is
// exactly 36, so it adds nothing.
std::string counted_on(double slot, double count, double slot_count) {
    std::string words = plain_number(count) + " slots on from slot " + plain_number(slot);
    if (slot + count > slot_count) {
        words += ", counting round past slot " + plain_number(slot_count) + ",";
    }
    return words;
}

// Why a bottom-layer conductor has its phase (and, asked of a symbol, its current).
std::string bottom_side_why(const PredictQuestion& question, Phase phase,
                            const PredictQuestions& pair) {
    // Only a bottom_current question adds a direction. A slot_phase question about the bottom
    // layer gets the phase alone.
    const bool with_sign = question.topic == QuestionTopic::bottom_current;
    const double slot = question.slot;
    // The current printed for the coil's top-layer side is the negation of answer_sign. With
    // answer_sign +1 (the bottom side into the page), the sentence says the coil from coil_start
    // carries current out of the page, and that it comes back the other way.
    if (question.rule == QuestionRule::return_side) {
        const std::string coil = "with coils of y = " + plain_number(pair.coil_span) +
                                 " slots, the bottom layer of slot " + plain_number(slot) +
                                 " holds the return side of the coil from slot " +
                                 plain_number(question.coil_start) + " (top layer";
        if (!with_sign) return coil + "), which is phase " + phase_answer(phase);
        return coil + ") of phase " + phase_answer(phase) + ", whose current there is " +
               direction_answer(-question.answer_sign) +
               ": a coil's current comes back the other way";
    }
    // Without the return_side rule, the sentence only states the phase, plus the answer's own
    // direction for a current question.
    std::string plain =
        "the bottom layer of slot " + plain_number(slot) + " is phase " + phase_answer(phase);
    if (with_sign) plain += std::string(", current ") + direction_answer(question.answer_sign);
    return plain;
}

// Dereferences answer_phase, so a slot_phase question must carry one. Its choices are always the
// three letters.
void slot_phase_words(PredictQuestion& question, const PredictQuestions& pair) {
    const Phase phase = *question.answer_phase;
    const double q = pair.slots_per_pole_phase;
    const std::string slot = plain_number(question.slot);
    const bool top = question.layer == Layer::top;
    question.text = "Slot " + slot + (top ? ", top layer" : ", bottom layer") + ": which phase?";
    question.choices = {"U", "V", "W"};
    question.answer = phase_answer(phase);
    const std::string in_belt = "slot " + slot + " is in the " + ordinal(question.belt) +
                                " belt of pole column " + plain_number(question.pole_column);
    // Under belt_rows, q = 3 with rows 1 to 3 reads "with q = 3 slots per belt, rows 1 to 3 are
    // phase U". With q = 1 it reads "slot" in the singular. Other rules fall back to the belt
    // alone for the top layer, or to the shared bottom-layer sentence.
    if (question.rule == QuestionRule::belt_rows) {
        question.why = in_belt + ": with q = " + plain_number(q) + (q == 1 ? " slot" : " slots") +
                       " per belt, " +
                       rows_words(question.first_row, question.last_row, "is", "are") + " phase " +
                       question.answer;
    } else if (top) {
        question.why = in_belt + ", which is phase " + question.answer;
    } else {
        question.why = bottom_side_why(question, phase, pair);
    }
}

// Reads question.phase, not answer_phase. The answer comes from direction_answer, the same
// function that supplies the choices, so it is spelled exactly like one of the two choices.
void current_words(PredictQuestion& question, const PredictQuestions& pair) {
    const Phase phase = *question.phase;
    question.choices = {into_page_answer, out_of_page_answer};
    question.answer = direction_answer(question.answer_sign);
    const std::string phase_words = std::string("Phase ") + letter_of(phase) + " in pole column " +
                                    plain_number(question.pole_column);
    // A belt question names the top-layer slot range. Under symbols_alternate it cites the
    // symbol's count, e.g. symbol_number 3 reads "the third symbol drawn". A bottom_current
    // question instead names its starting slot and takes the bottom-layer why.
    if (question.topic == QuestionTopic::belt_current) {
        question.text = phase_words + " (top layer, " +
                        slots_words(question.slot, question.last_slot) +
                        "): which current direction?";
        if (question.rule == QuestionRule::symbols_alternate) {
            question.why =
                "the conductor symbols alternate into and out of the page from "
                "one belt to the next: phase " +
                phase_answer(phase) + "'s belt is the " + ordinal(question.symbol_number) +
                " symbol drawn, so its current flows " + question.answer;
        } else {
            question.why = "the " + ordinal(question.belt) + " belt of pole column " +
                           plain_number(question.pole_column) + " carries current " +
                           question.answer;
        }
    } else {
        question.text = phase_words + ", bottom layer from slot " + plain_number(question.slot) +
                        ": which current direction?";
        question.why = bottom_side_why(question, phase, pair);
    }
}

// A typed slot answer, with no choices set. The answer slot comes from the data and is not
// computed here. With y = 9 from slot 30 of 36 slots and an answer of 3, the why reads "9 slots on
// from slot 30, counting round past slot 36, is slot 3".
void coil_return_words(PredictQuestion& question, const PredictQuestions& pair) {
    const std::string start = plain_number(question.slot);
    question.text = "The coil that starts in slot " + start +
                    " (top layer): in which slot does it return (bottom layer)?";
    question.answer = plain_number(question.answer_slot);
    if (question.rule == QuestionRule::coil_span) {
        question.why = "a coil spans y = " + plain_number(pair.coil_span) +
                       " slots: " + counted_on(question.slot, pair.coil_span, pair.slot_count) +
                       " is slot " + question.answer + ", where it returns in the bottom layer";
    } else {
        question.why = "the coil from slot " + start + " returns in slot " + question.answer +
                       " of the bottom layer";
    }
}

// Under two_belts_on, q = 3 gives 2q = 6. With a slot angle of 20 degrees it reads "6 slot angles
// of 20 degrees are the 120 electrical degrees". reference_slot is U1's slot.
void phase_start_words(PredictQuestion& question, const PredictQuestions& pair) {
    question.text = "Where does phase V start? Give the slot of its terminal V1 (top layer).";
    question.answer = plain_number(question.answer_slot);
    const double q = pair.slots_per_pole_phase;
    if (question.rule == QuestionRule::two_belts_on) {
        question.why = "V1 stands two belts, 2q = " + plain_number(2 * q) +
                       " slots, after U1 in slot " + plain_number(question.reference_slot) + ": " +
                       plain_number(2 * q) + " slot angles of " +
                       plain_number(pair.slot_angle_deg) +
                       " degrees are the 120 electrical degrees by which V lags U";
    } else {
        question.why = "V1 is printed with U2, in slot " + question.answer + " of the top layer";
    }
}

// Dereferences question.phase, so a group_end question must name one. Under last_coil_returns, the
// range runs from the group's first slot to reference_slot, its last coil's start. For example, q
// = 3 from slot 1 reads "coils start in slots 1 to 3".
void group_end_words(PredictQuestion& question, const PredictQuestions& pair) {
    const std::string start = plain_number(question.slot);
    question.text = std::string("Phase ") + letter_of(*question.phase) +
                    "'s first coil group starts in slot " + start +
                    " (top layer): in which slot (bottom layer) does its arrow end?";
    question.answer = plain_number(question.answer_slot);
    const double q = pair.slots_per_pole_phase;
    if (question.rule == QuestionRule::last_coil_returns) {
        question.why =
            "its q = " + plain_number(q) + (q == 1 ? " coil starts in " : " coils start in ") +
            slots_words(question.slot, question.reference_slot) +
            " (top layer), and the last returns y = " + plain_number(pair.coil_span) +
            " slots on, in slot " + question.answer + " (bottom layer), where the arrow ends";
    } else {
        question.why = "the arrow ends at the return side of the group's last coil, slot " +
                       question.answer + " (bottom layer)";
    }
}

// Choices are cleared and rebuilt, one for each offered value in offered's order. The answer and
// the choices both go through factor_choice_text, so the answer text equals a choice whenever an
// offered value rounds to the same three decimals.
void winding_factor_words(PredictQuestion& question, const PredictQuestions& pair) {
    const double q = pair.slots_per_pole_phase;
    question.text = "What is the winding factor of the fundamental?";
    question.answer = factor_choice_text(question.winding);
    question.choices.clear();
    for (const double offered : question.offered) {
        question.choices.push_back(factor_choice_text(offered));
    }
    question.why =
        "k_w = k_d \u00d7 k_p: the distribution factor " +
        factor_choice_text(question.distribution) + " of q = " + plain_number(q) +
        (q == 1 ? " slot" : " slots") + " per belt times the pitch factor " +
        factor_choice_text(question.pitch) + " of coils of y = " + plain_number(pair.coil_span) +
        " of \u03c4 = " + plain_number(pair.pole_pitch) + " slots gives " + question.answer;
}

}  // namespace

std::string factor_choice_text(double factor) { return fixed_decimals(factor, 3); }

// Each QuestionTopic goes to one helper. A value outside the enum falls through and leaves the
// question unchanged.
void compose_words(PredictQuestion& question, const PredictQuestions& pair) {
    switch (question.topic) {
        case QuestionTopic::slot_phase:
            slot_phase_words(question, pair);
            return;
        case QuestionTopic::belt_current:
        case QuestionTopic::bottom_current:
            current_words(question, pair);
            return;
        case QuestionTopic::coil_return:
            coil_return_words(question, pair);
            return;
        case QuestionTopic::phase_start:
            phase_start_words(question, pair);
            return;
        case QuestionTopic::group_end:
            group_end_words(question, pair);
            return;
        case QuestionTopic::winding_factor:
            winding_factor_words(question, pair);
            return;
    }
}

}  // namespace lapscheme::views

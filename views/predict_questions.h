// The questions of the page's predict mode: at some pauses, what the element drawn next will
// show, asked before it is drawn. All come from the record of the whole run and the winding
// model it gives (what the tables, symbols and paths actually draw), so they are right for
// every pair and every coil pitch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scheme/scheme_record.h"

namespace lapscheme::views {

enum class AnswerKind {
    choice,  // one of the choices
    slot,    // a slot number, typed
};

// What a question asks about.
enum class QuestionTopic {
    slot_phase,      // the phase of a slot's conductor in a layer
    belt_current,    // the current direction of a phase's belt in the top layer
    bottom_current,  // the current direction of a phase's run in the bottom layer
    coil_return,     // the slot where a coil of U returns
    phase_start,     // the slot of V's start terminal V1
    group_end,       // the slot where a phase's first coil group's arrow ends
    winding_factor,  // k_w of the fundamental
};

// The rule that explains the answer. `plain` where the pair's winding does not follow the
// rule the topic would state: the answer is then only told.
enum class QuestionRule {
    plain,
    belt_rows,          // q slots a belt: the belt's rows are the phase
    belt_of_column,     // the belt of the pole column is the phase
    return_side,        // a bottom-layer side returns the coil from y slots before it
    symbols_alternate,  // the top layer's symbols alternate from one belt to the next
    coil_span,          // a coil returns y slots on
    two_belts_on,       // V1 stands 2q slots, 120 electrical degrees, after U1
    last_coil_returns,  // a group's arrow ends where its last coil returns
    factor_product,     // k_w = k_d * k_p
};

struct PredictQuestion {
    // Asked at this pause: the step drawn right after it shows the answer. 0: at the
    // finished scheme.
    std::uint64_t pause = 0;
    // The stage of the element that answers it; closing for the question on the views.
    Stage stage = Stage::slot_tables;
    AnswerKind kind = AnswerKind::choice;
    QuestionTopic topic = QuestionTopic::slot_phase;
    QuestionRule rule = QuestionRule::plain;

    // What is asked about: the slot (for a belt its first slot, for a coil or a group its
    // starting slot), the belt's last slot, the layer, the phase named, and where in the
    // tables it stands.
    double slot = 0;
    double last_slot = 0;
    Layer layer = Layer::top;
    std::optional<Phase> phase;
    double pole_column = 0;
    double belt = 0;

    // The facts its rule reads: a belt's first and last slot row, the number of the symbol
    // among the top layer's, the slot whose coil a bottom-layer side returns (the coil's
    // phase and direction there), the slot U1 stands in, a group's last coil.
    double first_row = 0;
    double last_row = 0;
    double symbol_number = 0;
    double coil_start = 0;
    double reference_slot = 0;
    bool return_side_matches = false;  // the coil from coil_start is this phase, reversed

    // The answer as data: a phase, a current direction (+1 into the page), a slot, or the
    // factors k_d, k_p and k_w with the values offered beside k_w, in order of size.
    std::optional<Phase> answer_phase;
    int answer_sign = 0;
    double answer_slot = 0;
    double distribution = 0;
    double pitch = 0;
    double winding = 0;
    std::vector<double> offered;

    bool core = false;  // the one question of its stage kept when fewer are asked

    // Its words, composed from the data above (views/predict_words).
    std::string text;
    std::vector<std::string> choices;  // empty for a slot number
    std::string answer;                // one of the choices, or the slot number as text
    std::string why;                   // one sentence
};

struct PredictQuestions {
    double coil_span = 0;  // y, in slots
    bool full_pitch = true;
    // What the words of every question read: the pair's slots, q, the pole pitch and the slot
    // angle in electrical degrees.
    double slot_count = 0;
    double slots_per_pole_phase = 0;
    double pole_pitch = 0;
    double slot_angle_deg = 0;
    std::uint64_t pauses = 0;                // the run's number of pauses
    std::vector<PredictQuestion> questions;  // by pause, the question at the finished scheme last
};

// From the record of a whole run (to the finished scheme); none before the pair is entered.
PredictQuestions predict_questions(std::span<const RecordEntry> record);

// "slot tables", "conductor pattern", "phase paths"; "finished" for the closing stage.
const char* question_stage_name(Stage stage);

// {"pitch": 9, "full_pitch": true, "pauses": 134, "questions": [{"pause": ..., "stage": ...,
// "kind": "choice"|"slot", "text", "choices", "answer", "why", "core"}, ...]}
std::string predict_questions_json(const PredictQuestions& questions);

// The answer texts of the current directions, as a conductor symbol shows them.
inline constexpr const char* into_page_answer = "into the page (\u2297)";
inline constexpr const char* out_of_page_answer = "out of the page (\u2299)";

}  // namespace lapscheme::views

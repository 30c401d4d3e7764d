// The questions of the page's predict mode: at some pauses, what the element drawn next will
// show, asked before it is drawn. All come from the record of the whole run and the winding
// model it gives (what the tables, symbols and paths actually draw), so they are right for
// every pair and every coil pitch.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scheme/scheme_record.h"

namespace lapscheme::views {

enum class AnswerKind {
    choice,  // one of the choices
    slot,    // a slot number, typed
};

struct PredictQuestion {
    // Asked at this pause: the step drawn right after it shows the answer. 0: at the
    // finished scheme.
    std::uint64_t pause = 0;
    // The stage of the element that answers it; closing for the question on the views.
    Stage stage = Stage::slot_tables;
    AnswerKind kind = AnswerKind::choice;
    std::string text;
    std::vector<std::string> choices;  // empty for a slot number
    std::string answer;                // one of the choices, or the slot number as text
    std::string why;                   // one sentence
    bool core = false;                 // the one question of its stage kept when fewer are asked
};

struct PredictQuestions {
    double coil_span = 0;  // y, in slots
    bool full_pitch = true;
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

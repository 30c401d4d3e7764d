// The words of the predict mode's questions, composed from their data: the question, the
// choices, the answer and the sentence that says why.
#pragma once

#include <string>

#include "views/predict_questions.h"

namespace lapscheme::views {

// Fills question's text, choices, answer and why from its data and the pair's.
void compose_words(PredictQuestion& question, const PredictQuestions& pair);

// A winding factor as a choice shows it: three decimals.
std::string factor_choice_text(double factor);

}  // namespace lapscheme::views

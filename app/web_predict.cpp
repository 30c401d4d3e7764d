// The run ahead takes place inside the real run's report of the accepted pair, before the
// first pause: its host never waits, so the page sees one longer step of the program.
#include "app/web_predict.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <variant>

#include "run/run.h"
#include "run/run_ahead.h"
#include "screen/text/plain_decimal.h"
#include "views/predict_questions.h"

// clang-format off
EM_JS(void, page_take_questions, (const char* json), {
    Module.lapschemePage.takeQuestions(JSON.parse(UTF8ToString(json)));
});
// What the run ahead cost, for the browser's performance timeline.
EM_JS(void, page_measure_run_ahead, (double start_ms, double end_ms), {
    if (typeof performance !== "undefined" && performance.measure) {
        performance.measure("lapscheme run ahead", { start: start_ms, end: end_ms });
    }
});
// clang-format on

namespace lapscheme {

void WebPredict::drawn(const RecordEntry& entry) {
    const auto* entered = std::get_if<ParametersEntered>(&entry);
    if (entered == nullptr) return;
    const double start_ms = emscripten_get_now();
    // The same pair at the same coil pitch: the pitch the run took, not the one asked for.
    std::optional<int> pitch;
    if (entered->coil_span < entered->coil_pitch) pitch = static_cast<int>(entered->coil_span);
    const RunAhead ahead =
        run_ahead(pair_keys(plain_decimal(static_cast<float>(entered->slot_count)),
                            plain_decimal(static_cast<float>(entered->pole_count))),
                  pitch);
    views::PredictQuestions questions;
    if (ahead.complete) questions = views::predict_questions(ahead.record.entries());
    questions.pauses = ahead.pauses;
    pauses_ = ahead.pauses;
    page_measure_run_ahead(start_ms, emscripten_get_now());
    page_take_questions(views::predict_questions_json(questions).c_str());
}

}  // namespace lapscheme

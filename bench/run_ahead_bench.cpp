// What the page spends once a pair is accepted in predict mode: the whole run worked out
// ahead on the headless host, and its questions and their JSON.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/bench_failure.h"
#include "run/run.h"
#include "run/run_ahead.h"
#include "views/predict_questions.h"

namespace lapscheme {
namespace {

void BM_RunAheadAndQuestions(benchmark::State& state, const char* slots, const char* poles,
                             std::optional<int> pitch) {
    for (auto _ : state) {
        const RunAhead ahead = run_ahead(pair_keys(slots, poles), pitch);
        const views::PredictQuestions questions = views::predict_questions(ahead.record.entries());
        if (!ahead.complete || questions.questions.empty()) {
            state.SkipWithError("the run ahead did not reach the finished scheme");
            benchmark_failed() = true;
            break;
        }
        benchmark::DoNotOptimize(views::predict_questions_json(questions));
    }
}
BENCHMARK_CAPTURE(BM_RunAheadAndQuestions, 36_4, "36", "4", std::nullopt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAheadAndQuestions, 36_4_y7, "36", "4", 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunAheadAndQuestions, 96_8, "96", "8", std::nullopt)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapscheme

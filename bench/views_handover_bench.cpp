// What the page's views cost the program at each hand-over (each pause it shows, at most ten
// times a second while pauses are skipped): the winding model of the record so far, the
// views' picture with the factor table as data, and the field at every instant of the slider.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_failure.h"
#include "run/run.h"
#include "run/run_ahead.h"
#include "views/field_json.h"
#include "views/views_json.h"
#include "views/views_picture.h"
#include "views/views_svg.h"
#include "views/winding_model.h"

namespace lapscheme {
namespace {

void BM_ViewsHandOver(benchmark::State& state, const char* slots, const char* poles) {
    const RunAhead ahead = run_ahead(pair_keys(slots, poles), std::nullopt);
    if (!ahead.complete) {
        state.SkipWithError("the run did not reach the finished scheme");
        benchmark_failed() = true;
        return;
    }
    for (auto _ : state) {
        const views::WindingModel model = views::build_winding_model(ahead.record.entries());
        benchmark::DoNotOptimize(views::views_svg(views::views_picture(model)));
        benchmark::DoNotOptimize(views::page_views_json(model));
        benchmark::DoNotOptimize(views::page_field_json(model));
    }
}
BENCHMARK_CAPTURE(BM_ViewsHandOver, 36_4, "36", "4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewsHandOver, 96_8, "96", "8")->Unit(benchmark::kMillisecond);

// The field alone, whose instants are most of a hand-over.
void BM_FieldForThePage(benchmark::State& state, const char* slots, const char* poles) {
    const RunAhead ahead = run_ahead(pair_keys(slots, poles), std::nullopt);
    const views::WindingModel model = views::build_winding_model(ahead.record.entries());
    for (auto _ : state) benchmark::DoNotOptimize(views::page_field_json(model));
}
BENCHMARK_CAPTURE(BM_FieldForThePage, 36_4, "36", "4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldForThePage, 96_8, "96", "8")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapscheme

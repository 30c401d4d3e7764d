// The whole program for 36 slots and 4 poles on the headless host, where every pause
// takes no real time: the cost of drawing the scheme itself, all stages included.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_failure.h"
#include "run/run.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"

namespace lapscheme {
namespace {

void BM_WholeScheme36Slots4Poles(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh run each time: the program variables start at 0 and the surface cleared.
        auto host = std::make_unique<HeadlessHost>();
        RunRequest request;
        request.typed = pair_keys("36", "4");
        const std::unique_ptr<ProgramRun> run = make_run(*host, request);
        // The run ends at the wait for a key after the drawing, with no key left to type.
        const RunEnd end = host->run(run->screen, [&run] { run->program(); });
        if (end != RunEnd::out_of_keys || run->scheme.total_paced_steps != 134) {
            state.SkipWithError("the 36/4 run did not draw its 134 paced steps");
            benchmark_failed() = true;
            break;
        }
        benchmark::DoNotOptimize(run->screen.surface().pixel(0, 0));
    }
}
BENCHMARK(BM_WholeScheme36Slots4Poles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapscheme

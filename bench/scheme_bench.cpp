// The whole program for 36 slots and 4 poles on the headless host, where every pause
// takes no real time: the cost of drawing the scheme itself, all stages included.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_failure.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {
namespace {

void BM_WholeScheme36Slots4Poles(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh run each time: the program variables start at 0 and the surface cleared.
        auto host = std::make_unique<HeadlessHost>();
        auto screen = std::make_unique<ScreenServices>(*host);
        auto scheme = std::make_unique<WindingScheme>(*screen);
        host->add_typed("36\r4\r");
        // The run ends at the wait for a key after the drawing, with no key left to type.
        const RunEnd end = host->run(*screen, [&scheme] { scheme->run_program(); });
        if (end != RunEnd::out_of_keys || scheme->total_paced_steps != 134) {
            state.SkipWithError("the 36/4 run did not draw its 134 paced steps");
            benchmark_failed() = true;
            break;
        }
        benchmark::DoNotOptimize(screen->surface().pixel(0, 0));
    }
}
BENCHMARK(BM_WholeScheme36Slots4Poles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapscheme

// The benchmarks' main: like Google Benchmark's own, but a benchmark that could not do its
// work (a scheme that did not draw) makes the exit code 1, so a short run proves they work.
#include <benchmark/benchmark.h>

#include "bench/bench_failure.h"

namespace lapscheme {

bool& benchmark_failed() {
    static bool failed = false;
    return failed;
}

}  // namespace lapscheme

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return lapscheme::benchmark_failed() ? 1 : 0;
}

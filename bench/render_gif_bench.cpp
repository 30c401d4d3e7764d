// lapscheme-render --out FILE.gif for 36 slots and 4 poles, as the user runs it: the headless
// run with its frames recorded, the GIF encoded by giflib and written to a file. Reports
// the file's size in KiB beside the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "export/gif_writer.h"
#include "export/output_file.h"
#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

void BM_AnimationOf36Slots4Poles(benchmark::State& state) {
    RenderOptions options;
    options.slots = "36";
    options.poles = "4";
    options.out_kind = OutputKind::gif;
    options.scale = static_cast<int>(state.range(0));
    options.out_path =
        (std::filesystem::temp_directory_path() / "lapscheme_bench_36_4.gif").string();
    std::size_t size = 0;
    for (auto _ : state) {
        const RenderOutcome outcome = run_render(options);
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!outcome.picture_ready || outcome.frames.size() != 135 ||
            !encode_gif(outcome.frames, options.scale, bytes, error) ||
            !write_file_whole(options.out_path, bytes, error)) {
            state.SkipWithError("the 36/4 animation was not written");
            benchmark_failed() = true;
            break;
        }
        size = bytes.size();
    }
    std::remove(options.out_path.c_str());
    state.counters["KiB"] = static_cast<double>(size) / 1024.0;
    state.counters["frames"] = 135;
}
BENCHMARK(BM_AnimationOf36Slots4Poles)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapscheme::render

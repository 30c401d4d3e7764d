// The frame thread's work: the surface through the palette into a 32-bit frame in the
// texture's byte order, whole and as the band of rows a typical element changes, measured
// beside a plain copy of a frame of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "screen/surface/palette_convert.h"
#include "screen/surface/surface.h"

namespace lapscheme {
namespace {

constexpr std::size_t pixel_count = screen_width * screen_height;

std::vector<std::uint8_t> sample_surface() {
    std::vector<std::uint8_t> surface(pixel_count);
    for (std::size_t i = 0; i < pixel_count; ++i)
        surface[i] = static_cast<std::uint8_t>((i / 7 + i / 640) & 15);
    return surface;
}

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<std::uint32_t> source(pixel_count, 0xFF123456u), frame(pixel_count);
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), pixel_count * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pixel_count * sizeof(std::uint32_t));
}
BENCHMARK(BM_MemcpyFrame);

void BM_ConvertFrame(benchmark::State& state) {
    const auto surface = sample_surface();
    std::vector<std::uint32_t> frame(pixel_count);
    for (auto _ : state) {
        convert_to_rgba(surface.data(), frame.data(), pixel_count);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pixel_count * sizeof(std::uint32_t));
}
BENCHMARK(BM_ConvertFrame);

void BM_ConvertFramePlain(benchmark::State& state) {
    const auto surface = sample_surface();
    std::vector<std::uint32_t> frame(pixel_count);
    for (auto _ : state) {
        convert_to_rgba_plain(surface.data(), frame.data(), pixel_count);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pixel_count * sizeof(std::uint32_t));
}
BENCHMARK(BM_ConvertFramePlain);

// An element of the scheme changes about 23 of the 480 rows on average: the frame thread
// takes the surface lock, converts those rows and hands them on.
void BM_ConvertChangedRows(benchmark::State& state) {
    Surface surface;
    std::vector<std::uint32_t> frame(pixel_count);
    surface.convert_changed_rows(frame.data(), {});
    const int rows = static_cast<int>(state.range(0));
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A horizontal line per row marks the band as changed, as an element would.
        {
            auto edit = surface.edit();
            for (int y = row; y < row + rows; ++y) {
                for (int x = 0; x < screen_width; ++x) edit.put(x, y, y & 15);
            }
        }
        // The band moves down the screen; a whole-screen band always starts at row 0.
        row = rows < screen_height ? (row + 97) % (screen_height - rows) : 0;
        state.ResumeTiming();
        benchmark::DoNotOptimize(surface.convert_changed_rows(frame.data(), {}));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * rows * screen_width * 4);
}
BENCHMARK(BM_ConvertChangedRows)->Arg(23)->Arg(70)->Arg(480);

}  // namespace
}  // namespace lapscheme

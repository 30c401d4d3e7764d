// The frame thread's work: the whole surface through the palette into a 32-bit frame,
// measured beside a plain copy of a frame of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "screen/palette_convert.h"
#include "screen/screen_services.h"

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
        convert_through_palette(surface.data(), frame.data(), pixel_count);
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
        convert_through_palette_plain(surface.data(), frame.data(), pixel_count);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * pixel_count * sizeof(std::uint32_t));
}
BENCHMARK(BM_ConvertFramePlain);

}  // namespace
}  // namespace lapscheme

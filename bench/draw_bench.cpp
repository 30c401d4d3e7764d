// The drawing operations the program logic calls for every element: lines, circles and
// text, on the screen services of a headless host (nothing else runs beside them).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screen/host/headless_host.h"
#include "screen/text/number_text.h"
#include "screen/screen_services.h"

namespace lapscheme {
namespace {

// A cleared 640 by 480 screen, as the program has it after its first step.
struct Screen {
    HeadlessHost host;
    std::unique_ptr<ScreenServices> services = std::make_unique<ScreenServices>(host);
    Screen() { services->open_screen(); }
};

// A coil-group arrow's length of line, as the phase paths draw them.
void BM_DrawLineSolid(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.services->draw_line(100.5f, 120.0f, 420.0f, 310.5f, 12);
}
BENCHMARK(BM_DrawLineSolid);

// The same line in the 0x8888 dash of the end connections.
void BM_DrawLineDashed(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.services->draw_line(100.5f, 120.0f, 420.0f, 310.5f, 12, std::uint16_t{0x8888});
    }
}
BENCHMARK(BM_DrawLineDashed);

// A line that starts above and left of the surface and ends below it: it enters through
// the left edge and leaves through the bottom edge, so both of its ends are clipped.
void BM_DrawLineClipped(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.services->draw_line(-300.0f, -100.0f, 900.0f, 800.0f, 9);
}
BENCHMARK(BM_DrawLineClipped);

// Conductor symbols and marker circles: radius 15, 5 and 2.
void BM_DrawCircle(benchmark::State& state) {
    Screen screen;
    const double radius = static_cast<double>(state.range(0));
    for (auto _ : state) screen.services->draw_circle(320.0, 240.0, radius, 15);
}
BENCHMARK(BM_DrawCircle)->Arg(15)->Arg(5)->Arg(2);

// A 66-character line of text, like the erasure of the speed hint.
void BM_PrintText66(benchmark::State& state) {
    Screen screen;
    const std::string line(66, 'W');
    for (auto _ : state) {
        screen.services->set_cursor(2, 8);
        screen.services->print_text(line);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_PrintText66);

// A number as the program prints it: its text, then that text and a space on the screen.
constexpr std::array<float, 4> sample_numbers = {9.0f, 0.75f, -123456.7f, 3.4028235e38f};

void BM_NumberText(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number_text(sample_numbers[next]));
        next = (next + 1) % sample_numbers.size();
    }
}
BENCHMARK(BM_NumberText);

void BM_PrintNumber(benchmark::State& state) {
    Screen screen;
    std::size_t next = 0;
    for (auto _ : state) {
        screen.services->set_cursor(3, 40);
        screen.services->print_text(number_text(sample_numbers[next]) + " ");
        next = (next + 1) % sample_numbers.size();
    }
}
BENCHMARK(BM_PrintNumber);

}  // namespace
}  // namespace lapscheme

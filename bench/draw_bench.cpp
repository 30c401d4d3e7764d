// The drawing the program logic asks for with every element: lines, circles and text,
// written onto a surface as the screen services write them (nothing else runs beside them).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/raster/raster.h"
#include "screen/surface/surface.h"
#include "screen/text/number_text.h"
#include "screen/text/text_grid.h"
#include "screen/text/text_writer.h"

namespace lapscheme {
namespace {

// A cleared 640 by 480 screen, as the program has it after its first step, with the steps
// of draw_line, draw_circle and print_text on it.
struct Screen {
    Surface surface;
    TextGrid grid;
    void draw_line(float x1, float y1, float x2, float y2, int color,
                   std::uint16_t style = 0xFFFF) {
        auto edit = surface.edit();
        raster_line(x1, y1, x2, y2, style, [&](int x, int y) { edit.put(x, y, color); });
    }
    void draw_circle(double x, double y, double radius, int color) {
        auto edit = surface.edit();
        raster_circle(x, y, radius, [&](int px, int py) { edit.put(px, py, color); });
    }
    void print_at(int row, int column, std::string_view text) {
        grid.set_cursor(row, column);
        auto edit = surface.edit();
        if (grid.wraps_before(text.size())) write_line_feed(edit, grid);
        write_text(edit, grid, text);
    }
};

// A coil-group arrow's length of line, as the phase paths draw them.
void BM_DrawLineSolid(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.draw_line(100.5f, 120.0f, 420.0f, 310.5f, 12);
}
BENCHMARK(BM_DrawLineSolid);

// The same line in the 0x8888 dash of the end connections.
void BM_DrawLineDashed(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.draw_line(100.5f, 120.0f, 420.0f, 310.5f, 12, std::uint16_t{0x8888});
    }
}
BENCHMARK(BM_DrawLineDashed);

// A line that starts above and left of the surface and ends below it: it enters through
// the left edge and leaves through the bottom edge, so both of its ends are clipped.
void BM_DrawLineClipped(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.draw_line(-300.0f, -100.0f, 900.0f, 800.0f, 9);
}
BENCHMARK(BM_DrawLineClipped);

// Conductor symbols and marker circles: radius 15, 5 and 2.
void BM_DrawCircle(benchmark::State& state) {
    Screen screen;
    const double radius = static_cast<double>(state.range(0));
    for (auto _ : state) screen.draw_circle(320.0, 240.0, radius, 15);
}
BENCHMARK(BM_DrawCircle)->Arg(15)->Arg(5)->Arg(2);

// A 66-character line of text, like the erasure of the speed hint.
void BM_PrintText66(benchmark::State& state) {
    Screen screen;
    const std::string line(66, 'W');
    for (auto _ : state) {
        screen.print_at(2, 8, line);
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
        screen.print_at(3, 40, number_text(sample_numbers[next]) + " ");
        next = (next + 1) % sample_numbers.size();
    }
}
BENCHMARK(BM_PrintNumber);

}  // namespace
}  // namespace lapscheme

// Only opaque areas drawn later hide a shape, and only when they hide all of it; a text run
// loses just the cells that are hidden; a clip limits both what shows and what covers.
#include "export/covered_shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/vector_shape_print.h"

namespace lapscheme::render {
namespace {

// drawn is in drawing order, and kept lists the survivors in that same order.
struct CoverCase {
    std::string name;
    std::vector<VectorShape> drawn;
    std::vector<VectorShape> kept;
};

// The clip is left default-constructed, so these shapes count as unclipped.
VectorShape plain(VectorFigure figure) { return {std::move(figure), {}}; }

TEST(CoveredShapes, WhatLaterAreasHideEntirelyIsLeftOut) {
    // Each area's rectangle is given as two corners. The line at y 40.5 runs from x 0 to 24,
    // inside 0,32 to 24,48, while half_the_cells stops at x 16.
    const VectorShape level_line = plain(StrokedLine{0, 40.5, 24, 40.5, 12, {}, 0});
    const VectorShape cells_over_it = plain(FilledArea{{0, 32, 24, 48}, 0});
    const VectorShape half_the_cells = plain(FilledArea{{0, 32, 16, 48}, 0});
    const VectorShape whole_screen = plain(FilledArea{{0, 0, 640, 480}, 0});
    // A run's cells are 8 pixels wide. In "abcd" at column 1, the area from x 8 to 24 hides b and
    // c, leaving "a" at column 1 and "d" at column 4. The row-29 run is clipped at y 456, so only
    // its top 8 pixels show, and the area from y 448 to 456 hides all of them.
    const std::vector<CoverCase> cases = {
        {"a line under an area over all of it", {level_line, cells_over_it}, {cells_over_it}},
        {"a line under an area over part of it",
         {level_line, half_the_cells},
         {level_line, half_the_cells}},
        {"a line over an area", {cells_over_it, level_line}, {cells_over_it, level_line}},
        {"text does not hide what is under it",
         {level_line, plain(TextRun{3, 1, "abc", 15})},
         {level_line, plain(TextRun{3, 1, "abc", 15})}},
        {"an area under a later area", {half_the_cells, cells_over_it}, {cells_over_it}},
        {"a cleared screen hides a circle",
         {plain(StrokedCircle{100, 100, 5, 12}), whole_screen},
         {whole_screen}},
        {"a line wholly off the screen", {plain(StrokedLine{10, -20.5, 50, -20.5, 9, {}, 0})}, {}},
        {"a run keeps the cells still seen, as runs",
         {plain(TextRun{3, 1, "abcd", 15}), plain(FilledArea{{8, 32, 24, 48}, 0})},
         {plain(TextRun{3, 1, "a", 15}), plain(TextRun{3, 4, "d", 15}),
          plain(FilledArea{{8, 32, 24, 48}, 0})}},
        {"a run keeps its clip in its parts",
         {VectorShape{TextRun{3, 1, "abc", 15}, PixelRect{0, 0, 640, 448}},
          plain(FilledArea{{8, 32, 16, 48}, 0})},
         {VectorShape{TextRun{3, 1, "a", 15}, PixelRect{0, 0, 640, 448}},
          VectorShape{TextRun{3, 3, "c", 15}, PixelRect{0, 0, 640, 448}},
          plain(FilledArea{{8, 32, 16, 48}, 0})}},
        {"a run's cells count only where its clip lets them show",
         {VectorShape{TextRun{29, 1, "ab", 15}, PixelRect{0, 0, 640, 456}},
          plain(FilledArea{{0, 448, 16, 456}, 0})},
         {plain(FilledArea{{0, 448, 16, 456}, 0})}},
        {"a clipped area covers only inside its clip",
         {plain(StrokedLine{0, 300.5, 24, 300.5, 12, {}, 0}),
          plain(StrokedLine{0, 100.5, 24, 100.5, 12, {}, 0}),
          VectorShape{FilledArea{{0, 0, 640, 480}, 0}, PixelRect{0, 0, 640, 240}}},
         {plain(StrokedLine{0, 300.5, 24, 300.5, 12, {}, 0}),
          VectorShape{FilledArea{{0, 0, 640, 480}, 0}, PixelRect{0, 0, 640, 240}}}},
        {"a shape clipped to what an area covers is hidden by it",
         {VectorShape{StrokedLine{0, 40.5, 100, 40.5, 12, {}, 0}, PixelRect{0, 0, 24, 480}},
          cells_over_it},
         {cells_over_it}},
    };
    // A failing case is reported by its name.
    for (const CoverCase& c : cases) EXPECT_EQ(without_covered(c.drawn), c.kept) << c.name;
}

}  // namespace
}  // namespace lapscheme::render

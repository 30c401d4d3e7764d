// The pixels a vector shape can light, in whole pixels: a stroke half its width across from
// its ends, a circle half a pixel beyond its radius, a text run its cells, and a clip cutting
// them down. The covering of shapes and the scroll rely on these never being too small.
#include "export/shape_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/vector_shape_print.h"

namespace lapscheme::render {
namespace {

struct BoundsCase {
    std::string name;
    VectorShape shape;
    PixelRect bounds;
};

TEST(ShapeBounds, EachFigureReachesTheWholePixelsItCanLight) {
    const std::vector<BoundsCase> cases = {
        {"an area is its own rectangle", {FilledArea{{8, 32, 40, 48}, 3}, {}}, {8, 32, 40, 48}},
        {"a level stroke is a pixel high about its centre line",
         {StrokedLine{10, 20.5, 101, 20.5, 12, {}, 0}, {}},
         {10, 20, 101, 21}},
        {"an upright stroke is a pixel wide about its centre line",
         {StrokedLine{40.5, 19, 40.5, 0, 3, {1, 3}, 0}, {}},
         {40, 0, 41, 19}},
        {"a diagonal stroke's corners stick out to the next whole pixel",
         {StrokedLine{0.5, 0.5, 10.5, 10.5, 9, {}, 0}, {}},
         {0, 0, 11, 11}},
        {"a stroke of no length is the pixel about its point",
         {StrokedLine{3.5, 4.5, 3.5, 4.5, 2, {}, 0}, {}},
         {3, 4, 4, 5}},
        {"a circle reaches half a pixel beyond its radius",
         {StrokedCircle{82.5, 73.5, 5, 14}, {}},
         {77, 68, 88, 79}},
        {"a text run is its cells", {TextRun{3, 2, "Z=36", 14}, {}}, {8, 32, 40, 48}},
        {"the last cell of a row", {TextRun{30, 80, "x", 15}, {}}, {632, 464, 640, 480}},
    };
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(pixel_bounds(c.shape.figure), c.bounds) << c.name;
        EXPECT_EQ(visible_bounds(c.shape), c.bounds) << c.name << ", without a clip";
    }
}

TEST(ShapeBounds, AClipCutsWhereAShapeCanShow) {
    const VectorShape upright{StrokedLine{100.5, 450, 100.5, 470, 9, {}, 0},
                              PixelRect{0, -1e9, 640, 464}};
    EXPECT_EQ(visible_bounds(upright), (PixelRect{100, 450, 101, 464}));
    const VectorShape clipped_away{TextRun{1, 1, "gone", 15}, PixelRect{0, 16, 640, 448}};
    EXPECT_TRUE(visible_bounds(clipped_away).empty()) << visible_bounds(clipped_away);
}

TEST(ShapeBounds, CellsCountRowsAndColumnsFromOne) {
    EXPECT_EQ(cell_rect(1, 1), (PixelRect{0, 0, 8, 16}));
    EXPECT_EQ(cell_rect(29, 1, 80), (PixelRect{0, 448, 640, 464}));
    EXPECT_EQ(cell_rect(2, 10, 3), (PixelRect{72, 16, 96, 32}));
}

TEST(ShapeBounds, RectanglesThatOnlyTouchDoNotOverlap) {
    const PixelRect left{0, 0, 8, 16};
    const PixelRect right{8, 0, 16, 16};
    EXPECT_TRUE(intersection(left, right).empty()) << intersection(left, right);
    EXPECT_EQ(intersection(PixelRect{0, 0, 10, 10}, PixelRect{5, -5, 20, 5}),
              (PixelRect{5, 0, 10, 5}));
    EXPECT_TRUE(contains(left, left));
    EXPECT_FALSE(contains(left, PixelRect{0, 0, 8.5, 16}));
}

}  // namespace
}  // namespace lapscheme::render

// A scroll among vector shapes: what lies in the moving rows goes up one text row, the top
// row of the area is lost, shapes outside stay, and a shape across an edge of the area is cut
// there into parts clipped to where each shows; the bottom row is left as background.
#include "export/scroll_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/vector_shape_print.h"

namespace lapscheme::render {
namespace {

// One shape, the scroll area given by its first and last text rows, and the shapes expected
// afterwards.
struct ScrollCase {
    std::string name;
    VectorShape shape;
    int top_row;
    int bottom_row;
    std::vector<VectorShape> after;  // without the background of the bottom row
};

// A huge coordinate used as the open side of a clip, matching the clips scroll_shapes gives the
// parts that may reach past the screen.
constexpr double far = 1e9;

TEST(ScrollClip, EachShapeMovesStaysIsLostOrIsCut) {
    // Rows are 16 pixels high and 640 wide: rows 1 to 29 cover y 0 to 464, so the area 432 to 480
    // is cut at 464, its part from 432 to 464 moves up 16 and is clipped to 0 to 448, and the rest
    // stays clipped from 464 down. For rows 5 to 20 (y 64 to 320), the lost row is 64 to 80, so a
    // line from 70 to 90 moves to 54 to 74 and is clipped to 64 to 304.
    const std::vector<ScrollCase> cases = {
        {"text in the moving rows goes up a row",
         {TextRun{5, 3, "moved", 15}, {}},
         1,
         29,
         {{TextRun{4, 3, "moved", 15}, {}}}},
        {"text in the area's top row is lost", {TextRun{1, 1, "gone", 15}, {}}, 1, 29, {}},
        {"text below the area stays",
         {TextRun{30, 1, "stays", 15}, {}},
         1,
         29,
         {{TextRun{30, 1, "stays", 15}, {}}}},
        {"text above the area stays",
         {TextRun{2, 1, "stays", 15}, {}},
         5,
         20,
         {{TextRun{2, 1, "stays", 15}, {}}}},
        {"a circle in the moving rows goes up 16 pixels",
         {StrokedCircle{100.5, 160.5, 5, 12}, {}},
         5,
         20,
         {{StrokedCircle{100.5, 144.5, 5, 12}, {}}}},
        {"an area across the bottom edge is cut in two, one part moving",
         {FilledArea{{0, 432, 8, 480}, 4}, {}},
         1,
         29,
         {{FilledArea{{0, 416, 8, 464}, 4}, PixelRect{0, 0, 640, 448}},
          {FilledArea{{0, 432, 8, 480}, 4}, PixelRect{0, 464, 640, far}}}},
        {"a line from the lost row into the moving rows keeps only its moving part",
         {StrokedLine{50.5, 70, 50.5, 90, 9, {}, 0}, {}},
         5,
         20,
         {{StrokedLine{50.5, 54, 50.5, 74, 9, {}, 0}, PixelRect{0, 64, 640, 304}}}},
        {"a line from above into the area's top row keeps only its part above",
         {StrokedLine{50.5, 40, 50.5, 70, 9, {}, 0}, {}},
         5,
         20,
         {{StrokedLine{50.5, 40, 50.5, 70, 9, {}, 0}, PixelRect{0, -far, 640, 64}}}},
        {"a line through the lost row into the moving rows is cut on both sides of it",
         {StrokedLine{50.5, 60, 50.5, 100, 9, {}, 0}, {}},
         5,
         20,
         {{StrokedLine{50.5, 60, 50.5, 100, 9, {}, 0}, PixelRect{0, -far, 640, 64}},
          {StrokedLine{50.5, 44, 50.5, 84, 9, {}, 0}, PixelRect{0, 64, 640, 304}}}},
        {"a clip a shape had already is cut further and moves with it",
         {TextRun{10, 1, "clipped", 15}, PixelRect{0, 100, 640, 300}},
         5,
         20,
         {{TextRun{9, 1, "clipped", 15}, PixelRect{0, 84, 640, 284}}}},
        {"a one-row area scrolls nothing but loses its row",
         {TextRun{30, 1, "prompt", 14}, {}},
         30,
         30,
         {}},
    };
    // Each case scrolls a one-shape list; scroll_shapes always appends the bottom row's background
    // last, so the test checks one is there and pops it before comparing the rest.
    for (const ScrollCase& c : cases) {
        std::vector<VectorShape> shapes = {c.shape};
        scroll_shapes(shapes, c.top_row, c.bottom_row);
        ASSERT_FALSE(shapes.empty()) << c.name;
        shapes.pop_back();
        EXPECT_EQ(shapes, c.after) << c.name;
    }
}

// Rows 5 to 12: row 12 spans y 176 to 192, so its background is the full-width 0 to 640 area of
// color 0 appended after the text that moved from row 12 to row 11.
TEST(ScrollClip, TheBottomRowIsLeftAsBackgroundOverEverything) {
    std::vector<VectorShape> shapes = {{TextRun{12, 1, "a", 15}, {}}};
    scroll_shapes(shapes, 5, 12);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes.back(), (VectorShape{FilledArea{{0, 176, 640, 192}, 0}, {}}));
    EXPECT_EQ(shapes.front(), (VectorShape{TextRun{11, 1, "a", 15}, {}}));
}

}  // namespace
}  // namespace lapscheme::render

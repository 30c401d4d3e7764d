// The screen's drawing operations as vector shapes: strokes through the centres of the
// pixels with the screen's dashes, text cells as backgrounds and runs of text, later shapes
// over earlier ones, scrolls and restores, and nothing the screen no longer shows.
#include "export/vector_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace lapscheme::render {
namespace {

// One CellPrinted per character in consecutive columns from the given one; the character is cast
// through unsigned char so bytes above 127 do not turn negative.
std::vector<DrawingOperation> printed(int row, int column, const std::string& text, int color) {
    std::vector<DrawingOperation> operations;
    for (std::size_t i = 0; i < text.size(); ++i) {
        operations.push_back(CellPrinted{row, column + static_cast<int>(i),
                                         static_cast<unsigned char>(text[i]), color});
    }
    return operations;
}

// Concatenates the operation lists in the given order, which is the order vector_scene receives
// them.
std::vector<DrawingOperation> joined(std::vector<std::vector<DrawingOperation>> parts) {
    std::vector<DrawingOperation> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Collects the figures of one variant alternative, in scene order, skipping shapes of other kinds.
template <class Figure>
std::vector<Figure> figures_of(const VectorScene& scene) {
    std::vector<Figure> found;
    for (const VectorShape& shape : scene.shapes) {
        if (const auto* figure = std::get_if<Figure>(&shape.figure)) found.push_back(*figure);
    }
    return found;
}

// A 16-bit line mask and the on and off lengths and offset its stroke must have.
struct DashCase {
    std::uint16_t style;
    std::vector<double> dashes;
    double offset;
};

TEST(LineStroke, DashMasksBecomeOnAndOffLengthsFromTheFirstPixel) {
    // The mask is read from bit 15 as the first pixel. Dashes start with an on run that follows an
    // off bit, and the offset is where bit 15 falls in that pattern. For 0xF0F1, bits 7 to 4 are
    // on 4, bits 3 to 1 off 3, bit 0 and bits 15 to 12 on 5, bits 11 to 8 off 4, and bit 15 sits
    // at 4 + 3 + 1 = 8.
    const std::vector<DashCase> cases = {
        {0xFF00, {8, 8}, 0},  // eight on, eight off, starting with on
        {0x8888, {1, 3, 1, 3, 1, 3, 1, 3}, 0},
        {0x00FF, {8, 8}, 8},        // starts with the eight off
        {0x7FFE, {14, 2}, 15},      // the first pixel is off, the last on run wraps round
        {0xF0F1, {4, 3, 5, 4}, 8},  // an on run wrapping from bit 0 to bit 15
    };
    for (const DashCase& c : cases) {
        // A horizontal 90-pixel line, long enough for several repeats of each mask.
        const auto stroke = line_stroke(LineDrawn{10, 20, 100, 20, 7, c.style});
        ASSERT_TRUE(stroke) << std::hex << c.style;
        EXPECT_EQ(stroke->dashes, c.dashes) << std::hex << c.style;
        EXPECT_DOUBLE_EQ(stroke->dash_offset, c.offset) << std::hex << c.style;
    }
}

TEST(LineStroke, RunsThroughPixelCentresAndHalfAPixelBeyondTheEnds) {
    // The stroke runs along the pixel centres at y 20.5 and reaches half a pixel beyond each end:
    // from x 10 = 10.5 - 0.5 to x 101 = 100.5 + 0.5. A solid 0xFFFF mask gives no dashes.
    const auto across = line_stroke(LineDrawn{10, 20, 100, 20, 12, 0xFFFF});
    ASSERT_TRUE(across);
    EXPECT_EQ(*across, (StrokedLine{10, 20.5, 101, 20.5, 12, {}, 0}));
    // Upwards, as the dashed 0x8888 line from (40, 18) to (40, 0) is drawn.
    const auto up = line_stroke(LineDrawn{40, 18, 40, 0, 3, 0x8888});
    ASSERT_TRUE(up);
    EXPECT_DOUBLE_EQ(up->x1, 40.5);
    EXPECT_DOUBLE_EQ(up->y1, 19);
    EXPECT_DOUBLE_EQ(up->x2, 40.5);
    EXPECT_DOUBLE_EQ(up->y2, 0);
}

TEST(LineStroke, DashesOfASlantedLineStretchWithItsSteps) {
    // Ten steps along x, five along y: each pixel of the pattern is sqrt(1.25) long.
    const auto slanted = line_stroke(LineDrawn{0.4f, 0, 10, 5, 9, 0xFF00});
    ASSERT_TRUE(slanted);
    const double step = std::sqrt(1.25);
    ASSERT_EQ(slanted->dashes.size(), 2u);
    EXPECT_DOUBLE_EQ(slanted->dashes[0], 8 * step);
    EXPECT_DOUBLE_EQ(slanted->x1, 0.5 - 0.5);
    EXPECT_DOUBLE_EQ(slanted->y1, 0.5 - 0.25);
    EXPECT_EQ(slanted->color, 9);
}

TEST(LineStroke, ALineTheScreenDoesNotShowGivesNoStroke) {
    // A line wholly left of the screen gives no stroke.
    EXPECT_FALSE(line_stroke(LineDrawn{-20, 5, -2, 9, 15, 0xFFFF})) << "left of the screen";
    // A mask of 0 lights no pixel, so there is nothing to stroke.
    EXPECT_FALSE(line_stroke(LineDrawn{10, 10, 50, 10, 15, 0})) << "a mask without a pixel";
    // A NaN coordinate gives no stroke.
    EXPECT_FALSE(line_stroke(LineDrawn{NAN, 10, 50, 10, 15, 0xFFFF}));
    // A single pixel is a square one pixel wide, when bit 15 lets it be drawn.
    EXPECT_EQ(line_stroke(LineDrawn{7, 8, 7, 8, 4, 0x8000}),
              (StrokedLine{7, 8.5, 8, 8.5, 4, {}, 0}));
    EXPECT_FALSE(line_stroke(LineDrawn{7, 8, 7, 8, 4, 0x7FFF}));
}

TEST(CircleOutline, TakesThePixelCentreAndTheRadiusOfTheScreensCircle) {
    // The centre is rounded to a pixel and that pixel's centre is taken: 81.6 goes to 82 and then
    // 82.5, and 72.5 goes to 73 and then 73.5.
    const auto circle = circle_outline(CircleDrawn{81.6, 72.5, 5, 14});
    ASSERT_TRUE(circle);
    EXPECT_EQ(std::get<StrokedCircle>(*circle), (StrokedCircle{82.5, 73.5, 5, 14}));
    // A radius of 0 becomes the one-pixel square stroke a single-pixel line gives.
    const auto dot = circle_outline(CircleDrawn{3, 4, 0, 2});
    ASSERT_TRUE(dot);
    EXPECT_EQ(std::get<StrokedLine>(*dot), (StrokedLine{3, 4.5, 4, 4.5, 2, {}, 0}));
    // A circle centred at y -7 with radius 5 lies wholly above the screen, so there is no outline.
    EXPECT_FALSE(circle_outline(CircleDrawn{100, -7, 5, 2})) << "above the screen";
}

TEST(VectorScene, PrintedTextBecomesOneBackgroundAndOneRun) {
    // Row 3, column 2, four characters: the background covers x 8 to 40, y 32 to 48 in color 0,
    // under one run of all four characters.
    const VectorScene scene = vector_scene(printed(3, 2, "Z=36", 14));
    ASSERT_EQ(scene.shapes.size(), 2u);
    EXPECT_EQ(std::get<FilledArea>(scene.shapes[0].figure), (FilledArea{{8, 32, 40, 48}, 0}));
    EXPECT_EQ(std::get<TextRun>(scene.shapes[1].figure), (TextRun{3, 2, "Z=36", 14}));
}

TEST(VectorScene, TextPrintedOverTextLeavesOnlyTheLaterCharacters) {
    // The speed hint erased by spaces, then a shorter word over its start.
    const VectorScene scene = vector_scene(joined(
        {printed(2, 1, "faster", 11), printed(2, 1, "      ", 11), printed(2, 1, "ok", 15)}));
    const auto runs = figures_of<TextRun>(scene);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{2, 3, "    ", 11}));
    EXPECT_EQ(runs[1], (TextRun{2, 1, "ok", 15}));
}

TEST(VectorScene, TextOverALineHidesTheLineAndALineOverTextStaysOnTop) {
    // The line at y 40 from x 0 to 23 lies inside the three cells of row 3 (x 0 to 24, y 32 to
    // 48), so the text printed later hides it entirely and it is dropped.
    const VectorScene covered =
        vector_scene(joined({{LineDrawn{0, 40, 23, 40, 12, 0xFFFF}}, printed(3, 1, "abc", 15)}));
    EXPECT_TRUE(figures_of<StrokedLine>(covered).empty()) << "the cells hide the whole line";

    const VectorScene on_top =
        vector_scene(joined({printed(3, 1, "abc", 15), {LineDrawn{0, 40, 23, 40, 12, 0xFFFF}}}));
    // The background, the run, and the line drawn after them, in that order.
    ASSERT_EQ(on_top.shapes.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<StrokedLine>(on_top.shapes.back().figure));
}

TEST(VectorScene, ALinePartlyCoveredStaysUnderTheCellsThatCoverIt) {
    // This line reaches x 100, past the cells, so part of it still shows; it is kept below the
    // cells' background rather than dropped.
    const VectorScene scene =
        vector_scene(joined({{LineDrawn{0, 40, 100, 40, 12, 0xFFFF}}, printed(3, 1, "abc", 15)}));
    ASSERT_EQ(scene.shapes.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<StrokedLine>(scene.shapes[0].figure));
    EXPECT_TRUE(std::holds_alternative<FilledArea>(scene.shapes[1].figure));
}

TEST(VectorScene, AScrollMovesTheAreaUpAndLosesItsTopRow) {
    // Scrolling rows 1 to 29 loses row 1's "gone", moves "moved" from row 29 to 28, and leaves row
    // 30 alone; row 29 (y 448 to 464) becomes background as the last shape.
    const VectorScene scene = vector_scene(joined({printed(1, 1, "gone", 15),
                                                   printed(29, 1, "moved", 15),
                                                   printed(30, 1, "stays", 15),
                                                   {RowsScrolled{1, 29}}}));
    const auto runs = figures_of<TextRun>(scene);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{28, 1, "moved", 15}));
    EXPECT_EQ(runs[1], (TextRun{30, 1, "stays", 15}));
    // Row 29 is the background now.
    EXPECT_EQ(std::get<FilledArea>(scene.shapes.back().figure),
              (FilledArea{{0, 448, 640, 464}, 0}));
}

TEST(VectorScene, AShapeAcrossTheScrollAreasEdgeIsCutThere) {
    // A vertical line from row 29 into row 30; only row 30 itself scrolls (the closing prompt).
    const VectorScene scene =
        vector_scene({LineDrawn{100, 450, 100, 470, 9, 0xFFFF}, RowsScrolled{30, 30}});
    ASSERT_EQ(scene.shapes.size(), 2u);
    const VectorShape& kept = scene.shapes[0];
    ASSERT_TRUE(kept.clip);
    // The part above row 30 is clipped to y 464 and stays; row 30 scrolls into itself, so its part
    // is lost.
    EXPECT_EQ(*kept.clip, (PixelRect{0, -1e9, 640, 464}));
    EXPECT_EQ(std::get<StrokedLine>(kept.figure).y1, 450);

    // Rows 1 to 29 scroll: the part in row 29 moves up into row 28, the part in row 30 stays.
    const VectorScene both =
        vector_scene({LineDrawn{100, 450, 100, 470, 9, 0xFFFF}, RowsScrolled{1, 29}});
    ASSERT_EQ(both.shapes.size(), 3u);
    // The moving part is clipped to y 0 to 448 and shifted up 16, so y1 450 becomes 434; the part
    // in row 30 is clipped from 464 down and keeps y1 450.
    EXPECT_EQ(*both.shapes[0].clip, (PixelRect{0, 0, 640, 448}));
    EXPECT_DOUBLE_EQ(std::get<StrokedLine>(both.shapes[0].figure).y1, 450 - 16);
    EXPECT_EQ(*both.shapes[1].clip, (PixelRect{0, 464, 640, 1e9}));
    EXPECT_DOUBLE_EQ(std::get<StrokedLine>(both.shapes[1].figure).y1, 450);
}

TEST(VectorScene, ARestorePutsTheSavedShapesBack) {
    // The restore brings back the screen saved after " Z=", dropping the "3x" printed in between,
    // so the "3" printed later in column 4 joins the saved run.
    const VectorScene scene = vector_scene(joined({printed(3, 1, " Z=", 14),
                                                   {ScreenSaved{}},
                                                   printed(3, 4, "3x", 14),
                                                   {ScreenRestored{}},
                                                   printed(3, 4, "3", 14)}));
    const auto runs = figures_of<TextRun>(scene);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (TextRun{3, 1, " Z=3", 14})) << "the refused x is gone";
}

TEST(VectorScene, TheEntryCursorShownAndHiddenLeavesNothing) {
    // Inverting the same cell twice cancels out, leaving only the background and run of "Z=".
    const VectorScene hidden = vector_scene(
        joined({printed(3, 1, "Z=", 14), {CellInverted{3, 3, 14}, CellInverted{3, 3, 14}}}));
    EXPECT_EQ(hidden.shapes.size(), 2u);
    const VectorScene shown =
        vector_scene(joined({printed(3, 1, "Z=", 14), {CellInverted{3, 3, 14}}}));
    const auto areas = figures_of<FilledArea>(shown);
    ASSERT_EQ(areas.size(), 2u);
    // One inversion of the empty column-3 cell shows as a color-14 block at x 16 to 24, y 32 to
    // 48, after the background of "Z=".
    EXPECT_EQ(areas[1], (FilledArea{{16, 32, 24, 48}, 14})) << "a block over the empty cell";
}

TEST(VectorScene, AClearedScreenHidesEverythingBefore) {
    // A full-screen clear hides the earlier text and circle, so the scene starts with the cleared
    // area, then the new text's background and run.
    const VectorScene scene = vector_scene(joined({printed(5, 5, "old", 15),
                                                   {CircleDrawn{100, 100, 5, 12}},
                                                   {AreaCleared{0, 0, 640, 480, 0}},
                                                   printed(1, 1, "new", 15)}));
    ASSERT_EQ(scene.shapes.size(), 3u);
    EXPECT_EQ(std::get<FilledArea>(scene.shapes[0].figure), (FilledArea{{0, 0, 640, 480}, 0}));
    EXPECT_EQ(std::get<TextRun>(scene.shapes[2].figure), (TextRun{1, 1, "new", 15}));
}

TEST(VectorScene, TextInTheBackgroundColorSetsNoCharacters) {
    // Text in color 0 on a color-0 background would show nothing, so only its background area is
    // kept.
    const VectorScene scene = vector_scene(printed(4, 1, "hidden", 0));
    EXPECT_TRUE(figures_of<TextRun>(scene).empty());
    EXPECT_EQ(figures_of<FilledArea>(scene).size(), 1u);
}

}  // namespace
}  // namespace lapscheme::render

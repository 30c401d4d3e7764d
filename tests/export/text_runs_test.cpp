// Text cells printed one after another join into one background and one run of text; a
// shape between them, another clip, another color, another row or a gap keeps them apart.
#include "export/text_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/vector_shape_print.h"

namespace lapscheme::render {
namespace {

// The shapes in the order they were printed, and the shapes expected after joining.
struct JoinCase {
    std::string name;
    std::vector<VectorShape> printed;
    std::vector<VectorShape> joined;
};

// One cell's background with no clip; rows and columns count from 1 and a cell is 8 by 16 pixels,
// e.g. row 3, column 2 gives x 8 to 16, y 32 to 48.
VectorShape cell_background(int row, int column, int color = 0) {
    const double left = 8.0 * (column - 1);
    const double top = 16.0 * (row - 1);
    return {FilledArea{{left, top, left + 8, top + 16}, color}, {}};
}

// A background spanning several cells in one row, e.g. row 5, column 1, 80 columns gives the whole
// row from x 0 to 640.
VectorShape cells_background(int row, int column, int columns, int color = 0) {
    const double left = 8.0 * (column - 1);
    const double top = 16.0 * (row - 1);
    return {FilledArea{{left, top, left + 8.0 * columns, top + 16}, color}, {}};
}

// A text run of the given characters with no clip, white (15) unless a color is given.
VectorShape text(int row, int column, const std::string& characters, int color = 15) {
    return {TextRun{row, column, characters, color}, {}};
}

TEST(TextRuns, CellsJoinOnlyWhileNothingKeepsThemApart) {
    // A line at y 40.5 lies inside row 3 (y 32 to 48) across columns 1 to 3, between the printed
    // cells.
    const VectorShape line{StrokedLine{0, 40.5, 24, 40.5, 12, {}, 0}, {}};
    // The expected lists show that when text is joined across cells whose backgrounds cannot be
    // joined, or when runs stay apart across a row end or a gap, the backgrounds come first and
    // the text after them. Text in one color still joins over two background colors while its
    // cells sit side by side in one row.
    const std::vector<JoinCase> cases = {
        {"cells side by side",
         {cell_background(3, 1), text(3, 1, "Z"), cell_background(3, 2), text(3, 2, "=")},
         {cells_background(3, 1, 2), text(3, 1, "Z=")}},
        {"another text color starts another run on the same background",
         {cell_background(3, 1), text(3, 1, "Z", 14), cell_background(3, 2), text(3, 2, "3")},
         {cells_background(3, 1, 2), text(3, 1, "Z", 14), text(3, 2, "3")}},
        {"another background color starts another area",
         {cell_background(3, 1), text(3, 1, "a"), cell_background(3, 2, 14), text(3, 2, "b")},
         {cell_background(3, 1), cell_background(3, 2, 14), text(3, 1, "ab")}},
        {"a line between prints stays between them",
         {cell_background(3, 1), text(3, 1, "a"), line, cell_background(3, 2), text(3, 2, "b")},
         {cell_background(3, 1), text(3, 1, "a"), line, cell_background(3, 2), text(3, 2, "b")}},
        {"a wider area is not a cell and keeps them apart",
         {cell_background(3, 1), text(3, 1, "a"), cells_background(5, 1, 80), cell_background(3, 2),
          text(3, 2, "b")},
         {cell_background(3, 1), text(3, 1, "a"), cells_background(5, 1, 80), cell_background(3, 2),
          text(3, 2, "b")}},
        {"the end of one row and the start of the next",
         {cell_background(3, 80), text(3, 80, "a"), cell_background(4, 1), text(4, 1, "b")},
         {cell_background(3, 80), cell_background(4, 1), text(3, 80, "a"), text(4, 1, "b")}},
        {"a gap of one column",
         {cell_background(3, 1), text(3, 1, "a"), cell_background(3, 3), text(3, 3, "b")},
         {cell_background(3, 1), cell_background(3, 3), text(3, 1, "a"), text(3, 3, "b")}},
        {"a space without its glyph still joins",
         {cell_background(3, 1), cell_background(3, 2)},
         {cells_background(3, 1, 2)}},
    };
    // The whole lists are compared, order included, so a reordering counts as a failure.
    for (const JoinCase& c : cases) EXPECT_EQ(with_runs_joined(c.printed), c.joined) << c.name;
}

// The same two cells as the side-by-side case, but the second cell's clip differs, so nothing may
// join and the list comes back unchanged.
TEST(TextRuns, CellsOfAnotherClipAreNotJoined) {
    VectorShape clipped_background = cell_background(3, 2);
    VectorShape clipped_text = text(3, 2, "b");
    // Both shapes of the second cell get the same clip, so the clip is the only thing that sets
    // them apart from the first cell.
    clipped_background.clip = clipped_text.clip = PixelRect{0, 0, 640, 448};
    const std::vector<VectorShape> printed = {cell_background(3, 1), text(3, 1, "a"),
                                              clipped_background, clipped_text};
    EXPECT_EQ(with_runs_joined(printed), printed);
}

}  // namespace
}  // namespace lapscheme::render

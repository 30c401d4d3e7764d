// The text grid's rules without pixels: cursor settings and their rounding, wrapping at
// column 80, line feeds and the rows they scroll, print zones and the closing row.
#include "screen/text/text_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lapscheme {
namespace {

// Row and column are the raw double arguments. The expected position is checked only when accepted
// is true.
struct CursorCase {
    double row;
    double column;
    bool accepted;
    int expected_row;
    int expected_column;
};

TEST(TextGrid, CursorArgumentsRoundTiesToEvenAndOffGridOnesChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ties round to even: 2.5 becomes 2 and 3.5 becomes 4. So 30.5 and 80.5 stay on the 30 by 80
    // grid, while 0.5 and 0.4 round to 0 and are refused. So are 31, 81, a negative row and NaN.
    const CursorCase cases[] = {
        {1, 1, true, 1, 1},    {30, 80, true, 30, 80}, {2.5, 3.5, true, 2, 4},
        {0.5, 1, false, 0, 0}, {30.5, 1, true, 30, 1}, {1, 80.5, true, 1, 80},
        {0.4, 1, false, 0, 0}, {31, 1, false, 0, 0},   {1, 81, false, 0, 0},
        {nan, 1, false, 0, 0}, {1, nan, false, 0, 0},  {-1, 5, false, 0, 0},
    };
    for (const CursorCase& c : cases) {
        TextGrid grid;
        // Row 7, column 9 with a wrap pending: a refused setting must leave all three as they
        // were.
        grid.place(7, 9, true);
        EXPECT_EQ(grid.set_cursor(c.row, c.column), c.accepted) << c.row << ", " << c.column;
        if (c.accepted) {
            EXPECT_EQ(grid.row(), c.expected_row) << c.row << ", " << c.column;
            EXPECT_EQ(grid.column(), c.expected_column) << c.row << ", " << c.column;
            EXPECT_FALSE(grid.wrap_pending()) << "a cursor setting takes back a pending wrap";
        } else {
            EXPECT_EQ(grid.row(), 7) << c.row << ", " << c.column;
            EXPECT_EQ(grid.column(), 9) << c.row << ", " << c.column;
            EXPECT_TRUE(grid.wrap_pending());
        }
    }
}

// The default is 15. 2.5 rounds to 2, while 15.5 rounds to 16 and -0.6 to -1, which are refused
// along with NaN, and the color stays 2.
TEST(TextGrid, ColorIsRoundedAndKeptWhenOutsideZeroToFifteen) {
    TextGrid grid;
    EXPECT_EQ(grid.color(), 15);
    EXPECT_TRUE(grid.set_color(2.5));
    EXPECT_EQ(grid.color(), 2);
    EXPECT_FALSE(grid.set_color(15.5));
    EXPECT_FALSE(grid.set_color(-0.6));
    EXPECT_FALSE(grid.set_color(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(grid.color(), 2);
}

// Column is where the text would start, length its character count, and wraps whether wraps_before
// must ask for a new line first.
struct WrapCase {
    int column;
    std::size_t length;
    bool wraps;
};

TEST(TextGrid, LongTextStartsOnANewLineUnlessItStartsInColumnOne) {
    // Text wraps when it needs more than the columns from its start to 80: column 2 holds 79
    // characters and column 75 holds 6. In column 1 nothing wraps, even 200 characters, and empty
    // text never wraps.
    const WrapCase cases[] = {
        {1, 200, false}, {2, 79, false}, {2, 80, true}, {75, 6, false},
        {75, 7, true},   {80, 1, false}, {80, 2, true}, {40, 0, false},
    };
    for (const WrapCase& c : cases) {
        TextGrid grid;
        grid.place(3, c.column, false);
        EXPECT_EQ(grid.wraps_before(c.length), c.wraps)
            << "column " << c.column << ", " << c.length;
    }
    // With a wrap already pending, the next character starts a new line anyway, so no extra wrap
    // is asked for.
    TextGrid pending;
    pending.place(3, 80, true);
    EXPECT_FALSE(pending.wraps_before(50)) << "a pending wrap already starts a new line";
}

// The flag given to advance says whether more characters follow. From column 79 the cursor just
// moves to 80. In column 80 it asks for a line feed when more follow; otherwise it stays at 80
// with a wrap pending, which take_wrap clears and reports once.
TEST(TextGrid, TheLastCharacterInColumn80LeavesAWrapPendingAndOthersFeedALine) {
    TextGrid grid;
    grid.place(4, 79, false);
    EXPECT_FALSE(grid.advance(true));
    EXPECT_EQ(grid.column(), 80);
    EXPECT_TRUE(grid.advance(true)) << "more characters follow: a line feed comes first";
    grid.place(4, 80, false);
    EXPECT_FALSE(grid.advance(false));
    EXPECT_EQ(grid.column(), 80);
    EXPECT_TRUE(grid.wrap_pending());
    EXPECT_TRUE(grid.take_wrap());
    EXPECT_FALSE(grid.take_wrap());
}

// Above row 29 a line feed moves down a row to column 1 and scrolls nothing. From row 29 it
// scrolls pixel rows 0 to 29 * 16 (cells 16 pixels high) and stays on row 29. From row 30 it
// scrolls the same rows and lands on row 29.
TEST(TextGrid, LineFeedScrollsRowsOneTo29OnlyFromTheirBottomRow) {
    TextGrid grid;
    grid.place(5, 33, false);
    EXPECT_FALSE(grid.line_feed().has_value());
    EXPECT_EQ(grid.row(), 6);
    EXPECT_EQ(grid.column(), 1);
    grid.place(29, 4, false);
    const auto scrolled = grid.line_feed();
    ASSERT_TRUE(scrolled.has_value());
    EXPECT_EQ(*scrolled, RowBand::rows(0, 29 * 16));
    EXPECT_EQ(grid.row(), 29);
    grid.place(30, 1, false);
    EXPECT_EQ(grid.line_feed(), RowBand::rows(0, 29 * 16)) << "row 30 lies below the area";
    EXPECT_EQ(grid.row(), 29);
}

// Entering the closing row goes to row 30, column 1 and drops a pending wrap; a line feed there
// scrolls only that row's pixels, 464 to 480. reset leaves the closing row, so row 29 scrolls rows
// 1 to 29 again.
TEST(TextGrid, ClosingRowScrollsAlone) {
    TextGrid grid;
    grid.place(12, 40, true);
    grid.enter_closing_row();
    EXPECT_EQ(grid.row(), 30);
    EXPECT_EQ(grid.column(), 1);
    EXPECT_FALSE(grid.wrap_pending());
    EXPECT_EQ(grid.line_feed(), RowBand::rows(29 * 16, 30 * 16));
    EXPECT_EQ(grid.row(), 30);
    grid.reset();
    grid.place(29, 1, false);
    EXPECT_EQ(grid.line_feed(), RowBand::rows(0, 29 * 16)) << "a new screen scrolls rows 1 to 29";
}

// The stops are 1, 15, 29, 43, 57 and 80. Column 71, 14 past 57, is not one.
TEST(TextGrid, ZoneStopsAreColumnOneEvery14ColumnsThatStillFitAndColumn80) {
    for (int column = 1; column <= 80; ++column) {
        TextGrid grid;
        grid.place(1, column, false);
        const bool expected = column == 1 || column == 15 || column == 29 || column == 43 ||
                              column == 57 || column == 80;
        EXPECT_EQ(grid.at_zone_stop(), expected) << "column " << column;
    }
}

}  // namespace
}  // namespace lapscheme

// Text cells: glyphs, the cursor and color settings, wrapping, scrolling, print zones
// and the closing prompt.
#include <cmath>
#include <limits>
#include <string>

#include "screen/screen_fixture.h"
#include "screen/text/text_writer.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

using TextOutput = ScreenFixture;

// Each cell is compared pixel for pixel with the font glyph in color 14; three characters from
// column 3 leave the cursor on column 6 and column 6 blank.
TEST_F(TextOutput, PrintedCharacterShowsItsFontGlyphInTheCurrentColor) {
    run([&] {
        screen.set_color(14);
        screen.set_cursor(2, 3);
        screen.print_text("A&g");
    });
    EXPECT_EQ(cell_picture(screen.surface(), 2, 3), glyph_picture('A', 14));
    EXPECT_EQ(cell_picture(screen.surface(), 2, 4), glyph_picture('&', 14));
    EXPECT_EQ(cell_picture(screen.surface(), 2, 5), glyph_picture('g', 14));
    EXPECT_EQ(cell_picture(screen.surface(), 2, 6), filled_picture(0));
    EXPECT_EQ(screen.cursor_column(), 6);
}

// Two block cells in color 7 are overprinted: the glyph 'x' in color 2 leaves no block pixels
// behind, and the space leaves its cell all color 0.
TEST_F(TextOutput, PrintedCharacterReplacesEverythingInItsCell) {
    run([&] {
        screen.set_color(7);
        screen.print_text("\xDB\xDB");
        screen.set_color(2);
        screen.set_cursor(1, 1);
        screen.print_text("x ");
    });
    EXPECT_EQ(cell_picture(screen.surface(), 1, 1), glyph_picture('x', 2));
    EXPECT_EQ(cell_picture(screen.surface(), 1, 2), filled_picture(0)) << "a space clears its cell";
}

// From column 77 the four characters fill columns 77 to 80, which fits, so the cursor stays on
// column 80 of row 3 with a wrap pending instead of moving to row 4.
TEST_F(TextOutput, TextEndingInColumn80StaysOnItsRowWithAWrapPending) {
    run([&] {
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
    });
    EXPECT_EQ(text_at(screen.surface(), 3, 77, 4, 15), "ABCD");
    EXPECT_EQ(screen.cursor_row(), 3);
    EXPECT_EQ(screen.cursor_column(), 80);
    EXPECT_TRUE(screen.wrap_pending());
}

// The pending wrap already stands for the new line, so new_line moves only one row, to row 4
// column 1, and clears the pending wrap.
TEST_F(TextOutput, NewLineConsumesAPendingWrapInsteadOfAddingToIt) {
    run([&] {
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
        screen.new_line();
    });
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_FALSE(screen.wrap_pending());
}

// The empty text prints nothing and keeps the wrap pending, so 'E' is the one that goes to row 4
// column 1, and the cursor ends on column 2.
TEST_F(TextOutput, PendingWrapMovesTheNextTextToANewLine) {
    run([&] {
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
        screen.print_text("");  // an empty text leaves the wrap pending
        screen.print_text("E");
    });
    EXPECT_EQ(text_at(screen.surface(), 4, 1, 2, 15), "E ");
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 2);
}

// "EF" would not fit after column 80, but the pending wrap's new line stands in for the fit check,
// so the text lands on row 4 rather than row 5.
TEST_F(TextOutput, PendingWrapTakesThePlaceOfTheWrapCheck) {
    run([&] {
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
        screen.print_text("EF");  // one new line for the pending wrap, not a second for the check
    });
    EXPECT_EQ(text_at(screen.surface(), 4, 1, 3, 15), "EF ");
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 3);
}

// From column 78 only three cells remain for four characters, so the whole text moves to row 4;
// columns 78 to 80 of row 3 stay blank, and the cursor ends on column 5 after "ABCD".
TEST_F(TextOutput, TextThatWouldPassColumn80StartsOnTheNextRow) {
    run([&] {
        screen.set_cursor(3, 78);
        screen.print_text("ABCD");
    });
    EXPECT_EQ(text_at(screen.surface(), 3, 78, 3, 15), "   ");
    EXPECT_EQ(text_at(screen.surface(), 4, 1, 5, 15), "ABCD ");
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 5);
}

// Text written as number entry writes its prompt and echo: without print_text's check.
struct WrittenText {
    // Surface and grid are used directly, without a screen, so write_text runs without
    // print_text's check that the text fits on the row.
    Surface surface;
    TextGrid grid;
    WrittenText(int row, int column, std::string_view text) {
        grid.set_cursor(row, column);
        auto edit = surface.edit();
        write_text(edit, grid, text);
    }
};

// write_text breaks the text where the row ends: "ABC" fills columns 78 to 80 and "D" goes to row
// 4 column 1, leaving the grid on column 2.
TEST(TextWriter, OutputWithoutWrapCheckBreaksTheTextAtColumn80) {
    const WrittenText written(3, 78, "ABCD");
    EXPECT_EQ(text_at(written.surface, 3, 78, 3, 15), "ABC");
    EXPECT_EQ(text_at(written.surface, 4, 1, 2, 15), "D ");
    EXPECT_EQ(written.grid.column(), 2);
}

// The 85 characters cannot fit on any row, so starting on column 1 they fill row 5 and the last
// five go to row 6; with the cursor on column 6 no wrap is pending.
TEST_F(TextOutput, TextLongerThanARowFromColumn1WrapsInsideItself) {
    const std::string text = std::string(80, 'a') + "bcdef";
    run([&] {
        screen.set_cursor(5, 1);
        screen.print_text(text);
    });
    EXPECT_EQ(text_at(screen.surface(), 5, 1, 80, 15), std::string(80, 'a'));
    EXPECT_EQ(text_at(screen.surface(), 6, 1, 6, 15), "bcdef ");
    EXPECT_EQ(screen.cursor_row(), 6);
    EXPECT_EQ(screen.cursor_column(), 6);
    EXPECT_FALSE(screen.wrap_pending());
}

// Row 2 is filled with blocks, then 66 spaces from column 8 clear columns 8 to 73 only; columns 7
// and 74 keep their blocks, and the cursor ends on column 74.
TEST_F(TextOutput, SpacesClearTheirCellsAndNothingElse) {
    run([&] {
        screen.set_color(7);
        screen.set_cursor(2, 1);
        screen.print_text(std::string(80, '\xDB'));
        screen.set_cursor(2, 8);
        screen.print_text(std::string(66, ' '));
    });
    EXPECT_EQ(cell_picture(screen.surface(), 2, 7), filled_picture(7));
    for (int column = 8; column <= 73; ++column) {
        EXPECT_EQ(cell_picture(screen.surface(), 2, column), filled_picture(0))
            << "column " << column;
    }
    EXPECT_EQ(cell_picture(screen.surface(), 2, 74), filled_picture(7));
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_EQ(screen.cursor_column(), 74);
}

// Marks one cell in each of rows 1, 2, 29 and 30, all in different colors, so that
// a scroll shows which pixel rows moved where.
class Scrolling : public ScreenFixture {
  protected:
    // Colors 1 to 4 go to rows 1, 2, 29 and 30 in that order, each row getting a block and an 'A'
    // from column 10.
    void mark_rows() {
        const int rows[] = {1, 2, 29, 30};
        int color = 1;
        for (const int row : rows) {
            screen.set_color(color++);
            screen.set_cursor(row, 10);
            screen.print_text(
                "\xDB"
                "A");
        }
    }

    // The check takes each text row as 16 pixel rows, with rows 1 to 29 in pixel rows 0 to 463.
    void expect_scrolled_by_one_row(const Pixels& before) {
        const Pixels after = screen.surface().copy();
        for (int y = 0; y < 464; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                // A scroll by one row means pixel row y now shows what was at y + 16, so pixel row
                // 20 takes pixel row 36; the last 16 pixel rows of the area, row 29, must be
                // blank.
                const int expected = y < 448 ? before[(y + 16) * screen_width + x] : 0;
                ASSERT_EQ(after[y * screen_width + x], expected) << "pixel " << x << "," << y;
            }
        }
        // Pixel rows from 464 on are row 30, which must not move.
        for (int y = 464; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                ASSERT_EQ(after[y * screen_width + x], before[y * screen_width + x])
                    << "row 30 moved at pixel " << x << "," << y;
            }
        }
    }
};

// new_line on row 29 scrolls rows 1 to 29 up by one and keeps the cursor on row 29, column 1, so
// row 29's marks show on row 28.
TEST_F(Scrolling, LineFeedFromRow29MovesRows1To29UpAndKeepsRow30) {
    Pixels before{};
    run([&] {
        mark_rows();
        screen.set_cursor(29, 40);
        before = screen.surface().copy();
        screen.new_line();
    });
    expect_scrolled_by_one_row(before);
    EXPECT_EQ(text_at(screen.surface(), 28, 10, 2, 3),
              "\xDB"
              "A")
        << "row 29's text is now on row 28";
    EXPECT_EQ(screen.cursor_row(), 29);
    EXPECT_EQ(screen.cursor_column(), 1);
}

// new_line on row 30 scrolls rows 1 to 29 the same way and leaves row 30 as it was, with the
// cursor moving to row 29, column 1.
TEST_F(Scrolling, LineFeedFromRow30ScrollsTheSameAndPutsTheCursorOnRow29) {
    Pixels before{};
    run([&] {
        mark_rows();
        screen.set_cursor(30, 5);
        before = screen.surface().copy();
        screen.new_line();
    });
    expect_scrolled_by_one_row(before);
    EXPECT_EQ(screen.cursor_row(), 29);
    EXPECT_EQ(screen.cursor_column(), 1);
}

// From row 29 column 79, "x" and "y" fill columns 79 and 80; the wrap before "z" scrolls, so "xy"
// ends on row 28 and "z" on row 29 column 1, and the grid stays on row 29.
TEST(TextWriter, TextWrappingPastRow29ScrollsBeforeItsRestIsPrinted) {
    const WrittenText written(29, 79, "xyz");
    EXPECT_EQ(text_at(written.surface, 28, 79, 2, 15), "xy");
    EXPECT_EQ(text_at(written.surface, 29, 1, 2, 15), "z ");
    EXPECT_EQ(written.grid.row(), 29);
}

struct ZoneCase {
    int start_column;
    int end_column;
};

// Each case starts on start_column of row 4 and expects next_zone to leave the cursor on
// end_column.
class NextZone : public ScreenFixture, public ::testing::WithParamInterface<ZoneCase> {};

// The cases put zone starts at columns 1, 15, 29, 43 and 57, with column 80 after 57; from column
// 41, two spaces clear columns 41 and 42 and the cursor ends on column 43.
TEST_P(NextZone, PrintsSpacesUpToTheNextZoneStart) {
    const ZoneCase zone = GetParam();
    run([&] {
        screen.set_color(7);
        screen.set_cursor(4, 1);
        // 79 blocks leave column 80 blank, so the check on end_column is made only when end_column
        // is below 80.
        screen.print_text(std::string(79, '\xDB'));
        screen.set_cursor(4, zone.start_column);
        screen.next_zone();
    });
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), zone.end_column);
    EXPECT_FALSE(screen.wrap_pending());
    for (int column = zone.start_column; column < zone.end_column; ++column) {
        EXPECT_EQ(cell_picture(screen.surface(), 4, column), filled_picture(0))
            << "column " << column;
    }
    if (zone.end_column < 80) {
        EXPECT_EQ(cell_picture(screen.surface(), 4, zone.end_column), filled_picture(7));
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, NextZone,
                         ::testing::Values(ZoneCase{1, 15}, ZoneCase{14, 15}, ZoneCase{15, 29},
                                           ZoneCase{41, 43}, ZoneCase{43, 57}, ZoneCase{57, 80},
                                           ZoneCase{60, 80}),
                         [](const auto& test_case) {
                             // Builds names such as "From41To43" from the case's columns.
                             return "From" + std::to_string(test_case.param.start_column) + "To" +
                                    std::to_string(test_case.param.end_column);
                         });

// On column 80 next_zone prints one space, which fills the last cell and leaves a wrap pending in
// place of moving to row 5.
TEST_F(TextOutput, NextZoneInColumn80PrintsOneSpaceAndLeavesAWrapPending) {
    run([&] {
        screen.set_cursor(4, 80);
        screen.next_zone();
    });
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 80);
    EXPECT_TRUE(screen.wrap_pending());
}

// With a wrap pending, next_zone does only the new line to row 4 column 1; the block on row 4
// column 1 shows that no space was printed there.
TEST_F(TextOutput, NextZoneWithAWrapPendingOnlyStartsANewLine) {
    run([&] {
        screen.set_color(7);
        screen.set_cursor(4, 1);
        screen.print_text("\xDB");
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
        screen.next_zone();
    });
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_EQ(cell_picture(screen.surface(), 4, 1), filled_picture(7)) << "no space was printed";
}

struct CursorCase {
    double row;
    double column;
    bool valid;
    int expected_row;  // where a valid call puts the cursor
    int expected_column;
};

class SetCursor : public ScreenFixture, public ::testing::WithParamInterface<CursorCase> {};

// The cursor starts at row 7 column 9; a place outside rows 1 to 30 or columns 1 to 80 gives one
// report with code 5 and leaves the cursor where it was.
TEST_P(SetCursor, MovesInsideTheGridAndFailsWithCode5Outside) {
    const CursorCase cursor = GetParam();
    run([&] {
        screen.set_cursor(7, 9);
        screen.set_cursor(cursor.row, cursor.column);
    });
    if (cursor.valid) {
        EXPECT_TRUE(host.reports().empty());
        EXPECT_EQ(screen.cursor_row(), cursor.expected_row);
        EXPECT_EQ(screen.cursor_column(), cursor.expected_column);
    } else {
        ASSERT_EQ(host.reports().size(), 1u);
        EXPECT_EQ(host.reports()[0].failure.code, 5);
        EXPECT_EQ(screen.cursor_row(), 7);
        EXPECT_EQ(screen.cursor_column(), 9);
    }
}

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

// With ties rounded to even, 0.5 rounds to row 0 and fails, 30.5 and 80.5 round down to 30 and 80,
// and 2.5 and 3.5 give 2 and 4; NaN fails.
INSTANTIATE_TEST_SUITE_P(
    Places, SetCursor,
    ::testing::Values(CursorCase{30, 1, true, 30, 1}, CursorCase{1, 80, true, 1, 80},
                      CursorCase{31, 1, false, 0, 0}, CursorCase{0, 1, false, 0, 0},
                      CursorCase{1, 81, false, 0, 0}, CursorCase{1, 0, false, 0, 0},
                      CursorCase{-5, 1, false, 0, 0},
                      // Arguments are rounded to the nearest integer, ties to even.
                      CursorCase{0.5, 1, false, 0, 0}, CursorCase{0.51, 1, true, 1, 1},
                      CursorCase{30.5, 80.5, true, 30, 80}, CursorCase{2.5, 3.5, true, 2, 4},
                      CursorCase{nan_value, 1, false, 0, 0}));

// Column 81 fails, and the failure leaves the pending wrap and the cursor on row 3 column 80 as
// they were.
TEST_F(TextOutput, FailedSetCursorKeepsThePendingWrap) {
    run([&] {
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
        screen.set_cursor(1, 81);
    });
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_TRUE(screen.wrap_pending());
    EXPECT_EQ(screen.cursor_row(), 3);
    EXPECT_EQ(screen.cursor_column(), 80);
}

struct ColorCase {
    double index;
    bool valid;
    int expected;
};

class SetColor : public ScreenFixture, public ::testing::WithParamInterface<ColorCase> {};

// Color 4 is set first, so a failing index leaves the color at 4 and gives one report.
TEST_P(SetColor, ChoosesAColorOfThePaletteAndFailsWithCode5Otherwise) {
    const ColorCase color = GetParam();
    run([&] {
        screen.set_color(4);
        screen.set_color(color.index);
    });
    EXPECT_EQ(screen.current_color(), color.valid ? color.expected : 4);
    EXPECT_EQ(host.reports().size(), color.valid ? 0u : 1u);
}

// Valid indices are 0 to 15 after rounding: 14.5 rounds to 14, -0.4 to 0, and 15.5 rounds to 16,
// which fails, as do -1 and NaN.
INSTANTIATE_TEST_SUITE_P(Indices, SetColor,
                         ::testing::Values(ColorCase{0, true, 0}, ColorCase{15, true, 15},
                                           ColorCase{14.5, true, 14}, ColorCase{16, false, 0},
                                           ColorCase{15.5, false, 0}, ColorCase{-1, false, 0},
                                           ColorCase{-0.4, true, 0},
                                           ColorCase{nan_value, false, 0}));

// A glyph in color 0 over a block leaves the whole cell color 0.
TEST_F(TextOutput, ColorZeroPrintsBlackOnBlack) {
    run([&] {
        screen.set_color(7);
        screen.print_text("\xDB");
        screen.set_cursor(1, 1);
        screen.set_color(0);
        screen.print_text("W");
    });
    EXPECT_EQ(cell_picture(screen.surface(), 1, 1), filled_picture(0));
}

// open_screen resets the color to 15, the cursor to row 1 column 1 and the pending wrap, and
// clears the cell written before it.
TEST_F(TextOutput, OpenScreenRestoresTheStartState) {
    run([&] {
        screen.set_color(9);
        screen.set_cursor(3, 77);
        screen.print_text("ABCD");
        screen.open_screen();
    });
    EXPECT_EQ(screen.current_color(), 15);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_FALSE(screen.wrap_pending());
    EXPECT_EQ(cell_picture(screen.surface(), 3, 77), filled_picture(0));
}

class Finish : public ScreenFixture {
  protected:
    // Fills row 29 with blocks of color 5 and row 30 with blocks of color 6, chooses color
    // 11 and finishes.
    void fill_and_finish() {
        screen.set_color(5);
        screen.set_cursor(29, 1);
        screen.print_text(std::string(80, '\xDB'));
        screen.set_color(6);
        screen.set_cursor(30, 1);
        screen.print_text(std::string(80, '\xDB'));
        screen.set_color(11);
        screen.set_cursor(10, 10);
        screen.finish();
    }
};

// The prompt is 25 characters in color 11 on row 30, which is cleared from column 26 to 80 while
// row 29 keeps its blocks; the cursor ends just after the prompt, on column 26.
TEST_F(Finish, ShowsThePromptInTheLastColorOnAClearedRow30) {
    host.add_key(KeyEntry{'k', 0}, 1000);
    EXPECT_EQ(run([&] { fill_and_finish(); }), RunEnd::program_ended);
    EXPECT_EQ(text_at(screen.surface(), 30, 1, 26, 11), "Press any key to continue ");
    for (int column = 26; column <= 80; ++column) {
        EXPECT_EQ(cell_picture(screen.surface(), 30, column), filled_picture(0))
            << "column " << column;
    }
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(cell_picture(screen.surface(), 29, column), filled_picture(5))
            << "row 29 changed";
    }
    EXPECT_EQ(screen.cursor_row(), 30);
    EXPECT_EQ(screen.cursor_column(), 26);
}

// The one key, at 1000 ms, ends the run and is used up.
TEST_F(Finish, EndsAtTheFirstKeyPressedAfterThePrompt) {
    host.add_key(KeyEntry{'k', 0}, 1000);
    EXPECT_EQ(run([&] { fill_and_finish(); }), RunEnd::program_ended);
    EXPECT_GE(host.virtual_ms(), 1000);
    EXPECT_LE(host.virtual_ms(), 1100) << "polls every 100 ms";
    EXPECT_FALSE(host.keys_left());
}

// Both keys are queued before the prompt and are thrown away, so no key is left to end the run and
// it stops with out_of_keys.
TEST_F(Finish, DiscardsKeysQueuedBeforeThePrompt) {
    host.add_key(KeyEntry{'a', 0}, 0);
    host.add_key(KeyEntry{'b', 0}, 0);
    EXPECT_EQ(run([&] { fill_and_finish(); }), RunEnd::out_of_keys)
        << "the queued keys must not end the program";
    EXPECT_TRUE(screen.key_queue_empty());
}

// "+" and "-" after the prompt are not taken as the key that ends the run, and the prompt stays on
// row 30.
TEST_F(Finish, SpeedKeysPressedAfterThePromptDoNotEndTheProgram) {
    // The rest of a held "+", or a "-" pressed by mistake.
    host.add_typed("+-+", 1000);
    EXPECT_EQ(run([&] { fill_and_finish(); }), RunEnd::out_of_keys)
        << "a speed key ended the program";
    EXPECT_EQ(text_at(screen.surface(), 30, 1, 25, 11), "Press any key to continue");
}

// After the speed keys at 1000 ms, the key at 1500 ms ends the run within one poll of 1500 ms.
TEST_F(Finish, EndsAtTheFirstOtherKeyAfterSpeedKeys) {
    host.add_typed("+-", 1000);
    host.add_key(KeyEntry{'k', 0}, 1500);
    EXPECT_EQ(run([&] { fill_and_finish(); }), RunEnd::program_ended);
    EXPECT_GE(host.virtual_ms(), 1500);
    EXPECT_LE(host.virtual_ms(), 1600) << "polls every 100 ms";
}

// The exit request at 5000 ms ends the wait, and the run ends within 100 ms of it as with a key.
TEST_F(Finish, EndsWhenTheWindowIsClosedWhileItWaits) {
    host.request_exit_at(5000);
    EXPECT_EQ(run([&] { fill_and_finish(); }), RunEnd::program_ended);
    EXPECT_GE(host.virtual_ms(), 5000);
    EXPECT_LE(host.virtual_ms(), 5100);
}

}  // namespace
}  // namespace lapscheme::testing

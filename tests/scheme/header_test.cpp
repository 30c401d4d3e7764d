#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

// The logo as its lines and circles set it, pixel columns 0 to 55 (the cells of text
// columns 1 to 7) and pixel rows 0 to 19; '#' is color 15.
constexpr std::array<const char*, 20> logo_picture = {
    "........................................................",
    "..........#..#...............................#..........",
    ".........#.##...........................#...#.#...#.....",
    ".......##.####.......###.......###........##...##.......",
    "......#..#....#........#..###..#.........#.......#......",
    ".....#..#......#.......#.#...#.#........#.........#.....",
    ".....#..#......#.......##.....##........#.........#.....",
    ".....#..#......#.......##.....##........#.........#.....",
    ".....#..#......#.......##.....##........#.........#.....",
    ".....#..#......#.......#.#...#.#........#.........#.....",
    ".....#..#......#.......#..###..#........#.........#.....",
    ".....#..#......#.......#.#...#.#........#.........#.....",
    ".....#..#......#.......##.....##........#.........#.....",
    ".....#..#......#.......##.....##........#.........#.....",
    ".....#..#......#.......##.....##........#.........#.....",
    ".....#..#......#.......#.#...#.#........#.........#.....",
    ".........#....#........#..###..#........................",
    "..........#..#.........#########........................",
    "..........#.#...........................#.........#.....",
    "...........#............................................",
};

constexpr int logo_width = 56;

class Header : public ::testing::Test {
  protected:
    Header() {
        run.run_part("", [](WindingScheme& scheme) { scheme.draw_header(); });
    }

    // The logo area as it stands, in the notation of logo_picture ('?' for any color
    // other than 0 and 15).
    std::string logo_row(int y) const {
        std::string row;
        for (int x = 0; x < logo_width; ++x) {
            const int color = run.pixel(x, y);
            row += color == 0 ? '.' : color == 15 ? '#' : '?';
        }
        return row;
    }

    int text_color(int row, int column, int length) const {
        return testing::text_color(run.screen.surface(), row, column, length);
    }

    SchemeRun run;
};

TEST_F(Header, CaptionNamesTheWinding) {
    EXPECT_EQ(run.host.caption(), "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING");
}

TEST_F(Header, LogoSetsExactlyThePixelsOfItsLinesAndCircles) {
    for (int y = 0; y < static_cast<int>(logo_picture.size()); ++y) {
        EXPECT_EQ(logo_row(y), logo_picture[static_cast<std::size_t>(y)]) << "pixel row " << y;
    }
    // Below the logo, the rest of the cells of columns 1 to 7 on rows 1 and 2 stay blank.
    for (int y = 20; y < 2 * cell_height; ++y) {
        EXPECT_EQ(logo_row(y), std::string(logo_width, '.')) << "pixel row " << y;
    }
}

TEST_F(Header, DashedUprightsShowSinglePixelsAboveAndBelowTheArch) {
    for (const int x : {40, 50}) {
        std::string column;
        for (int y = 0; y < 20; ++y) column += run.pixel(x, y) == 15 ? '#' : '.';
        // y 2 and 18 are dashes of the upright; 5 to 15 the solid side of the arch.
        EXPECT_EQ(column, "..#..###########..#.") << "pixel column " << x;
    }
}

TEST_F(Header, CirclesOfTheSecondGlyphMeetAtOnePixel) {
    EXPECT_EQ(run.pixel(27, 10), 15);
    EXPECT_EQ(run.pixel(27, 9), 0);
    EXPECT_EQ(run.pixel(27, 11), 0);
    // The two outlines together span x 24 to 30 and y 4 to 16.
    EXPECT_EQ(run.pixel(27, 4), 15);
    EXPECT_EQ(run.pixel(27, 16), 15);
    EXPECT_EQ(run.pixel(24, 7), 15);
    EXPECT_EQ(run.pixel(30, 13), 15);
}

TEST_F(Header, CreditLineStandsInColorThreeOnRowOneClearOfTheLogo) {
    // Columns 1 to 7 hold the logo; the credit starts after two more blank cells.
    const std::string credit = text_at(run.screen.surface(), 1, 8, 73);
    EXPECT_EQ(credit.substr(0, 2), "  ") << credit;
    EXPECT_NE(credit[2], ' ') << credit;
    EXPECT_NE(credit.find("lapscheme"), std::string::npos) << credit;
    // At most 62 characters of credit, columns 10 to 71; nothing after it on the row.
    EXPECT_EQ(credit.substr(64), std::string(9, ' ')) << credit;
    EXPECT_EQ(text_color(1, 10, 62), 3);
}

TEST_F(Header, SpeedHintStandsInColorFourteenOnRowTwoColumnsEightToSeventyThree) {
    EXPECT_EQ(text_at(run.screen.surface(), 2, 8, 66),
              " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) ");
    EXPECT_EQ(text_color(2, 8, 66), 14);
    EXPECT_EQ(text_at(run.screen.surface(), 2, 74, 7), std::string(7, ' '));
}

TEST_F(Header, EndsInColorFifteenAtTheStartOfRowThree) {
    EXPECT_EQ(run.end, RunEnd::returned);
    EXPECT_EQ(run.screen.current_color(), 15);
    EXPECT_EQ(run.screen.cursor_row(), 3);
    EXPECT_EQ(run.screen.cursor_column(), 1);
}

}  // namespace
}  // namespace lapscheme::testing

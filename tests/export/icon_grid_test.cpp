// The icon's grid from the logo cut off the screen: the logo centred with its bars, a bar
// under each glyph in the belt colors in turn, glyphs told apart by empty columns; and the
// strokes thickened for the smallest icon.
#include "export/icon_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lapscheme::render {
namespace {

// Rows of characters as a picture: '.' the background, a hex digit a color index.
IndexedImage picture_of(const std::vector<std::string>& rows) {
    IndexedImage image{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows) {
        for (const char c : row) {
            image.pixels.push_back(
                c == '.' ? 0
                         : static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
        }
    }
    return image;
}

std::vector<std::string> rows_of(const IconGrid& grid) {
    std::vector<std::string> rows;
    for (int y = 0; y < grid.size; ++y) {
        std::string row;
        for (int x = 0; x < grid.size; ++x) {
            const int color = grid.at(x, y);
            row += color == 0 ? '.' : "0123456789ABCDEF"[color];
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(IconGrid, TheLogoIsCentredWithABarOfABeltColorUnderEachGlyph) {
    // Three glyphs with a gap between them, away from the picture's top left corner; the
    // second glyph has a hole in its middle column that does not split it.
    const IndexedImage logo = picture_of({
        "............",
        "..EE.E.E.3.3",
        "..E..E.E.333",
        "..EE.EEE.3.3",
    });
    const std::optional<IconGrid> grid = icon_grid(logo, 16);
    ASSERT_TRUE(grid);
    const std::vector<std::string> expected = {
        "................", "................",
        "...EE.E.E.3.3...",  // 10 wide and 3 high: left (16 - 10) / 2,
        "...E..E.E.333...",  // top (16 - (3 + 6 + 3)) / 2
        "...EE.EEE.3.3...", "................", "................", "................",
        "................", "................", "................",
        "...FF.999.CCC...",  // the bars, six rows below the logo
        "...FF.999.CCC...", "...FF.999.CCC...", "................", "................",
    };
    EXPECT_EQ(rows_of(*grid), expected);
}

TEST(IconGrid, GlyphsBeyondTheThreeBeltColorsGetNoBar) {
    const std::optional<IconGrid> grid = icon_grid(picture_of({"1.2.3.4"}), 12);
    ASSERT_TRUE(grid);
    EXPECT_EQ(rows_of(*grid)[1], "..1.2.3.4...");
    EXPECT_EQ(rows_of(*grid)[8], "..F.9.C.....");
}

TEST(IconGrid, ALogoWithoutAPixelGivesNoGrid) {
    EXPECT_FALSE(icon_grid(picture_of({"....", "...."}), 16));
}

TEST(IconGrid, ThickenedStrokesColourTheirRightAndLowerBackground) {
    IconGrid grid{4, std::vector<int>(16, 0)};
    grid.at(1, 1) = 5;
    grid.at(2, 1) = 7;  // a neighbour of its own color keeps it
    grid.at(3, 3) = 9;  // at the corner nothing lies right or below
    const std::vector<std::string> expected = {
        "....",
        ".577",
        ".57.",
        "...9",
    };
    EXPECT_EQ(rows_of(thickened(grid)), expected);
}

}  // namespace
}  // namespace lapscheme::render

// The one glyph matcher of the tests: text cells read back from the surface and from
// pictures, in any color or in one, and the glyph that merely stands in a crossed cell.
#include "testing/cell_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "screen/screen_fixture.h"

namespace lapscheme::testing {
namespace {

class CellReader : public ScreenFixture {};

TEST_F(CellReader, BlankScreenReadsAsSpacesWithNoColor) {
    ASSERT_EQ(run([] {}), RunEnd::returned);
    EXPECT_EQ(text_at(screen.surface(), 30, 1, 80), std::string(80, ' '));
    EXPECT_EQ(color_at(screen.surface(), 30, 80), no_set_pixel);
}

TEST_F(CellReader, ReadsPrintedTextAndItsColor) {
    ASSERT_EQ(run([&] {
                  screen.set_color(12);
                  screen.set_cursor(3, 5);
                  screen.print_text(" y1= 9 ");
              }),
              RunEnd::returned);
    EXPECT_EQ(text_at(screen.surface(), 3, 4, 9), "  y1= 9  ");
    EXPECT_EQ(color_at(screen.surface(), 3, 6), 12);
    EXPECT_EQ(color_at(screen.surface(), 3, 5), no_set_pixel);
}

TEST_F(CellReader, ReadsEveryPrintableCharacter) {
    std::string printable;
    for (int c = 32; c <= 126; ++c) printable += static_cast<char>(c);
    ASSERT_EQ(run([&] { screen.print_text(printable); }), RunEnd::returned);
    // 95 characters from column 1 fill row 1 and go on in row 2.
    EXPECT_EQ(text_at(screen.surface(), 1, 1, 80) + text_at(screen.surface(), 2, 1, 15), printable);
}

TEST_F(CellReader, LineThroughAnEmptyCellIsNoCharacter) {
    ASSERT_EQ(run([&] { screen.draw_line(0, 20, 639, 20, 9); }), RunEnd::returned);
    EXPECT_EQ(char_at(screen.surface(), 2, 1), '?');
    EXPECT_EQ(color_at(screen.surface(), 2, 1), 9);
}

TEST_F(CellReader, LineOverAPrintedCharacterMixesColors) {
    ASSERT_EQ(run([&] {
                  screen.set_color(15);
                  screen.set_cursor(2, 1);
                  screen.print_text("A");
                  // The rightmost pixel column of 'A' is blank, so the line adds pixels.
                  screen.draw_line(7, 16, 7, 31, 4);
              }),
              RunEnd::returned);
    EXPECT_EQ(char_at(screen.surface(), 2, 1), '?');
    EXPECT_EQ(color_at(screen.surface(), 2, 1), mixed_colors);
}

TEST_F(CellReader, CellsOffTheGridAreRefused) {
    ASSERT_EQ(run([] {}), RunEnd::returned);
    EXPECT_THROW(char_at(screen.surface(), 31, 1), std::out_of_range);
    EXPECT_THROW(char_at(screen.surface(), 1, 0), std::out_of_range);
    EXPECT_THROW(color_at(screen.surface(), 0, 1), std::out_of_range);
    EXPECT_THROW(text_at(screen.surface(), 1, 79, 3), std::out_of_range);
}

// The first pixel of character's glyph, as (x, y) within its cell.
std::pair<int, int> first_glyph_pixel(char character) {
    const auto& glyph = vga_font[static_cast<unsigned char>(character)];
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            if ((glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0) return {x, y};
        }
    }
    return {-1, -1};
}

TEST_F(CellReader, ReadingInAColorTakesOnlyGlyphsDrawnWhollyInThatColorOnBlack) {
    const auto [x, y] = first_glyph_pixel('A');
    ASSERT_GE(x, 0);
    ASSERT_EQ(run([&] {
                  screen.set_color(14);
                  screen.set_cursor(2, 1);
                  screen.print_text("AbAA");
                  // One pixel of the third 'A' in another color: its shape stays whole.
                  screen.draw_line(float(2 * cell_width + x), float(cell_height + y),
                                   float(2 * cell_width + x), float(cell_height + y), 12);
                  // A pixel of another color beside the fourth 'A', in its blank last column.
                  screen.draw_line(float(4 * cell_width - 1), float(cell_height + 8),
                                   float(4 * cell_width - 1), float(cell_height + 8), 12);
              }),
              RunEnd::returned);
    EXPECT_EQ(text_at(screen.surface(), 2, 1, 5, 14), "Ab?? ");
    EXPECT_EQ(text_at(screen.surface(), 2, 1, 5, 12), "???? ") << "glyphs of another color";
    EXPECT_EQ(text_at(screen.surface(), 2, 1, 5), "AbA? ") << "whatever the color";
}

TEST_F(CellReader, SolidBlockReadsAsItsCharacter) {
    ASSERT_EQ(run([&] { screen.print_text("\xDB"); }), RunEnd::returned);
    EXPECT_EQ(char_at(screen.surface(), 1, 1), '\xDB');
    EXPECT_EQ(text_at(screen.surface(), 1, 1, 1, 15), "\xDB");
}

TEST_F(CellReader, GlyphStandsInACellThatALineCrossesButNotInOneThatLacksAPixel) {
    const auto [x, y] = first_glyph_pixel('A');
    ASSERT_EQ(run([&] {
                  screen.set_color(15);
                  screen.set_cursor(2, 1);
                  screen.print_text("AA");
                  // The rightmost pixel column of 'A' is blank, so the line adds pixels.
                  screen.draw_line(7, 16, 7, 31, 4);
                  // The second 'A' loses a pixel of its glyph to another color.
                  screen.draw_line(float(cell_width + x), float(cell_height + y),
                                   float(cell_width + x), float(cell_height + y), 4);
              }),
              RunEnd::returned);
    EXPECT_TRUE(glyph_stands_in(screen.surface(), 2, 1, 'A', 15));
    EXPECT_FALSE(glyph_stands_in(screen.surface(), 2, 1, 'A', 4)) << "another color";
    EXPECT_FALSE(glyph_stands_in(screen.surface(), 2, 1, 'B', 15)) << "another glyph";
    EXPECT_FALSE(glyph_stands_in(screen.surface(), 2, 2, 'A', 15)) << "a pixel missing";
}

TEST_F(CellReader, TextColorIsTheOneColorOfThePrintedGlyphs) {
    ASSERT_EQ(run([&] {
                  screen.set_color(11);
                  screen.set_cursor(4, 1);
                  screen.print_text(" m = ");
                  screen.set_color(12);
                  screen.print_text("3");
              }),
              RunEnd::returned);
    EXPECT_EQ(text_color(screen.surface(), 4, 1, 5), 11);
    EXPECT_EQ(text_color(screen.surface(), 4, 1, 6), mixed_colors);
    EXPECT_EQ(text_color(screen.surface(), 4, 7, 3), no_set_pixel);
}

// Glyphs drawn into a picture of 0xRRGGBB pixels, one cell each, on background.
RgbPicture picture_of(const std::string& text, std::uint32_t ink, std::uint32_t background) {
    RgbPicture picture;
    picture.width = cell_width * static_cast<int>(text.size());
    picture.height = cell_height;
    picture.rgb.assign(static_cast<std::size_t>(picture.width * picture.height), background);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& glyph = vga_font[static_cast<unsigned char>(text[i])];
        for (int y = 0; y < cell_height; ++y) {
            for (int x = 0; x < cell_width; ++x) {
                if ((glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) == 0) continue;
                picture.rgb[static_cast<std::size_t>(y * picture.width) + i * cell_width +
                            static_cast<std::size_t>(x)] = ink;
            }
        }
    }
    return picture;
}

TEST(CellReaderInPicture, ReadsGlyphsInTheirInkAndNothingElse) {
    constexpr std::uint32_t black = 0x000000;
    constexpr std::uint32_t grey = 0xAAAAAA;
    RgbPicture picture = picture_of("OK!", black, grey);
    EXPECT_EQ(text_in_picture(picture, 0, 0, 3, black, grey), "OK!");
    EXPECT_EQ(text_in_picture(picture, 0, 0, 4, black, grey), "OK!?") << "a cell off the picture";
    EXPECT_EQ(text_in_picture(picture, cell_width, 0, 1, grey, black), "?") << "inks swapped";
    EXPECT_EQ(text_in_picture(picture, 0, 1, 1, black, grey), "?") << "a pixel row too low";
    picture.rgb[0] = 0xFF0000;  // a third color in the first cell
    EXPECT_EQ(text_in_picture(picture, 0, 0, 2, black, grey), "?K");
}

}  // namespace
}  // namespace lapscheme::testing

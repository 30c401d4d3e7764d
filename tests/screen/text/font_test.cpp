#include "screen/text/font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace lapscheme::testing {
namespace {

using Glyph = std::array<std::uint8_t, 16>;

std::string glyph_art(const Glyph& glyph) {
    std::string art;
    for (const auto bits : glyph) {
        for (int x = 0; x < 8; ++x) art += (bits & (0x80 >> x)) ? '#' : '.';
        art += '\n';
    }
    return art;
}

TEST(Font, SpaceAndNulAreBlank) {
    EXPECT_EQ(glyph_art(vga_font[' ']), glyph_art(Glyph{}));
    EXPECT_EQ(glyph_art(vga_font[0]), glyph_art(Glyph{}));
}

TEST(Font, FullBlockFillsTheWholeCell) {
    Glyph full;
    full.fill(0xFF);
    EXPECT_EQ(glyph_art(vga_font[219]), glyph_art(full));
}

// 'L' is lopsided both ways, so it also shows that rows run top down and bit 7 is the left.
TEST(Font, LettersAndSignsHaveTheirVgaShapes) {
    const struct {
        unsigned char character;
        Glyph rows;
    } cases[] = {
        {'A', {0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}},
        {'L', {0, 0, 0xF0, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x62, 0x66, 0xFE, 0, 0, 0, 0}},
        {'=', {0, 0, 0, 0, 0, 0x7E, 0, 0, 0x7E, 0, 0, 0, 0, 0, 0, 0}},
        {'0', {0, 0, 0x38, 0x6C, 0xC6, 0xC6, 0xD6, 0xD6, 0xC6, 0xC6, 0x6C, 0x38, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyph_art(vga_font[c.character]), glyph_art(c.rows))
            << "glyph of '" << c.character << "'";
    }
}

// The smaller console fonts stand a single line in for the double one; the VGA glyph has two.
TEST(Font, DoubleLineBoxDrawingHasTwoLines) {
    const Glyph double_horizontal{0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(glyph_art(vga_font[205]), glyph_art(double_horizontal));
}

TEST(Font, ControlBytesShowTheirPictographs) {
    const Glyph right_pointer{0,    0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8,
                              0xF0, 0xE0, 0xC0, 0x80, 0,    0,    0,    0};
    EXPECT_EQ(glyph_art(vga_font[16]), glyph_art(right_pointer));
    const Glyph smiley{0,    0,    0x7E, 0x81, 0xA5, 0x81, 0x81, 0xA5,
                       0x99, 0x81, 0x81, 0x7E, 0,    0,    0,    0};
    EXPECT_EQ(glyph_art(vga_font[1]), glyph_art(smiley));
}

// Reading a cell back relies on no two printable characters sharing a glyph.
TEST(Font, PrintableCharactersHaveDistinctGlyphs) {
    for (int a = 32; a <= 126; ++a) {
        for (int b = a + 1; b <= 126; ++b) {
            EXPECT_NE(vga_font[static_cast<std::size_t>(a)], vga_font[static_cast<std::size_t>(b)])
                << "'" << static_cast<char>(a) << "' and '" << static_cast<char>(b) << "'";
        }
    }
}

}  // namespace
}  // namespace lapscheme::testing

// The header: the window caption, the credit line, the speed hint and the small logo of
// three line glyphs in the top-left corner.
#include <cstdint>
#include <string_view>

#include "scheme/winding_scheme.h"

namespace lapscheme {

namespace {

// The nine leading spaces keep the credit clear of the logo in the cells of columns 1 to 7.
constexpr std::string_view credit_line =
    "         lapscheme - lap winding schemes - the lapscheme authors, 2026";

constexpr std::string_view speed_hint =
    " Change speed: for 2 x speed press (+), for 0,5 x speed press (-) ";

// The dashes of the two uprights of the third glyph: one pixel on, three off.
constexpr std::uint16_t upright_dashes = 0x8888;

}  // namespace

void WindingScheme::draw_header() {
    screen.set_title("SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING");
    screen.set_cursor(1, 1);
    screen.set_color(3);
    screen.print_text(credit_line);
    screen.new_line();
    screen.set_color(14);
    screen.set_cursor(2, 8);
    screen.print_text(speed_hint);
    screen.new_line();
    screen.set_color(15);

    // The logo comes after the texts: a printed cell wipes whatever was drawn in it.
    // First glyph, one open path.
    screen.draw_line(5, 15, 5, 5);
    screen.draw_line(5, 5, 10, 1);
    screen.draw_line(10, 1, 15, 5);
    screen.draw_line(15, 5, 15, 15);
    screen.draw_line(15, 15, 11, 19);
    screen.draw_line(11, 19, 8, 15);
    screen.draw_line(8, 15, 8, 5);
    screen.draw_line(8, 5, 13, 1);
    // Second glyph: an open path with two circles stacked inside it.
    screen.draw_line(21, 3, 23, 3);
    screen.draw_line(23, 3, 23, 17);
    screen.draw_line(23, 17, 31, 17);
    screen.draw_line(31, 17, 31, 3);
    screen.draw_line(31, 3, 33, 3);
    screen.draw_circle(27, 13, 3);
    screen.draw_circle(27, 7, 3);
    // Third glyph: two dashed uprights, drawn upwards, under a solid arch.
    screen.draw_line(40, 18, 40, 0, 15, upright_dashes);
    screen.draw_line(50, 18, 50, 0, 15, upright_dashes);
    screen.draw_line(40, 15, 40, 5);
    screen.draw_line(40, 5, 45, 1);
    screen.draw_line(45, 1, 50, 5);
    screen.draw_line(50, 5, 50, 15);
}

}  // namespace lapscheme

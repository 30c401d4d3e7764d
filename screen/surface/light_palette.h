// The inks of the exported pictures: the screen's own 16 colors, or a light palette for white
// paper and white slides, in which the black screen becomes the paper and every color turns
// into an ink dark enough to read on it. The phase belts keep apart in color and in grey.
#pragma once

#include <array>
#include <cstdint>

#include "screen/surface/surface.h"

namespace lapscheme {

// The ink of each of the 16 color indexes, as 0xRRGGBB; index 0 is the background.
using Inks = std::array<std::uint32_t, 16>;

// Which colors an exported picture uses.
enum class PaletteChoice {
    screen,  // the screen's colors on its black background
    light,   // inks on white paper
};

// Each color index's ink on white, as 0xRRGGBB. The screen's black background is the paper;
// its white (phase U, belt 1) is black. The light colors, unreadable on white, become dark
// shades of their hue: light red (phase V, belt 3) a red, light blue (phase W, belt 2) a
// blue, yellow an ochre, light cyan a teal. Greys swap, so a faint mark stays faint.
inline constexpr Inks light_palette_rgb = {
    0xFFFFFF,  // 0 black: the paper
    0x000080,  // 1 blue: navy
    0x006400,  // 2 green
    0x006060,  // 3 cyan
    0x9A0000,  // 4 red: dark red
    0x780078,  // 5 magenta: plum
    0x8A4500,  // 6 brown
    0x5A5A5A,  // 7 light grey: dark grey
    0xA0A0A0,  // 8 dark grey: light grey
    0x0000C8,  // 9 light blue: blue (phase W, belt 2)
    0x0A8000,  // 10 light green
    0x007A8C,  // 11 light cyan: teal
    0xE61010,  // 12 light red: red (phase V, belt 3)
    0xB000B0,  // 13 light magenta
    0x8C6400,  // 14 yellow: ochre
    0x000000,  // 15 white: black (phase U, belt 1)
};

inline const Inks& palette_of(PaletteChoice choice) {
    return choice == PaletteChoice::light ? light_palette_rgb : palette_rgb;
}

}  // namespace lapscheme

// The numbers of the drawing that carry a meaning: the colors of the phase belts and phases
// (phase_colors.h), the scale from text cells to pixels, and the dashes of the path lines.
// The stages name them here once, so the scheme reads as what it draws.
#pragma once

#include <cstdint>

#include "scheme/arithmetic.h"
#include "scheme/phase_colors.h"

namespace lapscheme {

// Text cells to pixels: 80 columns share the 640 pixels across, 30 rows the 480 down. The
// quotients are written as the program evaluates them, in double precision from the
// variable, so a pixel position never depends on how the scale is spelled.
inline double columns_to_x(double columns) { return columns * 640 / 80; }
inline double rows_to_y(double rows) { return rows * 480 / 30; }
// Half the pixels of a number of text columns.
inline double half_columns_to_x(double columns) { return columns * 640 / 160; }

// The dashes of the first coil group and of every end connection: eight pixels on, eight off.
inline constexpr std::uint16_t path_dashes = 0xFF00;

// A color argument is rounded like every integer argument; belt and phase colors are whole
// numbers.
inline int color_of(double ink) { return static_cast<int>(round_plain(ink)); }

}  // namespace lapscheme

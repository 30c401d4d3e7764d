// How the field's plots look wherever they are shown: the render tool's picture lays them out
// on 640 by 480 and the page for its panel's width, both with these orders, spectrum levels,
// proportions, line widths and colors, which the page is handed with the field.
#pragma once

#include <array>

namespace lapscheme::views::field_look {

// The spectrum shows the orders 1 to this one.
inline constexpr int orders = 25;
// The spectrum's levels, its frame's top the last: the fundamental stands above the frame.
inline constexpr std::array<double, 5> spectrum_levels = {0.05, 0.1, 0.15, 0.2, 0.25};
inline constexpr double spectrum_top = spectrum_levels.back();
// A bar higher than this is cut there.
inline constexpr double spectrum_cut = spectrum_top + 0.02;

// A factor's mark stands in the frame, where there is a wave to mark.
inline constexpr bool mark_shown(double mark) { return mark > 1e-6 && mark <= spectrum_top; }

// A slot's bar: this share of the slot's part of the width, never wider than widest_bar.
inline constexpr double widest_bar = 14;
inline constexpr double bar_share = 0.7;
// An order's bar and its factor's mark, as shares of the order's part of the width.
inline constexpr double spectrum_bar_share = 0.55;
inline constexpr double mark_share = 0.84;
// How far the phase axes reach above and below the staircase's band.
inline constexpr double axis_overhang = 4;
// The working wave is drawn in this many straight pieces across the plot.
inline constexpr int wave_pieces = 192;

inline constexpr double staircase_width = 1.6;
inline constexpr double wave_width = 1.4;
inline constexpr double mark_width = 2;
inline constexpr double level_width = 0.6;
inline constexpr double grid_width = 1;

// Color indexes; each phase in its belt's color.
inline constexpr int text_color = 7;
inline constexpr int heading_color = 15;
inline constexpr int grid_color = 8;
inline constexpr int wave_color = 14;
inline constexpr int mark_color = 14;
inline constexpr int fundamental_color = 15;
inline constexpr int harmonic_color = 11;
inline constexpr int problem_color = 12;

}  // namespace lapscheme::views::field_look

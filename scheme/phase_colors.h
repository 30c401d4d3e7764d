// The colors of the phases and of the phase belts in the slot tables: the stages draw in
// them and the views read the phases back from them, so both take them from here, without
// the arithmetic or the screen services the drawing needs.
#pragma once

namespace lapscheme {

// Each phase is drawn in the color of the phase belt where its walk starts: U in belt 1,
// W in belt 2 and V in belt 3 of every pole pitch.
inline constexpr int phase_u_color = 15;
inline constexpr int phase_v_color = 12;
inline constexpr int phase_w_color = 9;
inline constexpr int belt1_color = phase_u_color;
inline constexpr int belt2_color = phase_w_color;
inline constexpr int belt3_color = phase_v_color;

}  // namespace lapscheme

// Which phase each phase belt of the slot tables holds, and the color a phase is shown in on
// the screen. The stages choose a belt's phase and draw it in that phase's color; the record
// names the phase, and the views and the files choose their colors from it here.
#pragma once

#include <optional>

#include "winding/phase.h"

namespace lapscheme {

inline constexpr int phase_u_color = 15;
inline constexpr int phase_v_color = 12;
inline constexpr int phase_w_color = 9;

// Each phase takes the phase belt where its walk starts: U belt 1, W belt 2 and V belt 3 of
// every pole pitch. Any other belt the arithmetic may give holds no phase.
constexpr std::optional<Phase> phase_of_belt(double belt) {
    if (belt == 1) return Phase::u;
    if (belt == 2) return Phase::w;
    if (belt == 3) return Phase::v;
    return std::nullopt;
}

constexpr int color_of_phase(Phase phase) {
    switch (phase) {
        case Phase::u:
            return phase_u_color;
        case Phase::v:
            return phase_v_color;
        case Phase::w:
            return phase_w_color;
    }
    return phase_u_color;
}

}  // namespace lapscheme

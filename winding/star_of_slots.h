// The star of slots of a balanced winding in whole numbers: slot s lies (s - 1) * p'/2 turns of
// the slot star on, and the sixth of the circle its spoke falls in gives the phase and the
// direction of its top-layer conductor. A pure rule, exact for any whole Z and p'.
#pragma once

#include "winding/phase.h"

namespace lapscheme::winding {

// A sixth of the star of slots: U+, W-, V+, U-, W+, V- in turn, 60 electrical degrees each.
struct Sector {
    Phase phase = Phase::u;
    int direction = 1;  // +1: current into the page (a cross), -1: out of it (a dot)
    friend bool operator==(const Sector&, const Sector&) = default;
};

// The sixth (0 to 5) that slot's spoke falls in, for slots from 1; poles even and positive.
int sector_index(int slot, int slot_count, int pole_count);

// The phase and direction of the sixth with that index.
Sector sector(int index);

// The top-layer conductor of slot: the phase and direction of its sixth.
Sector top_layer_sector(int slot, int slot_count, int pole_count);

}  // namespace lapscheme::winding

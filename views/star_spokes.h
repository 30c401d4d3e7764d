// The spokes of the star of slots: slots whose phasors coincide share one spoke. One rule for
// the star as drawn and the star in words.
#pragma once

#include <vector>

#include "views/winding_model.h"

namespace lapscheme::views {

struct Spoke {
    double angle_deg = 0;                 // 0 to 360, counterclockwise
    std::vector<const Conductor*> slots;  // the first conductor written of each slot
};

// By angle from 0; each spoke's slots in the order the tables wrote them.
std::vector<Spoke> spokes_of(const WindingModel& model);

}  // namespace lapscheme::views

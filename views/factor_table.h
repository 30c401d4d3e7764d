// The table of winding factors in words and numbers, as the views' picture writes it and the
// page shows it as a table of its own: one row per order with four decimals, and the lines
// that stand under it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "views/winding_model.h"

namespace lapscheme::views {

struct FactorTable {
    std::string pitch;                             // "full pitch", "coil pitch 7 of 9 slots"
    std::vector<std::array<std::string, 4>> rows;  // order, k_d, k_p, k_w
    std::string layers_ratio;  // with short coils, each phase's fundamental over both layers
    std::string phase_angles;  // how far apart the phases' resulting fundamental EMFs are
};

// No rows while U has no conductor with a known current direction.
FactorTable factor_table(const WindingModel& model);

}  // namespace lapscheme::views

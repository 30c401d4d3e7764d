// The winding factors and the winding table as CSV text, for spreadsheets and for checking
// the program against other tools.
#pragma once

#include <string>

#include "views/winding_model.h"

namespace lapscheme::views {

// order,distribution_factor,pitch_factor,winding_factor: one row per order of the views'
// table, six decimals; only the header while U has no conductor with a known direction.
std::string factors_csv(const WindingModel& model);

// slot,layer,phase,sign: every conductor with a phase, by slot, top layer first; sign +1 for
// current into the page (a cross), -1 out of it (a dot).
std::string winding_table_csv(const WindingModel& model);

}  // namespace lapscheme::views

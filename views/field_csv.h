// The field as CSV text: the slots at one instant and the spectrum of the staircase, for
// spreadsheets and for checking the program against other tools.
#pragma once

#include <string>

#include "views/field.h"

namespace lapscheme::views {

// slot,ampere_conductors,mmf: one row per slot, six decimals.
std::string field_table_csv(const Field& field);

// order,amplitude,relative_amplitude for the electrical orders 1 to 49 (an odd p' gives
// mechanical_order,amplitude,relative_amplitude for the mechanical orders 1 to 49), six
// decimals.
std::string spectrum_csv(const WindingModel& model, const Field& field);

}  // namespace lapscheme::views

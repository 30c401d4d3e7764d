// The field's picture in words, for a student who cannot see it: the phase currents at ωt,
// where the working wave of the MMF staircase peaks, and the staircase's strongest other
// orders against the working wave.
#pragma once

#include <string>

#include "views/field.h"

namespace lapscheme::views {

// The picture's name, by the pair; empty before the pair is accepted.
std::string field_title(const WindingModel& model);

// Empty before the pair is accepted. highest_order: the last order counted.
std::string field_words(const WindingModel& model, const Field& field, int highest_order);

}  // namespace lapscheme::views

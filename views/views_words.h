// The views' picture in words, for a student who cannot see it: the star of slots (the slot
// angle, each spoke's angle with its slots and their phases, the phase axes), the phase
// polygons (how many coil sides each phase has joined and how long its resultant is), the
// phases' angles and the fundamental's winding factor. Phases are named by their letters,
// never by their colors alone.
#pragma once

#include <string>

#include "views/winding_model.h"

namespace lapscheme::views {

// "0°", "20°", "27.69°": degrees with at most two decimals.
std::string degrees_text(double angle_deg);

// Empty before the pair is accepted.
std::string star_words(const WindingModel& model);
std::string polygon_words(const WindingModel& model);
// The star, the polygons, the phase angles and the fundamental's factor, or why the pair
// gives no balanced winding; empty before the pair is accepted.
std::string views_description(const WindingModel& model);

}  // namespace lapscheme::views

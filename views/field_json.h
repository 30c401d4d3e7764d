// What the page needs to draw the field at any ωt and the factor table as text, as one JSON
// object: the page turns ωt while the program is suspended, so it gets the winding's share of
// each slot once and computes the instants itself.
#pragma once

#include <string>

#include "views/winding_model.h"

namespace lapscheme::views {

// {"slots", "poles", "electrical", "workingOrder", "sides": [[U, V, W] per slot: the sum of
// the signs of each phase's coil sides drawn so far], "phasesIn": ["UW", ...], "scaleA",
// "scaleMmf", "axes": [U, V, W in mechanical degrees or null], "marks": [|k_w,ν| / (ν |k_w,1|)
// for ν = 1 to 25, null for the orders divisible by 3], "empty", "problem", "title": the
// picture's name, "words": [the picture in words at ωt = 0, 15, ... 345 degrees, the instants
// the page's slider stops at]}.
std::string page_views_json(const WindingModel& model);

// The page's slider turns ωt in steps of 360° / this.
inline constexpr int page_field_instants = 24;

}  // namespace lapscheme::views

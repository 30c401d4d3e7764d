// The field as the page draws it, as one JSON object: the page turns ωt while the program is
// suspended and cannot ask it then, so it is handed every instant its slider stops at, each
// computed here, and the look of the plots; it computes nothing itself.
#pragma once

#include <string>

#include "views/winding_model.h"

namespace lapscheme::views {

// "null" before the pair is entered, else an object of the coil sides drawn so far:
//   "slots": Z, "electrical": whether the orders are electrical (p' even),
//   "phasesIn": the phases with a conductor counted in each slot ("UW"),
//   "scaleA", "scaleMmf": the largest slot current and staircase over a period, the plots'
//     half heights,
//   "axes": each phase's axes round the turn in mechanical degrees from slot 1's place, [] for
//     none,
//   "stepDeg": how far apart the instants are,
//   "marks": for the orders 1 to 25, |k_w,ν| / (ν |k_w,1|) where the spectrum marks it, else
//     null,
//   "zeros": the orders the spectrum writes as 0: cancelled at every instant,
//   "look": the plots' levels, proportions, line widths, colors, font and dashes,
//   "empty": why no coil side carries current yet, or "", "problem": why the pair gives no
//     balanced winding, or "", "title": the picture's name,
//   "instants": for ωt = 0, 15, ... 345 degrees: "wt", "words" (the picture in words), "a" and
//     "mmf" (a(k) and F(k) of each slot), "spectrum" (the relative amplitudes of the orders
//     1 to 25), "peak" (where the working wave peaks first, or null) and "wave" (its heights
//     along the plot, which runs from half a slot before slot 1 to half a slot after slot Z).
// Every number has six decimals, the slots' and the spectrum's as the render tool's CSV
// files write them.
std::string page_field_json(const WindingModel& model);

}  // namespace lapscheme::views

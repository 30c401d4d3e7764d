// The link that opens the page at the scheme a handout shows: the course's address with
// the pair, the finished scheme and, for short coils, the coil pitch.
#pragma once

#include <string>
#include <string_view>

#include "views/winding_model.h"

namespace lapscheme::render {

// base?slots=Z&poles=P&pause=end, plus &pitch=Y when the coils are shorter than a pole
// pitch; joined with '&' when base has a query already.
std::string scheme_link(std::string_view base, const views::WindingModel& model);

}  // namespace lapscheme::render

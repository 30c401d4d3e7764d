// The views' picture description written out as one SVG document, in the program's 16
// colors; what the page shows and what lapscheme-render --views saves.
#pragma once

#include <string>

#include "views/views_picture.h"

namespace lapscheme::views {

std::string views_svg(const Picture& picture);

}  // namespace lapscheme::views

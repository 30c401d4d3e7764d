// The views' picture description written out as one SVG document, in the program's 16
// colors or the light palette's inks; what the page shows and what lapscheme-render --views
// saves.
#pragma once

#include <string>

#include "screen/surface/light_palette.h"
#include "views/views_picture.h"

namespace lapscheme::views {

std::string views_svg(const Picture& picture, const Inks& inks = palette_rgb);

}  // namespace lapscheme::views

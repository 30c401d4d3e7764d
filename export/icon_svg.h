// The icon grid as a scalable SVG icon: the rounded tile with its rim, and the grid's
// colored pixels as crisp rectangles, so the icon stays sharp at any size.
#pragma once

#include <string>

#include "export/icon_grid.h"

namespace lapscheme::render {

// The SVG document, grid.size units square: one rectangle for each horizontal run of one
// color other than the background.
std::string icon_svg(const IconGrid& grid);

}  // namespace lapscheme::render

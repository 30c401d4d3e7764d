// The views' picture description written out as one SVG document, in the program's 16
// colors or the light palette's inks; what the page shows and what lapscheme-render --views
// saves.
#pragma once

#include <string>

#include "screen/surface/light_palette.h"
#include "views/views_picture.h"

namespace lapscheme::views {

std::string views_svg(const Picture& picture, const Inks& inks = palette_rgb);

// How the pictures write a color index ("#FF5555"), their font and their dashed lines: for a
// page that draws a view itself in the same look.
std::string svg_ink(int color, const Inks& inks = palette_rgb);
inline constexpr const char* svg_font_family = "DejaVu Sans Mono, monospace";
inline constexpr const char* svg_dash_pattern = "5 4";

}  // namespace lapscheme::views

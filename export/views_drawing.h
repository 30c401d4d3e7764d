// The views' picture description (the star of slots, the phase polygons, the factor table)
// drawn through cairo, the same shapes views_svg writes as SVG text: for the views as a PDF
// or a PNG, and for the handout, which places parts of the picture on its page.
#pragma once

#include <cairo.h>

#include "screen/surface/light_palette.h"
#include "views/views_picture.h"

namespace lapscheme::render {

// The font the views' SVG names (from Debian's fonts-dejavu-core), with the Greek letters
// and signs the views print.
inline constexpr const char* views_font_family = "DejaVu Sans Mono";

// The picture's shapes in its own units at the context's current coordinates, over its
// background when with_background.
void draw_views(cairo_t* cr, const views::Picture& picture, const Inks& inks,
                bool with_background = true);

// Sets cairo's source to the ink of a color index.
void set_ink_of(cairo_t* cr, const Inks& inks, int color);

}  // namespace lapscheme::render

// The handout's legend: every mark the scheme uses, drawn as the scheme draws it (in the
// screen's shapes at the scheme's scale) and named in words, and the phase belts' colors
// with their letters, so that the page reads in grey too.
#pragma once

#include <cairo.h>

#include "export/handout_layout.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

// The prose font of the handout (from Debian's fonts-dejavu-core).
inline constexpr const char* handout_font_family = "DejaVu Sans";

// The monospaced font at the size of one 8-pixel text cell an advance, in screen pixels.
void choose_cell_font(cairo_t* cr);

// mark_scale: points per screen pixel for the marks.
void draw_legend(cairo_t* cr, const PageBox& box, double mark_scale, const Inks& inks);

}  // namespace lapscheme::render

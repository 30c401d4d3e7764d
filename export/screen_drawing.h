// The screen's vector shapes drawn through cairo, for the SVG, the PDF and the handout.
#pragma once

#include <cairo.h>

#include "export/vector_scene.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

// The screen from (0, 0) to (640, 480) in the context's current coordinates, its text on
// the 80 by 30 cells in the monospaced font, its background the ink of color 0.
void draw_screen(cairo_t* cr, const VectorScene& scene, const Inks& inks);

// Sets the monospaced font at the size whose advance is one text cell.
void choose_text_font(cairo_t* cr);

}  // namespace lapscheme::render

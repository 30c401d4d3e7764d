// The handout's legend: every mark the scheme uses, drawn as the scheme draws it (in the
// screen's shapes at the scheme's scale) and named in words, and the phase belts' colors
// with their letters, so that the page reads in grey too.
#pragma once

#include <cairo.h>

#include <string>

#include "export/handout_layout.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

// The prose font of the handout (from Debian's fonts-dejavu-core).
inline constexpr const char* handout_font_family = "DejaVu Sans";

// The screen's colors that print as the handout's text: black and a dark grey on paper.
inline constexpr int handout_ink_color = 15;
inline constexpr int handout_faint_color = 7;

// The monospaced font at the size of one 8-pixel text cell an advance, in screen pixels.
void choose_cell_font(cairo_t* cr);

// The prose font at size points, bold or not.
void choose_prose_font(cairo_t* cr, double size, bool bold);

// text from the baseline point (x, y), leaving no path behind.
void show_text_at(cairo_t* cr, double x, double y, const std::string& text);

// mark_scale: points per screen pixel for the marks.
void draw_legend(cairo_t* cr, const LegendLayout& legend, double mark_scale, const Inks& inks);

}  // namespace lapscheme::render

// Text drawn on the surface as the grid's rules place it: glyphs of the font in the grid's
// color on black, line feeds that scroll the text area. Shared by printing and number entry.
#pragma once

#include <string_view>

#include "screen/surface/surface.h"
#include "screen/text/text_grid.h"

namespace lapscheme {

// The color of the blank pixels of a printed cell and of rows cleared by scrolling.
inline constexpr int background_color = 0;

// Prints text at the cursor without the check that starts a long text on a new line.
void write_text(Surface::Edit& edit, TextGrid& grid, std::string_view text);

// A line feed, scrolling the text area when the cursor leaves it.
void write_line_feed(Surface::Edit& edit, TextGrid& grid);

// Exclusive-or of every pixel of the cursor's cell with the grid's color (the entry
// cursor); doing it twice puts the cell back.
void toggle_cell(Surface::Edit& edit, const TextGrid& grid);

}  // namespace lapscheme

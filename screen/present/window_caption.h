// What the window's caption shows: the program's own caption, after the sentence that
// explains the pair on screen where one does (a pair that is no balanced winding). A student
// who started the program from the desktop sees no standard error; the caption is where the
// window can say it, in the same words as the page's status line.
#pragma once

#include <string>
#include <string_view>

namespace lapscheme {

// "36 slots and 3 poles give no balanced ...: ... - SCHEMES: LAP, TWO LAYER, FULL PITCH
// WINDING": the note first, so that a title bar too narrow for both still shows it; the
// program's caption alone without a note.
std::string window_caption(std::string_view program_caption, std::string_view pair_note);

}  // namespace lapscheme

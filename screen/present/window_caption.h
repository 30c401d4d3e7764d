// What the window's caption shows: the program's own caption, or in its place the sentence
// that explains the pair on screen where one does (a pair that is no balanced winding). A
// student who started the program from the desktop sees no standard error; the caption is
// where the window can say it, in the same words as the page's status line.
#pragma once

#include <string>
#include <string_view>

namespace lapscheme {

// The note alone where there is one: a title bar too narrow for the whole caption elides its
// middle or its end, and either way the note's reason would be the part lost behind the
// program's caption.
std::string window_caption(std::string_view program_caption, std::string_view pair_note);

}  // namespace lapscheme

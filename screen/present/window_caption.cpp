/*
 * Picks the caption: the pair note when non-empty, otherwise the program's caption.
 */
#include "screen/present/window_caption.h"

namespace lapscheme {

std::string window_caption(std::string_view program_caption, std::string_view pair_note) {
    return std::string(pair_note.empty() ? program_caption : pair_note);
}

}  // namespace lapscheme

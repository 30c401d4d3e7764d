#include "screen/present/window_caption.h"

namespace lapscheme {

std::string window_caption(std::string_view program_caption, std::string_view pair_note) {
    if (pair_note.empty()) return std::string(program_caption);
    return std::string(pair_note).append(" - ").append(program_caption);
}

}  // namespace lapscheme

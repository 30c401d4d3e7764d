// The screen saved as a PNG at its own size in the program's colors: what a test leaves
// behind to be looked at (the picture a golden comparison got, its diff picture).
#pragma once

#include <string>

#include "screen/surface/surface.h"

namespace lapscheme::testing {

// Writes surface to path; on failure no file is left behind and error says why.
bool save_screen_png(const Pixels& surface, const std::string& path, std::string& error);

}  // namespace lapscheme::testing

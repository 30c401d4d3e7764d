// Saves the 640 by 480 screen as an indexed-color PNG whose palette is the program's 16
// colors, so that every pixel keeps its color index.
#pragma once

#include <string>

#include "screen/screen_services.h"

namespace lapscheme::render {

// Writes surface to path, replacing any file there only once the whole PNG is written:
// the data goes to a temporary file in the same directory, which is then renamed. On
// failure no file is left behind and error says what went wrong; returns false.
bool save_screen_png(const Surface& surface, const std::string& path, std::string& error);

}  // namespace lapscheme::render

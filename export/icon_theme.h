// The desktop icons written where a desktop looks for them: a PNG at each size a menu or a
// dock asks for, and an SVG for any other size, in the hicolor theme's folders.
#pragma once

#include <filesystem>
#include <string>

#include "export/icon_grid.h"

namespace lapscheme::render {

// Writes dir/hicolor/<N>x<N>/apps/lapscheme.png for N = 48, 64, 128, 256 and
// dir/hicolor/scalable/apps/lapscheme.svg from tile (64 pixels square), making the folders.
// On failure error names the file or folder and why; returns false.
bool save_icon_theme(const std::filesystem::path& dir, const IconGrid& tile, std::string& error);

}  // namespace lapscheme::render

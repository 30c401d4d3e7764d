// Saves a picture as an indexed-color PNG whose palette is the program's 16 colors, so that
// every pixel keeps its color index; or, for a picture with soft edges, as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/indexed_image.h"
#include "export/rgba_image.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

// The PNG file's bytes, its palette the inks; false with error set when libpng fails.
bool encode_png(const IndexedImage& image, std::vector<std::uint8_t>& bytes, std::string& error,
                const Inks& inks = palette_rgb);

// Writes image to path, replacing any file there only once the whole PNG is written. On
// failure no file is left behind and error says what went wrong; returns false.
bool save_png(const IndexedImage& image, const std::string& path, std::string& error,
              const Inks& inks = palette_rgb);

// As encode_png and save_png, for an RGBA picture; a picture whose bytes do not match its
// size is refused.
bool encode_rgba_png(const RgbaImage& image, std::vector<std::uint8_t>& bytes, std::string& error);
bool save_rgba_png(const RgbaImage& image, const std::string& path, std::string& error);

}  // namespace lapscheme::render

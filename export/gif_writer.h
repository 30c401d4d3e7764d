// Encodes an animation as a looping GIF with giflib: the 16 inks as the one color table,
// every frame only its changed rectangle, enlarged by a whole factor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/animation.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

// The GIF file's bytes; false with error set when giflib fails.
bool encode_gif(const std::vector<AnimationFrame>& frames, int scale,
                std::vector<std::uint8_t>& bytes, std::string& error,
                const Inks& inks = palette_rgb);

// Writes the GIF to path as save_png writes a PNG.
bool save_gif(const std::vector<AnimationFrame>& frames, int scale, const std::string& path,
              std::string& error, const Inks& inks = palette_rgb);

}  // namespace lapscheme::render

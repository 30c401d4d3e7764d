// A picture of color indexes into the program's 16-color palette, of any size: the screen
// enlarged for print, or the changed part of an animation frame.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/surface/surface.h"

namespace lapscheme::render {

inline constexpr int smallest_scale = 1;
inline constexpr int largest_scale = 8;

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, width * height color indexes

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The part of surface from (left, top), width by height pixels, each pixel made a square of
// scale by scale pixels: nearest-pixel enlargement keeps lines and text cells crisp.
IndexedImage enlarged_part(const Pixels& surface, int left, int top, int width, int height,
                           int scale);

// The whole screen, enlarged.
inline IndexedImage enlarged(const Pixels& surface, int scale) {
    return enlarged_part(surface, 0, 0, screen_width, screen_height, scale);
}

}  // namespace lapscheme::render

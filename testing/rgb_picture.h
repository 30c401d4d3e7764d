// A picture as 0xRRGGBB pixels, top row first: a PNG read back, a window's screenshot or a
// drawn dialog, so that the tests compare and read them alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lapscheme::testing {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};

}  // namespace lapscheme::testing

// A picture of full colors with transparency, for pictures with soft edges such as the
// desktop icon, where the 16 color indexes of the screen are not enough.
#pragma once

#include <cstdint>
#include <vector>

namespace lapscheme::render {

// width * height pixels of four bytes (red, green, blue, alpha), row by row, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace lapscheme::render

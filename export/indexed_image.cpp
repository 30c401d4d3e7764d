// Nearest-pixel enlargement: every screen pixel becomes a block of scale by scale pixels.
#include "export/indexed_image.h"

#include <algorithm>

namespace lapscheme::render {

IndexedImage enlarged_part(const Pixels& surface, int left, int top, int width, int height,
                           int scale) {
    IndexedImage image;
    image.width = width * scale;
    image.height = height * scale;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    auto out = image.pixels.begin();
    for (int y = top; y < top + height; ++y) {
        const auto row_start = out;
        for (int x = left; x < left + width; ++x) {
            const std::uint8_t index =
                surface[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)];
            out = std::fill_n(out, scale, index);
        }
        // The other rows of the block repeat the first.
        for (int repeat = 1; repeat < scale; ++repeat) {
            out = std::copy(row_start, row_start + image.width, out);
        }
    }
    return image;
}

}  // namespace lapscheme::render

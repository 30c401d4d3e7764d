// A new pixel spans step old pixels along each axis, step not necessarily whole: the old
// pixels at its edges count with the fraction of them it covers.
#include "export/rgba_shrink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace lapscheme::render {

RgbaImage shrunk(const RgbaImage& image, int new_width, int new_height) {
    RgbaImage out{
        new_width, new_height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(new_width * new_height * 4), 0)};
    // Old pixels per new pixel: shrinking 48 wide to 32 gives 1.5, so new pixel 1 spans old x from
    // 1.5 to 3.0, covering half of old pixel 1 and all of old pixel 2.
    const double step_x = static_cast<double>(image.width) / new_width;
    const double step_y = static_cast<double>(image.height) / new_height;
    for (int y = 0; y < new_height; ++y) {
        for (int x = 0; x < new_width; ++x) {
            std::array<double, 4> sum{};
            double area = 0;
            // The loop starts at the old row holding the new pixel's top edge and stops before the
            // first row wholly below its bottom edge; h is the fraction of that old row it covers.
            for (int sy = static_cast<int>(y * step_y); sy < std::ceil((y + 1) * step_y); ++sy) {
                const double h =
                    std::min<double>(sy + 1, (y + 1) * step_y) - std::max<double>(sy, y * step_y);
                for (int sx = static_cast<int>(x * step_x); sx < std::ceil((x + 1) * step_x);
                     ++sx) {
                    const double w = std::min<double>(sx + 1, (x + 1) * step_x) -
                                     std::max<double>(sx, x * step_x);
                    const std::uint8_t* in =
                        &image.rgba[static_cast<std::size_t>((sy * image.width + sx) * 4)];
                    const double alpha = in[3] / 255.0;
                    // Colors are summed premultiplied by alpha, so sum[3] is the alpha-weighted
                    // area and dividing by it gives an alpha-weighted mean color.
                    for (int c = 0; c < 3; ++c) sum[c] += in[c] * alpha * w * h;
                    sum[3] += alpha * w * h;
                    area += w * h;
                }
            }
            std::uint8_t* pixel = &out.rgba[static_cast<std::size_t>((y * new_width + x) * 4)];
            for (int c = 0; c < 3; ++c) {
                // A wholly transparent area has no color to average and becomes black at alpha 0.
                pixel[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            }
            // area adds up to step_x * step_y, so alpha is the mean opacity over what the new
            // pixel covers.
            pixel[3] = static_cast<std::uint8_t>(std::lround(255 * sum[3] / area));
        }
    }
    return out;
}

}  // namespace lapscheme::render

// The rounded tile is a signed distance: how far a point lies outside the tile's edge.
#include "export/icon_paint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

// Signed distance from (x, y) to the edge of a rounded square of side size and corner
// radius r: negative inside.
double rounded_square_distance(double x, double y, double size, double r) {
    const double half = size / 2;
    const double qx = std::fabs(x - half) - (half - r);
    const double qy = std::fabs(y - half) - (half - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

}  // namespace

RgbaImage painted_icon(const IconGrid& grid, int size) {
    const int scale = size / grid.size;
    const double radius = size / 8.0;
    RgbaImage image{size, size,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4), 0)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double d = rounded_square_distance(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4,
                                                             size, radius);
                    if (d <= 0) ++inside;
                }
            }
            if (inside == 0) continue;
            int color = grid.at(x / scale, y / scale);
            const double centre_distance = rounded_square_distance(x + 0.5, y + 0.5, size, radius);
            if (color == icon_background_color && centre_distance > -scale) color = icon_rim_color;
            const std::uint32_t rgb = palette_rgb[static_cast<std::size_t>(color)];
            std::uint8_t* out = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            out[0] = static_cast<std::uint8_t>(rgb >> 16);
            out[1] = static_cast<std::uint8_t>(rgb >> 8);
            out[2] = static_cast<std::uint8_t>(rgb);
            out[3] = static_cast<std::uint8_t>(inside * 255 / 16);
        }
    }
    return image;
}

}  // namespace lapscheme::render

// The icon grid painted: grid pixels as blocks, the tile's corners transparent with soft
// edges, and background within one grid pixel of the edge shown as the rim.
#include "export/icon_paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lapscheme::render {
namespace {

struct PaintedPixel {
    std::string name;
    int x;
    int y;
    std::uint32_t rgb;
    int alpha;  // -1: strictly between transparent and opaque
};

TEST(IconPaint, EachPixelTakesItsGridColorTheRimOrNothing) {
    // 8 grid pixels enlarged to 64: each a block of 8, corners of radius 8.
    IconGrid grid{8, std::vector<int>(64, icon_background_color)};
    grid.at(3, 3) = 12;
    grid.at(0, 4) = 9;
    const RgbaImage icon = painted_icon(grid, 64);
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    ASSERT_EQ(icon.rgba.size(), 64u * 64u * 4u);

    const std::vector<PaintedPixel> cases = {
        {"the corner lies outside the rounded tile", 0, 0, 0x000000, 0},
        {"a grid pixel's block, first pixel", 24, 24, 0xFF5555, 255},
        {"a grid pixel's block, last pixel", 31, 31, 0xFF5555, 255},
        {"background inside the tile", 40, 40, 0x000000, 255},
        {"background at the straight edge is the rim", 0, 20, 0x555555, 255},
        {"the rim is one grid pixel wide", 7, 20, 0x555555, 255},
        {"past the rim the background is black", 8, 20, 0x000000, 255},
        {"a colored grid pixel at the edge keeps its color", 0, 32, 0x5555FF, 255},
        {"the rounded corner's edge is soft", 2, 2, 0x555555, -1},
    };
    for (const PaintedPixel& c : cases) {
        const std::uint8_t* pixel = &icon.rgba[static_cast<std::size_t>((c.y * 64 + c.x) * 4)];
        const std::uint32_t rgb = (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) |
                                  std::uint32_t{pixel[2]};
        EXPECT_EQ(rgb, c.rgb) << c.name << std::hex << ": got " << rgb;
        if (c.alpha < 0) {
            EXPECT_GT(pixel[3], 0) << c.name;
            EXPECT_LT(pixel[3], 255) << c.name;
        } else {
            EXPECT_EQ(pixel[3], c.alpha) << c.name;
        }
    }
}

}  // namespace
}  // namespace lapscheme::render

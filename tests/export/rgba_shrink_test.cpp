// Shrinking a full-color picture: each new pixel the mean of the area it covers, colors
// weighted by alpha so transparency does not darken them, and old pixels cut by a new
// pixel's edge counted with the part it covers.
#include "export/rgba_shrink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lapscheme::render {
namespace {

struct ShrinkCase {
    std::string name;
    RgbaImage image;
    int new_width;
    int new_height;
    std::vector<std::uint8_t> rgba;
};

TEST(RgbaShrink, EachNewPixelIsTheMeanOfTheAreaItCovers) {
    const std::vector<ShrinkCase> cases = {
        {"the same size keeps every byte",
         {2, 1, {10, 20, 30, 255, 40, 50, 60, 128}},
         2,
         1,
         {10, 20, 30, 255, 40, 50, 60, 128}},
        {"two opaque colors mix evenly",
         {2, 1, {200, 0, 0, 255, 0, 0, 100, 255}},
         1,
         1,
         {100, 0, 50, 255}},
        {"a transparent half leaves the color and halves the alpha",
         {2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
         1,
         1,
         {128, 0, 128, 128}},
        {"a half-transparent pixel counts half",
         {2, 1, {240, 0, 0, 255, 0, 0, 0, 85}},
         1,
         1,
         {180, 0, 0, 170}},
        {"three to two: the middle pixel is shared half and half",
         {3, 1, {90, 90, 90, 255, 30, 30, 30, 255, 0, 0, 0, 255}},
         2,
         1,
         {70, 70, 70, 255, 10, 10, 10, 255}},
        {"rows shrink as columns do",
         {1, 3, {90, 0, 0, 255, 30, 0, 0, 255, 0, 0, 0, 255}},
         1,
         2,
         {70, 0, 0, 255, 10, 0, 0, 255}},
        {"all transparent stays transparent black",
         {2, 2, {9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0, 9, 9, 9, 0}},
         1,
         1,
         {0, 0, 0, 0}},
    };
    for (const ShrinkCase& c : cases) {
        const RgbaImage out = shrunk(c.image, c.new_width, c.new_height);
        EXPECT_EQ(out.width, c.new_width) << c.name;
        EXPECT_EQ(out.height, c.new_height) << c.name;
        EXPECT_EQ(out.rgba, c.rgba) << c.name;
    }
}

// 64 to 48 pixels, as the smallest icon is made: a new pixel covers old pixels in parts of
// a third; an even color must come out even, with no pixel losing or gaining coverage.
TEST(RgbaShrink, AnEvenPictureStaysEvenAtAFractionalRatio) {
    RgbaImage even{64, 64, {}};
    for (int i = 0; i < 64 * 64; ++i) even.rgba.insert(even.rgba.end(), {10, 20, 30, 255});
    const RgbaImage out = shrunk(even, 48, 48);
    ASSERT_EQ(out.rgba.size(), 48u * 48u * 4u);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
        const std::vector<std::uint8_t> pixel(out.rgba.begin() + static_cast<long>(i),
                                              out.rgba.begin() + static_cast<long>(i) + 4);
        ASSERT_EQ(pixel, (std::vector<std::uint8_t>{10, 20, 30, 255})) << "pixel " << i / 4;
    }
}

}  // namespace
}  // namespace lapscheme::render

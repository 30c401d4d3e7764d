#include "screen/palette_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screen/screen_services.h"

namespace lapscheme {
namespace {

TEST(PaletteConvert, EveryIndexBecomesItsOpaquePaletteColor) {
    std::vector<std::uint8_t> indices(16);
    for (int i = 0; i < 16; ++i) indices[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint32_t> pixels(16);
    convert_through_palette(indices.data(), pixels.data(), indices.size());
    EXPECT_EQ(pixels[0], 0xFF000000u);
    EXPECT_EQ(pixels[9], 0xFF5555FFu);
    EXPECT_EQ(pixels[12], 0xFFFF5555u);
    EXPECT_EQ(pixels[14], 0xFFFFFF55u);
    EXPECT_EQ(pixels[15], 0xFFFFFFFFu);
}

// The fast path works on sixteen pixels at a time: lengths around that block, and an
// unaligned start, must give what the one-pixel-at-a-time conversion gives.
TEST(PaletteConvert, FastPathMatchesPlainConversionForAnyLengthAndAlignment) {
    std::vector<std::uint8_t> indices(700);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>((i * 7 + i / 3) & 0xFF);  // high bits too
    for (std::size_t offset : {0u, 1u, 3u}) {
        for (std::size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 640u}) {
            std::vector<std::uint32_t> fast(count), plain(count);
            convert_through_palette(indices.data() + offset, fast.data(), count);
            convert_through_palette_plain(indices.data() + offset, plain.data(), count);
            EXPECT_EQ(fast, plain) << "offset " << offset << ", count " << count;
        }
    }
}

}  // namespace
}  // namespace lapscheme

#include "screen/surface/palette_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "screen/surface/surface.h"

namespace lapscheme {
namespace {

// Each pixel's bytes in memory are red, green, blue, alpha: what GL_RGBA with
// GL_UNSIGNED_BYTE reads without reordering.
TEST(PaletteConvert, EveryIndexBecomesItsOpaquePaletteColorInRgbaByteOrder) {
    std::vector<std::uint8_t> indices(32);
    for (int i = 0; i < 32; ++i) indices[i] = static_cast<std::uint8_t>(i);  // 16..31 wrap
    std::vector<std::uint32_t> pixels(32);
    convert_to_rgba(indices.data(), pixels.data(), indices.size());
    for (int i = 0; i < 32; ++i) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &pixels[std::size_t(i)], 4);
        const std::uint32_t rgb = palette_rgb[std::size_t(i & 15)];
        EXPECT_EQ(bytes[0], (rgb >> 16) & 0xFF) << "red of index " << i;
        EXPECT_EQ(bytes[1], (rgb >> 8) & 0xFF) << "green of index " << i;
        EXPECT_EQ(bytes[2], rgb & 0xFF) << "blue of index " << i;
        EXPECT_EQ(bytes[3], 0xFF) << "alpha of index " << i;
    }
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
            convert_to_rgba(indices.data() + offset, fast.data(), count);
            convert_to_rgba_plain(indices.data() + offset, plain.data(), count);
            EXPECT_EQ(fast, plain) << "offset " << offset << ", count " << count;
        }
    }
}

}  // namespace
}  // namespace lapscheme

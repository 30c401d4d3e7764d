// The one PNG reader of the tests: what a file shows, over white where it is transparent,
// how it stores it, and why a file could not be read.
#include "testing/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lapscheme::testing {
namespace {

// A PNG file made by libpng's own writer from pixels in format; colormap for a palette file.
std::vector<std::uint8_t> png_file(int width, int height, std::uint32_t format,
                                   const std::vector<std::uint8_t>& pixels,
                                   const std::vector<std::uint8_t>& colormap = {}) {
    // The simplified libpng writer needs a zeroed png_image with its version set; colormap_entries
    // counts RGB triples, so the nine-byte colormap of the palette test gives three entries.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
    png_alloc_size_t size = 0;
    const void* map = colormap.empty() ? nullptr : colormap.data();
    // A dry run that only measures the encoded size; a zero return means libpng refused the
    // pixels, and the empty vector tells each test, through ASSERT_FALSE(file.empty()), that no
    // file was made. The zero row strides let libpng derive each row's length from the width and
    // format.
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, map) == 0) return {};
    std::vector<std::uint8_t> file(size);
    if (png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, map) == 0) {
        return {};
    }
    // The measured size may be larger than what the real write used, so the vector is cut to the
    // bytes actually written.
    file.resize(size);
    return file;
}

TEST(PngReader, RgbaFileShowsItsColorsAndItsTransparentPixelsAsWhite) {
    // Three pixels: an opaque colour, a fully transparent black and an opaque red; the transparent
    // one must come back as white, not black.
    const auto file =
        png_file(3, 1, PNG_FORMAT_RGBA, {10, 20, 30, 255, 0, 0, 0, 0, 255, 0, 0, 255});
    ASSERT_FALSE(file.empty());
    std::string error;
    const std::optional<PngPicture> picture = read_png(file, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 1);
    EXPECT_EQ(picture->rgb, (std::vector<std::uint32_t>{0x0A141E, 0xFFFFFF, 0xFF0000}));
    EXPECT_EQ(picture->at(2, 0), 0xFF0000u);
    EXPECT_EQ(picture->color_type, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(picture->bit_depth, 8);
    EXPECT_TRUE(picture->palette.empty());
    EXPECT_TRUE(picture->indices.empty());
}

TEST(PngReader, PaletteFileGivesItsPaletteAndEachPixelsIndex) {
    // A 2 by 2 picture of palette indexes 2, 0, 1, 2 into red, green and blue, so rgb expands each
    // index through the palette and indices keeps them as stored.
    const auto file =
        png_file(2, 2, PNG_FORMAT_RGB_COLORMAP, {2, 0, 1, 2}, {255, 0, 0, 0, 255, 0, 0, 0, 255});
    ASSERT_FALSE(file.empty());
    std::string error;
    const std::optional<PngPicture> picture = read_png(file, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->color_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(picture->palette, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
    EXPECT_EQ(picture->indices, (std::vector<std::uint8_t>{2, 0, 1, 2}));
    EXPECT_EQ(picture->rgb, (std::vector<std::uint32_t>{0x0000FF, 0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST(PngReader, DamagedOrMissingFileIsNotReadAndSaysWhy) {
    const auto file = png_file(2, 1, PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6});
    ASSERT_FALSE(file.empty());
    // The first half of a valid file: a signature that matches but data that ends early.
    const std::vector<std::uint8_t> cut(file.begin(),
                                        file.begin() + static_cast<long>(file.size() / 2));
    // Bytes with another format's signature, which read_png must refuse before any decoding.
    const std::vector<std::uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    for (const auto& bytes : {cut, not_png}) {
        std::string error;
        EXPECT_FALSE(read_png(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    // A name with spaces in the temporary directory that is never created; the error must quote
    // the full path.
    const std::filesystem::path missing =
        std::filesystem::path(::testing::TempDir()) / "no such picture.png";
    std::string error;
    EXPECT_FALSE(read_png(missing, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace lapscheme::testing

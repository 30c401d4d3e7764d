// The one PNG reader of the tests, through libpng: the pixels as 0xRRGGBB, and how the file
// stores them, so that a test can check both what a picture shows and what a writer chose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "testing/rgb_picture.h"

namespace lapscheme::testing {

struct PngPicture : RgbPicture {
    // As the file stores its pixels: PNG_COLOR_TYPE_* and bits per sample (or index).
    int color_type = 0;
    int bit_depth = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB; empty in a file without one
    std::vector<std::uint8_t> indices;   // a palette picture's index of each pixel, else empty
};

// Transparent pixels are taken over white, as a viewer shows them. Empty when the file
// cannot be read; error, when given, then says why.
std::optional<PngPicture> read_png(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<PngPicture> read_png(std::span<const std::uint8_t> file,
                                   std::string* error = nullptr);

}  // namespace lapscheme::testing

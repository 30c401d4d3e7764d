// A PNG file of any kind read as plain 8-bit RGB, for comparing what other programs draw
// (a rasterised SVG or PDF) with the screen.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lapscheme::testing {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // red, green, blue for each pixel, row by row

    std::uint32_t at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x));
        return (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    }
};

namespace picture_detail {

// Transparent pixels are taken over white, as a viewer shows them.
inline bool finish_read(png_image& image, RgbPicture& picture, std::string& error) {
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.bytes.resize(PNG_IMAGE_SIZE(image));
    png_color white{255, 255, 255};
    if (png_image_finish_read(&image, &white, picture.bytes.data(), 0, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace picture_detail

inline bool read_rgb_png(const std::string& path, RgbPicture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = image.message;
        return false;
    }
    return picture_detail::finish_read(image, picture, error);
}

inline bool read_rgb_png(const std::vector<std::uint8_t>& file, RgbPicture& picture,
                         std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        error = image.message;
        return false;
    }
    return picture_detail::finish_read(image, picture, error);
}

}  // namespace lapscheme::testing

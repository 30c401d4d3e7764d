// The screen's PNG holds 4 bits a pixel: two pixels a byte, the left one in the high half,
// each its color index into a 16-entry palette. A picture with soft edges (the desktop icon)
// is stored as 8-bit red, green, blue and alpha instead.
#include "export/png_writer.h"

#include <png.h>

#include <cstdio>
#include <string>

#include "export/output_file.h"

namespace lapscheme::render {

namespace {

// Palette images use 4-bit indexes, which allow at most 16 palette entries. RGBA images use 8 bits
// for each channel.
constexpr int bits_per_index = 4;
constexpr int bits_per_sample = 8;

// Shared with the callbacks through libpng's error and io pointers: the vector that grows with the
// output, and a fixed buffer for the failure message.
struct PngSink {
    std::vector<std::uint8_t>* bytes;
    char error[256];
};

// Collects libpng's message instead of letting it print, then leaves through longjmp.
void png_failed(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->error, sizeof sink->error, "%s", message);
    // Jumps back to the setjmp in write_png_stream, which then reports failure.
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// Each chunk libpng produces is appended, so the whole file builds up in memory.
void png_append(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes->insert(sink->bytes->end(), data, data + length);
}

// There is nothing to flush, since the output is a vector in memory.
void png_flush(png_structp) {}

// Only plain data lives in this function's frame, so leaving it by longjmp is safe. Without a
// palette the rows hold red, green, blue and alpha.
bool write_png_stream(PngSink* sink, int width, int height, const png_color* palette,
                      png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, png_failed, png_warned);
    if (png == nullptr) {
        std::snprintf(sink->error, sizeof sink->error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(sink->error, sizeof sink->error, "out of memory");
        return false;
    }
    // setjmp returns 0 when first called. It returns nonzero only after png_failed jumps back, and
    // then both structures are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, png_append, png_flush);
    // Whether a palette is given picks the bit depth and color type together: 4-bit palette or
    // 8-bit RGBA.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 palette != nullptr ? bits_per_index : bits_per_sample,
                 palette != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette != nullptr) png_set_PLTE(png, info, palette, static_cast<int>(palette_rgb.size()));
    png_set_rows(png, info, rows);
    // The identity transform is used because the rows are already laid out as the file stores
    // them.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encode_png(const IndexedImage& image, std::vector<std::uint8_t>& bytes, std::string& error,
                const Inks& inks) {
    // Odd widths round up: 5 pixels take 3 bytes, and the low half of the last byte stays 0.
    const std::size_t row_bytes = (static_cast<std::size_t>(image.width) + 1) / 2;
    // The buffer starts as zeros, which the OR below relies on.
    std::vector<png_byte> packed(row_bytes * static_cast<std::size_t>(image.height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        png_bytep row = packed.data() + static_cast<std::size_t>(y) * row_bytes;
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < image.width; ++x) {
            // Even columns fill the high half of the byte: indexes 3 and 10 pack into 0x3A.
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = static_cast<png_byte>(row[x / 2] | ((image.at(x, y) & 0x0F) << shift));
        }
    }
    // Each ink holds red, green and blue in its bytes from high to low, shifted out here.
    std::vector<png_color> palette(inks.size());
    for (std::size_t i = 0; i < inks.size(); ++i) {
        palette[i].red = static_cast<png_byte>(inks[i] >> 16);
        palette[i].green = static_cast<png_byte>(inks[i] >> 8);
        palette[i].blue = static_cast<png_byte>(inks[i]);
    }
    // Cleared because png_append only appends.
    bytes.clear();
    PngSink sink{&bytes, ""};
    if (!write_png_stream(&sink, image.width, image.height, palette.data(), rows.data())) {
        error = sink.error;
        return false;
    }
    return true;
}

bool save_png(const IndexedImage& image, const std::string& path, std::string& error,
              const Inks& inks) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_png(image, bytes, why, inks);
        },
        error);
}

bool encode_rgba_png(const RgbaImage& image, std::vector<std::uint8_t>& bytes, std::string& error) {
    // Each pixel needs 4 bytes, so a 48 by 48 icon must hold 9216 bytes. A picture of zero or
    // negative size, or the wrong byte count, is refused before libpng sees it.
    const std::size_t row_bytes = 4 * static_cast<std::size_t>(image.width);
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != row_bytes * static_cast<std::size_t>(image.height)) {
        error = "the picture holds " + std::to_string(image.rgba.size()) +
                " bytes, not 4 for each of " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " pixels";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng only reads the rows it is given to write.
        rows[y] = const_cast<png_bytep>(image.rgba.data() + y * row_bytes);
    }
    bytes.clear();
    PngSink sink{&bytes, ""};
    // A null palette selects RGBA output.
    if (!write_png_stream(&sink, image.width, image.height, nullptr, rows.data())) {
        error = sink.error;
        return false;
    }
    return true;
}

bool save_rgba_png(const RgbaImage& image, const std::string& path, std::string& error) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            return encode_rgba_png(image, bytes, why);
        },
        error);
}

}  // namespace lapscheme::render

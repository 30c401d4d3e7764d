/*
 * Decodes a PNG held in memory or in a file in two passes over the same bytes. The first pass uses
 * libpng's simplified png_image API to get 0xRRGGBB pixels, with transparent pixels laid over
 * white. The second pass uses the low-level read API to get the stored color type, bit depth,
 * palette and palette indices. The path overload loads the whole file and hands it to the span
 * overload. A failure in either pass gives an empty optional and, when error is given, a message
 * saying why.
 */
#include "testing/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace lapscheme::testing {
namespace {

// The read cursor that read_from_memory advances through the file's bytes; at never passes size.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // The check is written as size - at, so it cannot overflow; png_error then leaves through
    // quiet_error to the setjmp in read_stored_form.
    if (length > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

// An error handler must not return to libpng, so this one jumps straight back to the setjmp
// without printing; warnings are dropped.
void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet_warning(png_structp, png_const_charp) {}

// The stored form: header, palette and, for a palette picture, its indices. Only plain data
// in this frame, since libpng leaves it by longjmp on a damaged file.
bool read_stored_form(std::span<const std::uint8_t> file, PngPicture* out) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    Source source{file.data(), file.size(), 0};
    // setjmp returns nonzero when a later libpng call jumps back on error; that path frees png and
    // info just as the normal path does.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, read_from_memory);
    // Packing spreads indices of fewer than 8 bits to one byte each, leaving their values.
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    out->color_type = png_get_color_type(png, info);
    out->bit_depth = png_get_bit_depth(png, info);
    png_colorp colors = nullptr;
    int color_count = 0;
    // A file without a PLTE chunk leaves palette empty. A truecolor file that carries a suggested
    // palette has it copied as well.
    if (png_get_PLTE(png, info, &colors, &color_count) != 0) {
        for (int i = 0; i < color_count; ++i) {
            out->palette.push_back((std::uint32_t{colors[i].red} << 16) |
                                   (std::uint32_t{colors[i].green} << 8) | colors[i].blue);
        }
    }
    if (out->color_type == PNG_COLOR_TYPE_PALETTE) {
        const png_uint_32 width = png_get_image_width(png, info);
        png_bytepp rows = png_get_rows(png, info);
        for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y) {
            // After packing, each row holds width bytes of one index each, so indices ends up with
            // width * height entries in row order.
            out->indices.insert(out->indices.end(), rows[y], rows[y] + width);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::optional<PngPicture> read_png(std::span<const std::uint8_t> file, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<PngPicture> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        return fail(image.message);
    }
    // Asking for RGB without alpha makes libpng lay transparent pixels over the background that
    // finish_read is given, here white.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};
    // A row stride of 0 asks for the minimal stride, so rows lie back to back and bytes holds
    // width * height * 3 values.
    if (png_image_finish_read(&image, &white, bytes.data(), 0, nullptr) == 0) {
        const std::string why = image.message;
        png_image_free(&image);
        return fail(why);
    }
    PngPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
        picture.rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) |
                         (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    }
    // The pixels already decoded are dropped if the stored form cannot be read, so a picture is
    // returned only when both passes succeed.
    if (!read_stored_form(file, &picture)) return fail("libpng cannot read the stored form");
    return picture;
}

std::optional<PngPicture> read_png(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot open " + path.string();
        return std::nullopt;
    }
    // The whole file is read into memory; an empty or truncated file is left for the span overload
    // to reject.
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    return read_png(std::span<const std::uint8_t>(file), error);
}

}  // namespace lapscheme::testing

// The PNG holds 4 bits a pixel: two pixels a byte, the left one in the high half, each
// its color index into a 16-entry palette.
#include "tools/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lapscheme::render {

namespace {

// Four bits a pixel allow color indices 0 to 15, which is why every index is masked to its low
// four bits when packed.
constexpr int bits_per_pixel = 4;
// The packing loop reads pixels in pairs, so screen_width is taken to be even; a width of 640
// gives 320 bytes a row.
constexpr int row_bytes = screen_width / 2;

// Collects libpng's message instead of letting it print, then leaves through longjmp.
void png_failed(png_structp png, png_const_charp message) {
    // The error pointer is the buffer given to png_create_write_struct; the 256 here matches the
    // size of png_error in save_screen_png.
    auto* error = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(error, 256, "%s", message);
    // Jumps back to the setjmp in write_png_stream, which then sees a nonzero return.
    png_longjmp(png, 1);
}

// Warnings are dropped, so libpng prints nothing on its own.
void png_warned(png_structp, png_const_charp) {}

// Only plain data lives in this function's frame, so leaving it by longjmp is safe.
bool write_png_stream(std::FILE* file, const png_color* palette, png_bytep* rows, char* error) {
    // The caller's buffer is registered as the error pointer, so that png_failed can fill it with
    // libpng's message.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, png_failed, png_warned);
    if (png == nullptr) {
        std::snprintf(error, 256, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        // Only the write struct exists yet, so only it is freed.
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(error, 256, "out of memory");
        return false;
    }
    // setjmp returns 0 when first called and nonzero when png_failed jumps back; both structs are
    // then freed, and error already holds the message.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // libpng writes into the caller's FILE; closing it stays with save_screen_png.
    png_init_io(png, file);
    png_set_IHDR(png, info, screen_width, screen_height, bits_per_pixel, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette array passed in is built with palette_rgb.size() entries, so this count matches
    // it.
    png_set_PLTE(png, info, palette, static_cast<int>(palette_rgb.size()));
    png_set_rows(png, info, rows);
    // No transform is asked for because the rows already hold packed 4-bit indices.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A new file next to path, opened for writing; its name is returned in temp_path.
std::FILE* create_temporary(const std::string& path, std::string& temp_path) {
    // At most 100 names are tried; for path "out.png", process 4242 and attempt 0 the name is
    // "out.png.tmp-4242-0", and O_EXCL makes open fail with EEXIST when that name is taken, so the
    // next attempt is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_path = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* file = ::fdopen(fd, "wb");
            if (file == nullptr) {
                // errno is saved because close and remove may change it, and the caller reports
                // strerror(errno).
                const int saved = errno;
                ::close(fd);
                std::remove(temp_path.c_str());
                errno = saved;
            }
            // On fdopen failure this is nullptr, with fdopen's errno restored.
            return file;
        }
        // Any failure other than a taken name ends the search, leaving open's errno for the
        // caller.
        if (errno != EEXIST) return nullptr;
    }
    // After 100 taken names, errno is still EEXIST from the last attempt.
    return nullptr;
}

}  // namespace

bool save_screen_png(const Surface& surface, const std::string& path, std::string& error) {
    // All rows lie in one buffer, and rows holds a pointer to the start of each, as png_set_rows
    // needs.
    std::vector<png_byte> packed(static_cast<std::size_t>(row_bytes) * screen_height);
    std::vector<png_bytep> rows(screen_height);
    for (int y = 0; y < screen_height; ++y) {
        png_bytep row = packed.data() + static_cast<std::size_t>(y) * row_bytes;
        rows[y] = row;
        for (int x = 0; x < screen_width; x += 2) {
            const std::size_t at = static_cast<std::size_t>(y) * screen_width + x;
            // The left pixel goes in the high half: indices 3 and 12 give the byte 0x3C.
            row[x / 2] =
                static_cast<png_byte>(((surface[at] & 0x0F) << 4) | (surface[at + 1] & 0x0F));
        }
    }
    std::vector<png_color> palette(palette_rgb.size());
    for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
        // Splits 0xRRGGBB by shifting, and the casts keep the low 8 bits: 0x55FFAA gives 0x55,
        // 0xFF and 0xAA.
        palette[i].red = static_cast<png_byte>(palette_rgb[i] >> 16);
        palette[i].green = static_cast<png_byte>(palette_rgb[i] >> 8);
        palette[i].blue = static_cast<png_byte>(palette_rgb[i]);
    }

    std::string temp_path;
    // The temporary lies in the target's directory, so the rename below stays on one filesystem.
    std::FILE* file = create_temporary(path, temp_path);
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Stays empty unless png_failed writes libpng's message into it.
    char png_error[256] = "";
    const bool written = write_png_stream(file, palette.data(), rows.data(), png_error);
    int write_errno = 0;
    // The data is flushed and then synced to disk before the rename, and the sync is skipped once
    // an earlier step has failed.
    if (written && std::fflush(file) != 0) write_errno = errno;
    if (written && write_errno == 0 && ::fsync(::fileno(file)) != 0) write_errno = errno;
    // fclose runs in every case so the file is released, but its errno is used only when nothing
    // failed earlier.
    if (std::fclose(file) != 0 && write_errno == 0) write_errno = errno;
    if (!written || write_errno != 0) {
        error = "cannot write " + path + ": " +
                (written ? std::string(std::strerror(write_errno)) : std::string(png_error));
        // The partial temporary is removed so that no file is left behind.
        std::remove(temp_path.c_str());
        return false;
    }
    // rename replaces any file already at path with the finished one.
    if (std::rename(temp_path.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp_path.c_str());
        return false;
    }
    return true;
}

}  // namespace lapscheme::render

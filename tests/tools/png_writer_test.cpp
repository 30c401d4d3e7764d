/*
 * Tests the PNG saving functions by writing pictures into a fresh temporary directory and reading
 * them back with libpng. read_png opens the file and read_png_raw decodes it into a ReadBack
 * holding the size, the format, the palette and one index byte per pixel. The tests compare that
 * result with the surface they saved, either directly or through the enlargement. The fixture
 * creates the directory in SetUp, removes it in TearDown, and lists its contents, so tests can
 * check that a save leaves no stray file behind whether it succeeds or fails.
 */
#include "tools/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lapscheme::render {
namespace {

namespace fs = std::filesystem;

// Decoded form of a saved PNG; ok stays false unless read_png_raw reached the end without a libpng
// error.
struct ReadBack {
    bool ok = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int color_type = 0;
    // Each entry packs one palette color as 8-bit red, green and blue, for example red 0x12, green
    // 0x34, blue 0x56 gives 0x123456, so it compares directly with palette_rgb.
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    // Row after row, top to bottom, width entries per row, so pixel (x, y) sits at y * width + x
    // just as in the saved surface.
    std::vector<std::uint8_t> indices;   // one byte a pixel
};

// Only plain data in this frame, since libpng leaves it by longjmp on a damaged file.
bool read_png_raw(std::FILE* file, ReadBack* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any decode error; the structs are freed and false is returned, and
    // whatever out already holds is left in place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    // Packing spreads 4-bit indices to one byte each, leaving their values alone.
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    int interlace = 0;
    png_get_IHDR(png, info, &out->width, &out->height, &out->bit_depth, &out->color_type,
                 &interlace, nullptr, nullptr);
    png_colorp colors = nullptr;
    int color_count = 0;
    // Only a palette image has a PLTE chunk; for any other color type the palette stays empty and
    // the palette comparison in the test fails.
    if (png_get_PLTE(png, info, &colors, &color_count) != 0) {
        for (int i = 0; i < color_count; ++i) {
            out->palette.push_back((std::uint32_t{colors[i].red} << 16) |
                                   (std::uint32_t{colors[i].green} << 8) | colors[i].blue);
        }
    }
    // Each row holds width bytes here because packing has already spread every index to its own
    // byte, so copying width bytes per row gives exactly one entry per pixel.
    png_bytepp rows = png_get_rows(png, info);
    for (png_uint_32 y = 0; y < out->height; ++y) {
        out->indices.insert(out->indices.end(), rows[y], rows[y] + out->width);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Returns a ReadBack with ok false when the file cannot be opened; the file is closed after both a
// good and a failed decode.
ReadBack read_png(const fs::path& path) {
    ReadBack back;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return back;
    back.ok = read_png_raw(file, &back);
    std::fclose(file);
    return back;
}

// Every color at every position parity, so a swapped half-byte or a lost bit shows.
Pixels pattern_surface() {
    // Worked values: (0,0) gives 0, (1,0) gives 7, (1,1) gives 10, (16,0) gives (112 + 1) % 16 =
    // 1; horizontal neighbours differ by 7 within a 16-pixel run, so two indices packed into one
    // byte never match each other.
    Pixels surface{};
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            surface[static_cast<std::size_t>(y * screen_width + x)] =
                static_cast<std::uint8_t>((x * 7 + y * 3 + x / 16) % 16);
        }
    }
    return surface;
}

class PngWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the string must be a writable buffer
        // and keeps the created name afterwards.
        std::string name = (fs::path(::testing::TempDir()) / "png_writer_XXXXXX").string();
        // An ASSERT in SetUp stops the test before its body runs, so no test writes into a
        // directory that was never created.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    // Removes the directory and everything a test or a failed save left in it, so runs do not see
    // each other's files.
    void TearDown() override { fs::remove_all(dir_); }

    // Directory iteration order is unspecified; the tests only compare against an empty or
    // one-name list, where order cannot matter.
    std::vector<std::string> files_in_dir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(PngWriter, PictureKeepsEveryPixelsColorIndexAndTheProgramsPalette) {
    const Pixels surface = pattern_surface();
    const fs::path path = dir_ / "scheme.png";
    std::string error;
    ASSERT_TRUE(save_screen_png(surface, path.string(), error)) << error;

    const ReadBack back = read_png(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.width, 640u);
    EXPECT_EQ(back.height, 480u);
    EXPECT_EQ(back.color_type, PNG_COLOR_TYPE_PALETTE);
    // Either depth is accepted because the packing transform used on reading gives one byte per
    // index in both cases.
    EXPECT_TRUE(back.bit_depth == 4 || back.bit_depth == 8) << back.bit_depth;
    EXPECT_EQ(back.palette, std::vector<std::uint32_t>(palette_rgb.begin(), palette_rgb.end()));
    ASSERT_EQ(back.indices.size(), surface.size());
    std::size_t mismatches = 0;
    std::size_t first = 0;
    // Walks from the last index down to 0, so after the loop first holds the lowest mismatching
    // index, the one reported with its x and y.
    for (std::size_t i = surface.size(); i-- > 0;) {
        if (back.indices[i] != surface[i]) {
            ++mismatches;
            first = i;
        }
    }
    EXPECT_EQ(mismatches, 0u) << "first at x=" << first % 640 << " y=" << first / 640
                              << ": expected " << int{surface[first]} << ", got "
                              << int{back.indices[first]};
}

TEST_F(PngWriter, EnlargedPictureIsTheScreenWithEveryPixelAScaleByScaleBlock) {
    const Pixels surface = pattern_surface();
    const fs::path path = dir_ / "scheme_x3.png";
    constexpr int scale = 3;
    std::string error;
    // Every screen pixel must come back as a 3 by 3 block, so the file is 1920 by 1440.
    ASSERT_TRUE(save_png(enlarged(surface, scale), path.string(), error)) << error;

    const ReadBack back = read_png(path);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.width, 640u * scale);
    ASSERT_EQ(back.height, 480u * scale);
    std::size_t mismatches = 0;
    for (std::size_t y = 0; y < back.height; ++y) {
        for (std::size_t x = 0; x < back.width; ++x) {
            // The screen pixel for an enlarged pixel is found by integer division; for example
            // x=5, y=4 reads surface pixel (1, 1).
            const auto expected = surface[(y / scale) * screen_width + x / scale];
            // The post-increment compares the old count, so only the first difference is reported
            // while every difference is counted.
            if (back.indices[y * back.width + x] != expected && mismatches++ == 0) {
                ADD_FAILURE() << "first difference at x=" << x << " y=" << y << ": expected "
                              << int{expected} << ", got " << int{back.indices[y * back.width + x]};
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(PngWriter, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const fs::path path = dir_ / "scheme.png";
    // The older file holds text rather than a picture, so reading back a valid PNG shows it was
    // replaced, not appended to or kept.
    std::ofstream(path) << "an older file";
    Pixels surface{};
    // A nonzero index at pixel 0 tells the new picture apart from an all-zero one.
    surface[0] = 12;
    std::string error;
    ASSERT_TRUE(save_screen_png(surface, path.string(), error)) << error;

    const ReadBack back = read_png(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.indices.at(0), 12);
    // A single name in the directory means no temporary file from the save is left next to the
    // target.
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"scheme.png"});
}

TEST_F(PngWriter, MissingDirectoryFailsWithTheReasonAndWritesNothing) {
    const fs::path path = dir_ / "no such dir" / "scheme.png";
    std::string error;
    EXPECT_FALSE(save_screen_png(Pixels{}, path.string(), error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    // The reason text must be passed through from the failed open, besides the path.
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(files_in_dir().empty());
}

TEST_F(PngWriter, PathNamingADirectoryFailsAndLeavesNoTemporaryFileBehind) {
    // The picture is written in full before the rename fails, so this is the case that
    // shows whether the half-way file is cleaned up.
    const fs::path path = dir_ / "taken";
    fs::create_directory(path);
    std::string error;
    EXPECT_FALSE(save_screen_png(Pixels{}, path.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"taken"});
    // The failed rename must leave the existing directory as it was.
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace lapscheme::render

/*
 * Checks the PNG writer by writing pictures into a temporary folder and reading them back with the
 * test reader. The screen surface must come back as palette indices with the program's palette, an
 * enlarged surface as scale-by-scale blocks, and an RGBA image with its colors and alpha. Failing
 * saves must report the path and reason. After every save, successful or not, the fixture's folder
 * listing shows whether a temporary or partial file was left behind.
 */
#include "export/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "testing/png_reader.h"
#include "testing/screen_png.h"

namespace lapscheme::render {
namespace {

namespace fs = std::filesystem;

using testing::PngPicture;
using testing::save_screen_png;

// The file read back; a file that cannot be read fails the test.
PngPicture read_back(const fs::path& path) {
    std::string error;
    // read_png fills error on failure; the failure is recorded with EXPECT rather than ASSERT, so
    // an empty PngPicture is returned and each caller checks HasFailure() right after.
    std::optional<PngPicture> back = testing::read_png(path, &error);
    EXPECT_TRUE(back) << "cannot read " << path << ": " << error;
    return back.value_or(PngPicture{});
}

// Every color at every position parity, so a swapped half-byte or a lost bit shows.
Pixels pattern_surface() {
    Pixels surface{};
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // The index is (x*7 + y*3 + x/16) % 16: since 7 is odd, sixteen neighbouring columns
            // take all sixteen values, and the x/16 term shifts each 16-column block by one, e.g.
            // (0,0) gives 0, (1,0) gives 7, (16,0) gives 113 % 16 = 1.
            surface[static_cast<std::size_t>(y * screen_width + x)] =
                static_cast<std::uint8_t>((x * 7 + y * 3 + x / 16) % 16);
        }
    }
    return surface;
}

// Each test gets its own empty temporary folder, removed with its contents in TearDown.
class PngWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::path(::testing::TempDir()) / "png_writer_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Lists every entry name in the folder; the tests compare it only with an empty or one-name
    // list, so directory order does not matter.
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

    const PngPicture back = read_back(path);
    // Stops before reading the fields of an empty picture when read_back recorded a failure.
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_EQ(back.color_type, PNG_COLOR_TYPE_PALETTE);
    // Either packing holds the sixteen indices, so both 4-bit and 8-bit depths are accepted.
    EXPECT_TRUE(back.bit_depth == 4 || back.bit_depth == 8) << back.bit_depth;
    // The palette read back must equal palette_rgb entry for entry, in the same order, so an index
    // maps to the same color as on screen.
    EXPECT_EQ(back.palette, std::vector<std::uint32_t>(palette_rgb.begin(), palette_rgb.end()));
    ASSERT_EQ(back.indices.size(), surface.size());
    std::size_t mismatches = 0;
    std::size_t first = 0;
    // Walking backwards leaves first at the lowest mismatching index, reported once as x = i %
    // 640, y = i / 640 instead of one failure per pixel.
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
    // A scale of 3 makes the 640x480 screen 1920x1440.
    constexpr int scale = 3;
    std::string error;
    ASSERT_TRUE(save_png(enlarged(surface, scale), path.string(), error)) << error;

    const PngPicture back = read_back(path);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(back.width, 640 * scale);
    ASSERT_EQ(back.height, 480 * scale);
    std::size_t mismatches = 0;
    ASSERT_EQ(back.indices.size(), surface.size() * scale * scale);
    const auto width = static_cast<std::size_t>(back.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(back.height); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // Each output pixel maps back to the source pixel (x/scale, y/scale), e.g. output (5,
            // 7) comes from source (1, 2).
            const auto expected = surface[(y / scale) * screen_width + x / scale];
            // mismatches++ == 0 holds only on the first difference, so one message is added
            // however many pixels differ, and the total is checked after the loop.
            if (back.indices[y * width + x] != expected && mismatches++ == 0) {
                ADD_FAILURE() << "first difference at x=" << x << " y=" << y << ": expected "
                              << int{expected} << ", got " << int{back.indices[y * width + x]};
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(PngWriter, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const fs::path path = dir_ / "scheme.png";
    // A file that is not a PNG already sits at the path and must be replaced.
    std::ofstream(path) << "an older file";
    Pixels surface{};
    // Only pixel 0 is non-zero, so reading 12 back there shows the new picture replaced the old
    // file.
    surface[0] = 12;
    std::string error;
    ASSERT_TRUE(save_screen_png(surface, path.string(), error)) << error;

    const PngPicture back = read_back(path);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(back.indices.at(0), 12);
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"scheme.png"});
}

TEST_F(PngWriter, MissingDirectoryFailsWithTheReasonAndWritesNothing) {
    const fs::path path = dir_ / "no such dir" / "scheme.png";
    std::string error;
    EXPECT_FALSE(save_screen_png(Pixels{}, path.string(), error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    // The reason must contain the system's message for a missing folder along with the path.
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
    // Only the directory that blocked the rename may remain, and it must still be a directory.
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(PngWriter, RgbaPictureKeepsEveryPixelsColorAndTransparency) {
    // Opaque red, green, blue, black and a near-black, and a transparent black, which a
    // viewer shows as its background.
    const RgbaImage image{3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  //
                                 0,   0, 0, 255, 1, 2,   3, 255, 0, 0, 0,   0}};
    const fs::path path = dir_ / "icon.png";
    std::string error;
    ASSERT_TRUE(save_rgba_png(image, path.string(), error)) << error;

    const PngPicture back = read_back(path);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(back.color_type, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(back.bit_depth, 8);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    // The reader gives colors composited over white: the opaque pixels keep their exact colors,
    // down to the near-black 0x010203, while the transparent black reads as 0xFFFFFF.
    EXPECT_EQ(back.rgb, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x000000,
                                                    0x010203, 0xFFFFFF}))
        << "read over white";
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"icon.png"});
}

TEST_F(PngWriter, RgbaPictureWhoseBytesDoNotFitItsSizeIsRefusedAndWritesNothing) {
    // A 2-by-2 RGBA picture needs 16 bytes; 15 are given, so the save is refused and the error
    // must cite "15 bytes".
    const RgbaImage image{2, 2, std::vector<std::uint8_t>(15, 255)};
    const fs::path path = dir_ / "icon.png";
    std::string error;
    EXPECT_FALSE(save_rgba_png(image, path.string(), error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("15 bytes"), std::string::npos) << error;
    EXPECT_TRUE(files_in_dir().empty());
}

}  // namespace
}  // namespace lapscheme::render

// The desktop icons drawn again from the program's logo are the committed ones: the same
// pixels and transparency at every size, and the same SVG, so the icon maker cannot drift
// from the logo or rot unbuilt.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "testing/png_reader.h"

namespace lapscheme::testing {
namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class MakeIcon : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::path(::testing::TempDir()) / "make_icon_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
        const std::string command = std::string(LAPSCHEME_MAKE_ICON) + " '" + dir_.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path drawn(const std::string& relative) const { return dir_ / "hicolor" / relative; }
    static fs::path committed(const std::string& relative) {
        return fs::path(LAPSCHEME_SOURCE_DIR) / "data" / "icons" / "hicolor" / relative;
    }

    fs::path dir_;
};

TEST_F(MakeIcon, EverySizeIsTheCommittedPicture) {
    for (const char* size : {"48x48", "64x64", "128x128", "256x256"}) {
        const std::string relative = std::string(size) + "/apps/lapscheme.png";
        std::string error;
        const std::optional<PngPicture> expected = read_png(committed(relative), &error);
        ASSERT_TRUE(expected) << relative << ": " << error;
        const std::optional<PngPicture> got = read_png(drawn(relative), &error);
        ASSERT_TRUE(got) << relative << ": " << error;
        EXPECT_EQ(got->color_type, PNG_COLOR_TYPE_RGBA) << relative;
        EXPECT_EQ(got->bit_depth, 8) << relative;
        ASSERT_EQ(got->width, expected->width) << relative;
        ASSERT_EQ(got->height, expected->height) << relative;
        // Over white, a pixel of another color, or at the tile's soft edge of another
        // transparency, shows as another color.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < got->rgb.size(); ++i) {
            if (got->rgb[i] != expected->rgb[i]) ++differing;
        }
        EXPECT_EQ(differing, 0u) << relative;
    }
}

TEST_F(MakeIcon, ScalableIconIsTheCommittedSvg) {
    const std::string svg = text_of(drawn("scalable/apps/lapscheme.svg"));
    EXPECT_NE(svg.find("<svg "), std::string::npos);
    EXPECT_EQ(svg, text_of(committed("scalable/apps/lapscheme.svg")));
}

}  // namespace
}  // namespace lapscheme::testing

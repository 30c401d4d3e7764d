// The icons written into the hicolor theme's folders: a PNG at each size a desktop asks for
// and the SVG, and a folder that cannot be made named in the error.
#include "export/icon_theme.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "export/icon_svg.h"
#include "testing/png_reader.h"

namespace lapscheme::render {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh temporary folder and a 64-by-64 tile that is all background except
// one pixel; TearDown removes the folder with everything written into it.
class IconTheme : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::path(::testing::TempDir()) / "icon_theme_XXXXXX").string();
        // mkdtemp rewrites the XXXXXX inside the buffer and returns null on failure, so the name
        // must be a writable string, and the test stops if no folder could be made.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
        // One colored pixel gives the written pictures something other than the background.
        tile_.at(30, 30) = 14;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    IconGrid tile_{64, std::vector<int>(64 * 64, icon_background_color)};
};

TEST_F(IconTheme, EverySizeAndTheSvgAreWrittenInTheirFolders) {
    std::string error;
    ASSERT_TRUE(save_icon_theme(dir_, tile_, error)) << error;
    // Each size gets its own NxN folder, e.g. 48 gives hicolor/48x48/apps/lapscheme.png, and must
    // read back at that size as RGBA.
    for (const int size : {48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path path = dir_ / "hicolor" / name / "apps" / "lapscheme.png";
        const std::optional<testing::PngPicture> png = testing::read_png(path, &error);
        ASSERT_TRUE(png) << path << ": " << error;
        EXPECT_EQ(png->width, size) << name;
        EXPECT_EQ(png->height, size) << name;
        EXPECT_EQ(png->color_type, PNG_COLOR_TYPE_RGBA) << name;
    }
    std::ifstream svg_file(dir_ / "hicolor" / "scalable" / "apps" / "lapscheme.svg");
    std::stringstream svg;
    svg << svg_file.rdbuf();
    // The scalable file must equal icon_svg's output for the same tile, byte for byte.
    EXPECT_EQ(svg.str(), icon_svg(tile_));
}

TEST_F(IconTheme, AFolderThatCannotBeMadeIsNamed) {
    // A plain file where the hicolor folder belongs makes creating the theme's folders fail, and
    // the error must contain that path.
    std::ofstream(dir_ / "hicolor") << "a file where the theme's folder belongs";
    std::string error;
    EXPECT_FALSE(save_icon_theme(dir_, tile_, error));
    EXPECT_NE(error.find((dir_ / "hicolor").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace lapscheme::render

// A picture or table file is written whole or not at all: text goes out byte for byte, and
// a picture whose encoding fails leaves no file and an error that names the path and why.
#include "export/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lapscheme::render {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty temporary folder, so counting its entries shows every file a write
// left behind.
class OutputFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::path(::testing::TempDir()) / "output_file_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Reading in binary mode returns bytes such as the embedded zero byte exactly as written.
    static std::string contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(OutputFile, TextIsWrittenByteForByteOverAnOlderFile) {
    const fs::path path = dir_ / "factors.csv";
    // The older content is longer than the new text, so a write that did not truncate would leave
    // its tail after the new table.
    std::ofstream(path) << "an older, longer table that must not show through";
    // The embedded zero byte checks that the text is written by its length and not cut at the
    // first zero.
    const std::string text = std::string("order,factor\n1,0.96\n") + '\0' + "\n";
    std::string error;
    ASSERT_TRUE(write_file_whole(path.string(), text, error)) << error;
    EXPECT_EQ(contents(path), text);
    // Exactly one entry in the folder means no temporary file remains beside the result.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(OutputFile, AnEncodedPictureIsWrittenAsItsBytes) {
    const fs::path path = dir_ / "scheme.gif";
    std::string error;
    // save_encoded gives the callback a byte vector to fill, and a true result lets those bytes be
    // written to the path.
    ASSERT_TRUE(save_encoded(
        path.string(),
        [](std::vector<std::uint8_t>& bytes, std::string&) {
            bytes = {'G', 'I', 'F', 0, 255};
            return true;
        },
        error))
        << error;
    // The explicit length of 5 keeps the zero byte inside the expected string.
    EXPECT_EQ(contents(path), std::string("GIF\0\xFF", 5));
}

TEST_F(OutputFile, AFailedEncodingWritesNothingAndNamesThePathAndTheReason) {
    const fs::path path = dir_ / "scheme.pdf";
    std::string error;
    EXPECT_FALSE(save_encoded(
        path.string(),
        [](std::vector<std::uint8_t>& bytes, std::string& why) {
            // Bytes are filled in even though the encoding fails, to show that a failed encoding's
            // bytes never reach the disk.
            bytes = {1, 2, 3};
            why = "out of memory";
            return false;
        },
        error));
    // The error reads "cannot write <path>: <reason>", with the reason taken from the callback's
    // second argument.
    EXPECT_EQ(error, "cannot write " + path.string() + ": out of memory");
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace lapscheme::render

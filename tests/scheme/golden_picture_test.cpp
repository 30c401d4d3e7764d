// Whole schemes drawn headless, as lapscheme-render draws them, compared pixel for pixel with
// committed pictures that were checked by eye against the worked examples. A wrong belt color,
// a moved barb or another dash pattern changes pixels that the tests of single variables
// never look at. On a mismatch the test names the first differing pixels and writes the
// picture it got and a diff picture (differing pixels in magenta over a dimmed copy).
//
// A golden picture is what `lapscheme-render --slots S --poles P --out FILE` saves (with
// `--stop prompt` for the closing prompt); after a deliberate change of the drawing, render
// it again, look at it, and commit it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "export/indexed_image.h"
#include "export/png_writer.h"
#include "screen/services/screen_services.h"
#include "testing/png_reader.h"
#include "testing/screen_png.h"
#include "tools/render/render_options.h"
#include "tools/render/render_run.h"

namespace lapscheme::testing {
namespace {

using render::RenderOptions;
using render::RenderOutcome;
using render::StopAt;

struct GoldenCase {
    const char* name;
    const char* slots;
    const char* poles;
    StopAt stop;
    const char* picture;  // relative to the source tree
};

const GoldenCase golden_cases[] = {
    // The worked example; the README shows the same picture.
    {"Slots36Poles4", "36", "4", StopAt::drawn, "docs/scheme-36-4.png"},
    {"Slots24Poles4", "24", "4", StopAt::drawn, "tests/golden/scheme-24-4.png"},
    {"Slots12Poles2", "12", "2", StopAt::drawn, "tests/golden/scheme-12-2.png"},
    {"Slots18Poles2", "18", "2", StopAt::drawn, "tests/golden/scheme-18-2.png"},
    // An odd pole count: U2 and V1 beside primed entries.
    {"Slots27Poles3", "27", "3", StopAt::drawn, "tests/golden/scheme-27-3.png"},
    {"Slots54Poles6", "54", "6", StopAt::drawn, "tests/golden/scheme-54-6.png"},
    // One slot per pole per phase: arrows that rise to the right.
    {"Slots12Poles4", "12", "4", StopAt::drawn, "tests/golden/scheme-12-4.png"},
    // A fractional coil pitch, 7.5: offsets 0, seven rows per pole column.
    {"FractionalSlots30Poles4", "30", "4", StopAt::drawn, "tests/golden/scheme-30-4.png"},
    // Pole pitches that are no whole number in single precision: the first coil group runs
    // along its slot rows and ends in its tip, one coil for 25/7 and 30/9, two for 50/7.
    {"OddSlots25Poles7", "25", "7", StopAt::drawn, "tests/golden/scheme-25-7.png"},
    {"OddSlots30Poles9", "30", "9", StopAt::drawn, "tests/golden/scheme-30-9.png"},
    {"OddSlots50Poles7", "50", "7", StopAt::drawn, "tests/golden/scheme-50-7.png"},
    // Failing pairs answered Yes at every report: columns past 80, and walks past the point
    // arrays, whose failed steps draw nothing toward the top-left corner.
    {"FailingSlots135Poles15", "135", "15", StopAt::drawn, "tests/golden/scheme-135-15.png"},
    {"FailingSlots60Poles100", "60", "100", StopAt::drawn, "tests/golden/scheme-60-100.png"},
    {"ClosingPrompt36Slots4Poles", "36", "4", StopAt::prompt, "tests/golden/prompt-36-4.png"},
};

std::filesystem::path source_path(const char* relative) {
    return std::filesystem::path(LAPSCHEME_SOURCE_DIR) / relative;
}

std::string rgb_text(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

RenderOutcome render_case(const GoldenCase& golden) {
    RenderOptions options;
    options.slots = golden.slots;
    options.poles = golden.poles;
    options.stop = golden.stop;
    options.out_path = "unused.png";
    return render::run_render(options);
}

// Dimmed golden picture with every differing pixel in magenta, and the picture the run drew.
void write_mismatch_pictures(const std::string& name, const Pixels& actual,
                             const std::vector<bool>& differs) {
    const std::filesystem::path dir = LAPSCHEME_GOLDEN_DIFF_DIR;
    std::filesystem::create_directories(dir);
    Pixels diff{};
    for (std::size_t i = 0; i < diff.size(); ++i) {
        constexpr std::uint8_t dark_grey = 8;
        constexpr std::uint8_t magenta = 13;
        diff[i] = differs[i] ? magenta : (actual[i] != 0 ? dark_grey : 0);
    }
    std::string error;
    save_screen_png(actual, (dir / (name + "-actual.png")).string(), error);
    save_screen_png(diff, (dir / (name + "-diff.png")).string(), error);
}

class GoldenPicture : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPicture, RenderedSchemeMatchesItPixelForPixel) {
    const GoldenCase& golden = GetParam();
    const RenderOutcome outcome = render_case(golden);
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;

    std::string read_error;
    const std::optional<PngPicture> expected = read_png(source_path(golden.picture), &read_error);
    ASSERT_TRUE(expected) << "cannot read " << source_path(golden.picture) << ": " << read_error;
    ASSERT_EQ(expected->width, screen_width);
    ASSERT_EQ(expected->height, screen_height);

    std::vector<bool> differs(outcome.surface.size(), false);
    std::string first_differences;
    int differing = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * screen_width + x;
            const std::uint32_t got = palette_rgb[outcome.surface[i] & 15];
            if (got == expected->rgb[i]) continue;
            differs[i] = true;
            if (++differing <= 8) {
                first_differences += " (" + std::to_string(x) + "," + std::to_string(y) +
                                     ") wanted " + rgb_text(expected->rgb[i]) + " got " +
                                     rgb_text(got) + ";";
            }
        }
    }
    if (differing != 0) write_mismatch_pictures(golden.name, outcome.surface, differs);
    EXPECT_EQ(differing, 0) << differing << " pixels differ from " << golden.picture
                            << "; first:" << first_differences << " pictures in "
                            << LAPSCHEME_GOLDEN_DIFF_DIR;
}

std::string case_name(const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Schemes, GoldenPicture, ::testing::ValuesIn(golden_cases), case_name);

// The README's picture is the render's PNG byte for byte, so the file that users see is the
// one lapscheme-render writes today.
TEST(GoldenPicture, DocumentedPictureIsTheRendersPngByteForByte) {
    const RenderOutcome outcome = render_case(golden_cases[0]);
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;
    std::vector<std::uint8_t> encoded;
    std::string error;
    ASSERT_TRUE(render::encode_png(render::enlarged(outcome.surface, 1), encoded, error)) << error;
    std::ifstream file(source_path("docs/scheme-36-4.png"), std::ios::binary);
    ASSERT_TRUE(file) << "cannot read docs/scheme-36-4.png";
    const std::vector<std::uint8_t> documented((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
    EXPECT_TRUE(encoded == documented)
        << "docs/scheme-36-4.png (" << documented.size() << " bytes) is not what the render "
        << "writes (" << encoded.size() << " bytes); render it again with lapscheme-render";
}

}  // namespace
}  // namespace lapscheme::testing

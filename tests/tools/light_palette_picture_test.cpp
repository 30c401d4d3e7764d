// --palette light for the pictures of the golden pairs: the same color indexes as the
// screen, shown in the light palette's inks on white paper, with the phase colors there
// apart by the light palette's measure.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/png_writer.h"
#include "scheme/phase_colors.h"
#include "screen/surface/light_palette.h"
#include "testing/color_difference.h"
#include "testing/png_reader.h"
#include "tools/render/render_run.h"

namespace lapscheme::render {
namespace {

struct GoldenPair {
    const char* slots;
    const char* poles;
};

void PrintTo(const GoldenPair& pair, std::ostream* out) { *out << pair.slots << "/" << pair.poles; }

class LightPalettePicture : public ::testing::TestWithParam<GoldenPair> {};

TEST_P(LightPalettePicture, IsTheScreenInInksOnWhitePaper) {
    RenderOptions options;
    options.slots = GetParam().slots;
    options.poles = GetParam().poles;
    options.palette = PaletteChoice::light;
    const RenderOutcome outcome = run_render(options);
    ASSERT_TRUE(outcome.picture_ready) << outcome.problem;

    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(encode_png(enlarged(outcome.surface, 1), file, error, palette_of(options.palette)))
        << error;
    const std::optional<testing::PngPicture> read = testing::read_png(file, &error);
    ASSERT_TRUE(read) << error;
    const testing::PngPicture& picture = *read;
    ASSERT_EQ(picture.width, screen_width);
    ASSERT_EQ(picture.height, screen_height);

    std::map<std::uint32_t, int> counts;
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const int index = outcome.surface[static_cast<std::size_t>(y * screen_width + x)];
            const std::uint32_t shown = picture.at(x, y);
            ++counts[shown];
            if (shown != light_palette_rgb[static_cast<std::size_t>(index)] && ++wrong <= 4) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") of color " << index << " shows #"
                              << std::hex << shown;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // White paper: the background is white, and most of the picture is background.
    EXPECT_EQ(picture.at(0, screen_height - 1), 0xFFFFFFu);
    EXPECT_GT(counts[0xFFFFFF], screen_width * screen_height / 2);

    // The phases the picture shows keep apart as the light palette promises.
    std::vector<std::uint32_t> phase_inks;
    for (int phase : {phase_u_color, phase_w_color, phase_v_color}) {
        const std::uint32_t ink = light_palette_rgb[static_cast<std::size_t>(phase)];
        if (counts.count(ink) != 0) phase_inks.push_back(ink);
    }
    EXPECT_EQ(phase_inks.size(), 3u) << "each phase is drawn";
    for (std::size_t i = 0; i < phase_inks.size(); ++i) {
        for (std::size_t j = i + 1; j < phase_inks.size(); ++j) {
            EXPECT_GE(testing::ciede2000(phase_inks[i], phase_inks[j]), 30);
            EXPECT_GE(testing::grey_lightness_gap(phase_inks[i], phase_inks[j]), 20);
        }
    }
}

// The pairs of the golden pictures.
INSTANTIATE_TEST_SUITE_P(GoldenPairs, LightPalettePicture,
                         ::testing::Values(GoldenPair{"36", "4"}, GoldenPair{"24", "4"},
                                           GoldenPair{"12", "2"}, GoldenPair{"18", "2"},
                                           GoldenPair{"27", "3"}, GoldenPair{"54", "6"},
                                           GoldenPair{"12", "4"}, GoldenPair{"30", "4"},
                                           GoldenPair{"135", "15"}, GoldenPair{"60", "100"}));

}  // namespace
}  // namespace lapscheme::render

// The light palette of the exported pictures: the measure it is chosen by (CIEDE2000, the
// grey lightness gap, the contrast on paper), checked against published values, and the
// palette itself checked by that measure.
#include "screen/surface/light_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <utility>

#include "scheme/phase_colors.h"
#include "testing/color_difference.h"

namespace lapscheme {
namespace {

using testing::ciede2000;
using testing::contrast_ratio;
using testing::grey_lightness_gap;
using testing::Lab;
using testing::lab_of;

struct DifferenceCase {
    Lab first;
    Lab second;
    double expected;
};

// Pairs from the test data that Sharma, Wu and Dalal published with CIEDE2000 (2005),
// among them the ones that catch a wrong hue mean or a hue difference taken the long way round.
TEST(ColorDifference, Ciede2000MatchesThePublishedTestData) {
    const std::array<DifferenceCase, 16> cases = {{
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    }};
    for (const DifferenceCase& c : cases) {
        EXPECT_NEAR(ciede2000(c.first, c.second), c.expected, 0.00005)
            << "L*a*b* (" << c.first.l << ", " << c.first.a << ", " << c.first.b << ") against ("
            << c.second.l << ", " << c.second.a << ", " << c.second.b << ")";
        EXPECT_NEAR(ciede2000(c.second, c.first), c.expected, 0.00005) << "the same, swapped";
    }
}

TEST(ColorDifference, SrgbColorsHaveTheirKnownLabValues) {
    const auto expect_lab = [](std::uint32_t rgb, Lab expected) {
        const Lab got = lab_of(rgb);
        EXPECT_NEAR(got.l, expected.l, 0.01) << std::hex << rgb;
        EXPECT_NEAR(got.a, expected.a, 0.01) << std::hex << rgb;
        EXPECT_NEAR(got.b, expected.b, 0.01) << std::hex << rgb;
    };
    expect_lab(0xFFFFFF, {100, 0, 0});
    expect_lab(0x000000, {0, 0, 0});
    expect_lab(0xFF0000, {53.24, 80.09, 67.20});
    expect_lab(0x0000FF, {32.30, 79.19, -107.86});
    expect_lab(0x808080, {53.59, 0, 0});
}

TEST(ColorDifference, ContrastRatioRunsFromOneToTwentyOne) {
    EXPECT_NEAR(contrast_ratio(0x000000, 0xFFFFFF), 21.0, 1e-5);
    EXPECT_NEAR(contrast_ratio(0x777777, 0x777777), 1.0, 1e-9);
    // Mid grey #767676 is the lightest grey that reaches 4.5 on white.
    EXPECT_GT(contrast_ratio(0x767676, 0xFFFFFF), 4.5);
    EXPECT_LT(contrast_ratio(0x777777, 0xFFFFFF), 4.5);
}

// The phase and belt colors: U in belt 1 (15), W in belt 2 (9), V in belt 3 (12).
constexpr std::array<std::pair<int, const char*>, 3> phase_inks = {{
    {phase_u_color, "U"},
    {phase_w_color, "W"},
    {phase_v_color, "V"},
}};

// The measure the light palette is chosen by: every pair of phase colors at least this far
// apart in color and in a grey print, and every one of them readable on the paper.
constexpr double least_phase_difference = 30;  // CIEDE2000
constexpr double least_grey_gap = 20;          // L*
constexpr double least_contrast_on_paper = 4.5;

TEST(LightPalette, PhaseColorsStayApartInColorAndInGrey) {
    const auto& inks = palette_of(PaletteChoice::light);
    for (std::size_t i = 0; i < phase_inks.size(); ++i) {
        for (std::size_t j = i + 1; j < phase_inks.size(); ++j) {
            const std::uint32_t first = inks[static_cast<std::size_t>(phase_inks[i].first)];
            const std::uint32_t second = inks[static_cast<std::size_t>(phase_inks[j].first)];
            const double difference = ciede2000(first, second);
            const double gap = grey_lightness_gap(first, second);
            std::cout << "phases " << phase_inks[i].second << " and " << phase_inks[j].second
                      << ": CIEDE2000 " << std::fixed << std::setprecision(1) << difference
                      << ", grey L* gap " << gap << '\n';
            EXPECT_GE(difference, least_phase_difference)
                << phase_inks[i].second << " and " << phase_inks[j].second;
            EXPECT_GE(gap, least_grey_gap)
                << phase_inks[i].second << " and " << phase_inks[j].second;
        }
    }
}

TEST(LightPalette, EveryInkButThePaperReadsOnIt) {
    const auto& inks = palette_of(PaletteChoice::light);
    EXPECT_EQ(inks[0], 0xFFFFFFu) << "the screen's black background is white paper";
    for (std::size_t index = 1; index < inks.size(); ++index) {
        // Dark grey (8) is the one faint ink, as it is faint on the screen.
        const double least = index == 8 ? 2.0 : least_contrast_on_paper;
        EXPECT_GE(contrast_ratio(inks[index], inks[0]), least) << "color " << index;
    }
    for (const auto& [color, name] : phase_inks) {
        const std::uint32_t ink = inks[static_cast<std::size_t>(color)];
        std::cout << "phase " << name << ": ink #" << std::hex << std::setw(6) << std::setfill('0')
                  << ink << std::dec << std::setfill(' ') << ", contrast " << std::fixed
                  << std::setprecision(2) << contrast_ratio(ink, inks[0]) << " on paper\n";
    }
}

TEST(LightPalette, EveryColorKeepsAnInkOfItsOwn) {
    const auto& inks = palette_of(PaletteChoice::light);
    for (std::size_t i = 0; i < inks.size(); ++i) {
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            EXPECT_GE(ciede2000(inks[i], inks[j]), 8.0) << "colors " << i << " and " << j;
        }
    }
}

TEST(LightPalette, ScreenChoiceKeepsTheScreenColors) {
    EXPECT_EQ(&palette_of(PaletteChoice::screen), &palette_rgb);
}

}  // namespace
}  // namespace lapscheme

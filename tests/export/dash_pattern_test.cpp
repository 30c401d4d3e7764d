// A dashed line's 16-bit mask as on and off lengths: started at the first on run whose step
// before is off, with the first pixel's place in them as the offset, so a dash that wraps
// from bit 0 round to bit 15 stays one dash.
#include "export/dash_pattern.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lapscheme::render {
namespace {

struct MaskCase {
    std::uint16_t mask;
    std::vector<double> runs;
    double offset;
};

TEST(DashPattern, MasksBecomeRunsAndTheFirstPixelsPlaceInThem) {
    const std::vector<MaskCase> cases = {
        {0x8000, {1, 15}, 0},  // the first pixel alone
        {0x0001, {1, 15}, 1},  // the last pixel alone: the line starts in the gap before it
        {0xAAAA, std::vector<double>(16, 1), 0},
        {0x5555, std::vector<double>(16, 1), 15},  // starts on the off pixel before a dot
        {0xF00F, {8, 8}, 4},                       // one dash of 8 across the wrap
        {0xE4E4, {3, 2, 1, 2, 3, 2, 1, 2}, 0},     // dash, dot, dash, dot
        {0xFFFE, {15, 1}, 0},
        {0x7FFF, {15, 1}, 15},
    };
    for (const MaskCase& c : cases) {
        const DashPattern pattern = dash_pattern(c.mask);
        EXPECT_EQ(pattern.runs, c.runs) << std::hex << c.mask;
        EXPECT_DOUBLE_EQ(pattern.offset, c.offset) << std::hex << c.mask;
    }
}

// Walking the runs from the offset, one step a pixel, lights the mask's bits again.
TEST(DashPattern, RunsFromTheOffsetLightTheMasksPixelsAgain) {
    for (unsigned mask = 1; mask < 0xFFFF; ++mask) {
        const DashPattern pattern = dash_pattern(static_cast<std::uint16_t>(mask));
        std::vector<bool> lit_by_runs;
        bool on = true;
        for (const double run : pattern.runs) {
            lit_by_runs.insert(lit_by_runs.end(), static_cast<std::size_t>(run), on);
            on = !on;
        }
        ASSERT_EQ(lit_by_runs.size(), 16u) << std::hex << mask;
        ASSERT_EQ(pattern.runs.size() % 2, 0u) << std::hex << mask << ": on and off in pairs";
        for (int step = 0; step < 16; ++step) {
            const bool lit = ((mask >> (15 - step)) & 1u) != 0;
            const auto place = static_cast<std::size_t>(step + pattern.offset) % 16;
            ASSERT_EQ(lit_by_runs[place], lit) << std::hex << mask << std::dec << " step " << step;
        }
    }
}

TEST(DashPattern, ASolidOrEmptyMaskHasNoRuns) {
    EXPECT_EQ(dash_pattern(0xFFFF), DashPattern{});
    EXPECT_EQ(dash_pattern(0x0000), DashPattern{});
}

}  // namespace
}  // namespace lapscheme::render

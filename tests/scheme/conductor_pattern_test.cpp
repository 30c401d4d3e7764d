/*
 * Checks the conductor symbols drawn for each pole column and belt. pattern_of runs only the entry
 * of slots and poles and then the pattern stage, leaving the screen otherwise empty. symbol_faults
 * inspects one symbol's pixels and names what is wrong. The tests cover the belt colors, the cross
 * and dot alternation, the rows per slot count, the cursor left behind, one paced step per symbol,
 * and a belt whose row is 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scheme/scheme_run.h"

namespace lapscheme::testing {
namespace {

// The entries and the conductor symbols only, on an otherwise empty screen.
std::unique_ptr<SchemeRun> pattern_of(const std::string& slots, const std::string& poles) {
    auto run = std::make_unique<SchemeRun>();
    run->run_part(slots + "\r" + poles + "\r", [](WindingScheme& scheme) {
        scheme.enter_parameters();
        scheme.step_delay = 1;
        scheme.draw_conductor_pattern();
    });
    return run;
}

// What stands at a symbol's centre: the outer circle and a cross or a dot, each complete
// in the color, and nothing of the other mark.
std::string symbol_faults(const ScreenServices& screen, int x, int y, int color, bool cross) {
    // Each fault found adds its own text, so an empty result means the symbol is complete and
    // unmixed.
    std::string faults = pixels_not_in_color(screen, circle_pixels(x, y, 5), color);
    const auto cross_lines = line_pixels(x - 2, y - 2, x + 2, y + 2);
    auto other_diagonal = line_pixels(x - 2, y + 2, x + 2, y - 2);
    const auto dot = circle_pixels(x, y, 1);
    if (cross) {
        faults += pixels_not_in_color(screen, cross_lines, color);
        faults += pixels_not_in_color(screen, other_diagonal, color);
        faults += pixels_in_color(screen, {{x - 1, y}, {x + 1, y}}, color) != 0 ? "dot " : "";
    } else {
        faults += pixels_not_in_color(screen, dot, color);
        faults += screen.surface().pixel(x, y) != 0 ? "centre set " : "";
        faults +=
            pixels_in_color(screen, {{x - 2, y - 2}, {x + 2, y + 2}}, color) != 0 ? "cross " : "";
    }
    return faults;
}

TEST(ConductorPattern, SymbolsOf36SlotsAlternateCrossAndDotInBeltColors) {
    const auto run = pattern_of("36", "4");
    // The belt rows 5, 13 and 21 put the symbol centres at 16 * row - 7, which gives 73, 201 and
    // 329.
    const int centre_y[] = {73, 201, 329};
    const int colors[] = {15, 9, 12};
    std::string wrong;
    for (int pole_col = 1; pole_col <= 5; ++pole_col) {
        const int x = 82 + 120 * (pole_col - 1);
        for (int belt = 1; belt <= 3; ++belt) {
            // Crosses and dots alternate down each column and along each row. Pole column 1 has a
            // cross in belt 1 and a dot in belt 2, and pole column 2 is the reverse.
            const bool cross = (pole_col + belt) % 2 == 0;
            const std::string faults =
                symbol_faults(run->screen, x, centre_y[belt - 1], colors[belt - 1], cross);
            if (!faults.empty()) {
                wrong += "pole column " + std::to_string(pole_col) + " belt " +
                         std::to_string(belt) + (cross ? " (cross): " : " (dot): ") + faults + "; ";
            }
        }
    }
    EXPECT_EQ(wrong, "");
}

// The last symbol is pole column 5, belt 3, centred at x 82 + 480 = 562. Its rightmost pixel, 567,
// is 8 * 70 + 7, and its y of 329 is 16 * 21 - 7.
TEST(ConductorPattern, CursorIsLeftAtTheLastSymbolsCellInItsColor) {
    const auto run = pattern_of("36", "4");
    EXPECT_EQ(run->screen.cursor_row(), 21);
    EXPECT_EQ(run->screen.cursor_column(), 70);
    EXPECT_EQ(run->screen.current_color(), 12);
}

// The step counts are 90 plus those of this stage. One step more shows only the first symbol, and
// fifteen cover all 5 pole columns times 3 belts.
TEST(ConductorPattern, EachSymbolFollowsItsPacedStepAndTheStageTakes15) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", 90 + 1));
    EXPECT_EQ(run.pixel(87, 73), 15) << "first symbol drawn";
    EXPECT_EQ(run.pixel(87, 201), 0) << "second symbol waits for its step";

    SchemeRun whole;
    ASSERT_TRUE(whole.run_paced("36", "4", 90 + 15));
    EXPECT_EQ(whole.pixel(567, 329), 12) << "last symbol drawn";
    EXPECT_EQ(whole.scheme.paced_steps[static_cast<int>(Stage::conductor_pattern)], 15u);
}

struct SymbolRows {
    const char* slots;
    int rows[3];
    int column;
};

class ConductorRows : public ::testing::TestWithParam<SymbolRows> {};

TEST_P(ConductorRows, FirstPoleColumnSymbolsStandOnTheirRows) {
    const SymbolRows expected = GetParam();
    const auto run = pattern_of(expected.slots, "4");
    const int colors[] = {15, 9, 12};
    for (int belt = 1; belt <= 3; ++belt) {
        // The rightmost pixel of the outer circle: 8 * column + 7 across, 16 * row - 7 down.
        EXPECT_EQ(run->pixel(8 * expected.column + 7, 16 * expected.rows[belt - 1] - 7),
                  colors[belt - 1])
            << "belt " << belt << " at row " << expected.rows[belt - 1];
    }
}

// With 4 poles, q runs 1, 2, 4 and 8, and the first column and the three belt rows shift with it.
// For 12 slots, belt 1 is at column 8, row 5, so its rightmost circle pixel is (71, 73).
INSTANTIATE_TEST_SUITE_P(BySlotsPerPolePerPhase, ConductorRows,
                         ::testing::Values(SymbolRows{"12", {5, 13, 21}, 8},
                                           SymbolRows{"24", {4, 13, 22}, 10},
                                           SymbolRows{"48", {1, 11, 21}, 11},
                                           SymbolRows{"96", {2, 11, 20}, 11}));

TEST(ConductorPattern, RowZeroSkipsTheCursorAndIsDrawnAboveTheScreen) {
    // 30 slots: q = 2.5 leaves both offsets 0, so belt 1 has row 0.
    const auto run = pattern_of("30", "4");
    EXPECT_TRUE(run->host.reports().empty());
    int set_above_entries = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < screen_width; ++x) set_above_entries += run->pixel(x, y) != 0;
    }
    EXPECT_EQ(set_above_entries, 0) << "belt 1 symbols lie wholly above the screen";
    // Belt 2 at row 7 and belt 3 at row 14, column 6 of pole column 1.
    EXPECT_EQ(run->pixel(55, 105), 9);
    EXPECT_EQ(run->pixel(55, 217), 12);
}

}  // namespace
}  // namespace lapscheme::testing

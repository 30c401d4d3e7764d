#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

constexpr std::uint16_t dash_pattern = 0xFF00;

// Paced steps of 36 slots, 4 poles before the phase paths: two tables of 45 and 15 symbols.
constexpr std::uint64_t before_paths_36 = 45 + 45 + 15;

struct Label {
    const char* text;
    int row;
    int column;
    int color;
};

// The marker circle of the point beside a label may run through its cells; it adds pixels
// but takes none away, so each glyph need only stand in its cells.
std::string misplaced_labels(const ScreenServices& screen, const std::vector<Label>& labels) {
    std::string wrong;
    for (const Label& label : labels) {
        if (!glyph_stands_in(screen.surface(), label.row, label.column, label.text[0],
                             label.color) ||
            !glyph_stands_in(screen.surface(), label.row, label.column + 1, label.text[1],
                             label.color)) {
            wrong += std::string(label.text) + " at row " + std::to_string(label.row) + " col " +
                     std::to_string(label.column) + " shows \"" +
                     text_at(screen.surface(), label.row, label.column, 2) + "\" in " +
                     std::to_string(color_at(screen.surface(), label.row, label.column)) + "; ";
        }
    }
    return wrong;
}

TEST(PhasePaths, LabelsOf36SlotsStandBesideTheEndsOfEachPhase) {
    SchemeRun run;
    run.run("36", "4");
    EXPECT_EQ(misplaced_labels(run.screen, {{"U1", 6, 11, 15},
                                            {"U2", 7, 61, 15},
                                            {"V1", 22, 11, 12},
                                            {"V2", 23, 61, 12},
                                            {"W1", 14, 26, 9},
                                            {"W2", 15, 16, 9}}),
              "");
}

TEST(PhasePaths, OddPoleCountEndsUOnAPrimedPointAndLowersV1) {
    SchemeRun run;
    run.run("27", "3");
    // U ends on the primed entry of its last slot (cell 62.5, 11): "U2" at column
    // round(66.5) = 66. V1 stands q - 1 = 2 row steps lower than with an even pole count.
    EXPECT_EQ(misplaced_labels(run.screen, {{"U1", 6, 12, 15},
                                            {"U2", 11, 66, 15},
                                            {"V1", 26, 12, 12},
                                            {"V2", 27, 66, 12},
                                            {"W1", 18, 30, 9},
                                            {"W2", 19, 30, 9}}),
              "");
}

TEST(PhasePaths, FourSlotsPerBeltPutU1OverTheHeaderLine) {
    SchemeRun run;
    run.run("48", "4");
    EXPECT_EQ(misplaced_labels(run.screen, {{"U1", 1, 12, 15}}), "");
}

TEST(PhasePaths, FirstCoilGroupOf36SlotsIsADashedZigzagEndingInATip) {
    SchemeRun run;
    // Stop right after U's first walk point, before any arrow can cover the group.
    ASSERT_TRUE(run.run_paced("36", "4", before_paths_36 + 5));
    const std::vector<std::vector<Pixel>> lines = {line_pixels(131, 105, 161, 105, dash_pattern),
                                                   line_pixels(161, 105, 131, 137, dash_pattern),
                                                   line_pixels(131, 137, 161, 137, dash_pattern),
                                                   line_pixels(161, 137, 131, 169, dash_pattern),
                                                   line_pixels(131, 169, 161, 169, dash_pattern),
                                                   line_pixels(158, 166, 161, 169, dash_pattern),
                                                   line_pixels(161, 169, 158, 172, dash_pattern)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(pixels_not_in_color(run.screen, lines[i], 15), "") << "line " << i + 1;
    }
    // The first point, (101, 105), has no predecessor: nothing leads into it.
    EXPECT_EQ(run.pixel(71, 105), 0);
}

TEST(PhasePaths, EachFirstGroupLineIsFollowedByItsPacedStep) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", before_paths_36));
    EXPECT_EQ(pixels_not_in_color(run.screen, line_pixels(131, 105, 161, 105, dash_pattern), 15),
              "");
    EXPECT_EQ(pixels_in_color(run.screen, line_pixels(161, 105, 131, 137, dash_pattern), 15), 0)
        << "the diagonal waits for the next step";
}

// Pairs whose pole pitch Z / p' is no whole number in single precision; their coils of U's
// first group once strayed off their rows, the first one up across row 3.
struct OddPair {
    const char* name;
    const char* slots;
    const char* poles;
};

const OddPair odd_pairs[] = {
    {"Slots25Poles7", "25", "7"},  // one coil
    {"Slots30Poles9", "30", "9"},
    {"Slots10Poles3", "10", "3"},
    {"Slots50Poles7", "50", "7"},                    // two coils and the diagonal between them
    {"Slots30Point000001Poles4", "30.000001", "4"},  // a hair above whole
};

class FirstGroupOfOddPair : public ::testing::TestWithParam<OddPair> {};

// Each coil runs along the row of its slot, from the plain entry in pole column 1 to three
// quarters of a pole column on, near the primed entry of column 2; the group ends in its tip.
TEST_P(FirstGroupOfOddPair, RunsAlongTheRowsOfItsSlotsAndEndsInItsTip) {
    const OddPair& pair = GetParam();
    SchemeRun whole;
    whole.run(pair.slots, pair.poles);
    const WindingScheme& layout = whole.scheme;
    const int coils = static_cast<int>(std::floor(layout.slots_per_pole_phase.value()));
    ASSERT_GE(coils, 1);
    const std::uint64_t before_paths =
        layout.paced_steps[static_cast<int>(Stage::slot_tables)] +
        layout.paced_steps[static_cast<int>(Stage::conductor_pattern)];

    // Stop at the walk's first point, when the group and its tip are drawn.
    SchemeRun run;
    SchemeRecord record;
    run.scheme.observer = &record;
    ASSERT_TRUE(run.run_paced(pair.slots, pair.poles, before_paths + 2 * coils - 1));
    const int col_step = static_cast<int>(layout.col_step.value());
    const int row_step = static_cast<int>(layout.row_step.value());
    const int start_x = 8 * (static_cast<int>(std::nearbyint(col_step / 2.0)) +
                             static_cast<int>(layout.table_col_offset.value())) +
                        5;
    const int end_x = start_x + 6 * col_step;
    const auto slot_y = [&](int coil) {
        return 16 * (static_cast<int>(std::nearbyint(row_step / 2.0)) + row_step * coil +
                     static_cast<int>(layout.table_row_offset.value())) -
               7;
    };
    for (int coil = 1; coil <= coils; ++coil) {
        const int y = slot_y(coil);
        EXPECT_EQ(pixels_not_in_color(
                      run.screen, line_pixels(start_x + 30, y, end_x - 30, y, dash_pattern), 15),
                  "")
            << "coil " << coil;
        if (coil < coils) {
            EXPECT_EQ(
                pixels_not_in_color(
                    run.screen,
                    line_pixels(end_x - 30, y, start_x + 30, slot_y(coil + 1), dash_pattern), 15),
                "")
                << "diagonal after coil " << coil;
        }
    }
    const int tip_x = end_x - 30;
    const int tip_y = slot_y(coils);
    EXPECT_EQ(pixels_not_in_color(
                  run.screen, line_pixels(tip_x - 3, tip_y - 3, tip_x, tip_y, dash_pattern), 15),
              "");
    EXPECT_EQ(pixels_not_in_color(
                  run.screen, line_pixels(tip_x, tip_y, tip_x - 3, tip_y + 3, dash_pattern), 15),
              "");

    // The record says the same: each coil returns to the primed entry of its own row.
    int coil = 0;
    for (const RecordEntry& entry : record.entries()) {
        const auto* part = std::get_if<PathPartDrawn>(&entry);
        if (part == nullptr || part->part != PathPart::coil) continue;
        ++coil;
        EXPECT_EQ(part->from.place.table_row, coil);
        EXPECT_EQ(part->to.place.layer, Layer::bottom) << "coil " << coil;
        EXPECT_EQ(part->to.place.pole_column, 2) << "coil " << coil;
        EXPECT_EQ(part->to.place.table_row, coil) << "coil " << coil;
    }
    EXPECT_EQ(coil, coils);
}

INSTANTIATE_TEST_SUITE_P(OddPairs, FirstGroupOfOddPair, ::testing::ValuesIn(odd_pairs),
                         [](const ::testing::TestParamInfo<OddPair>& case_info) {
                             return std::string(case_info.param.name);
                         });

struct Point {
    double x;
    double y;
};

// The points of steps 2 to 9 as path_x and path_y hold them.

std::string walk_points(const WindingScheme& scheme) {
    std::string points;
    for (int i = 2; i <= 9; ++i) {
        points += "(" + std::to_string(scheme.path_x.value(i)) + ", " +
                  std::to_string(scheme.path_y.value(i)) + ") ";
    }
    return points;
}

std::string expected_points(const std::vector<Point>& points) {
    std::string text;
    for (const Point& p : points) {
        text += "(" + std::to_string(static_cast<float>(p.x)) + ", " +
                std::to_string(static_cast<float>(p.y)) + ") ";
    }
    return text;
}

// Each phase's walk of 36 slots, 4 poles, read where the walk has placed its last point.
struct WalkCase {
    const char* name;
    // Paced steps to run; none runs the whole scheme.
    std::optional<std::uint64_t> paced_steps;
    std::vector<Point> points;
};

const WalkCase walk_cases[] = {
    // U's walk follows the five steps of its first coil group; the run stops at the paced
    // step after its eighth and last point.
    {"OfUVisitsSlots1And12PrimedThrough28",
     before_paths_36 + 5 + 7,
     {{101, 105},
      {191, 169},
      {311, 169},
      {221, 105},
      {341, 105},
      {431, 169},
      {551, 169},
      {461, 105}}},
    {"OfVIsUsWalkMovedDownTwoBelts",
     before_paths_36 + 5 + 8 + 7,
     {{101, 361},
      {191, 425},
      {311, 425},
      {221, 361},
      {341, 361},
      {431, 425},
      {551, 425},
      {461, 361}}},
    {"OfWStartsOnePoleColumnRightInBeltTwo",
     std::nullopt,
     {{221, 233},
      {311, 297},
      {431, 297},
      {341, 233},
      {461, 233},
      {551, 297},
      {671, 297},
      {581, 233}}},
};

class PhaseWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PhaseWalk, VisitsItsEightPoints) {
    const WalkCase& c = GetParam();
    SchemeRun run;
    if (c.paced_steps) {
        ASSERT_TRUE(run.run_paced("36", "4", *c.paced_steps));
    } else {
        run.run("36", "4");
    }
    EXPECT_EQ(walk_points(run.scheme), expected_points(c.points));
    // Index 1 keeps the first point of U's first coil group for the whole run.
    EXPECT_EQ(run.scheme.path_x.value(1), 101.0f);
    EXPECT_EQ(run.scheme.path_y.value(1), 105.0f);
}

INSTANTIATE_TEST_SUITE_P(Walk, PhaseWalk, ::testing::ValuesIn(walk_cases),
                         [](const ::testing::TestParamInfo<WalkCase>& case_info) {
                             return std::string(case_info.param.name);
                         });

TEST(PhasePaths, OneSlotPerBeltDrawsASingleFirstGroupLineAndWalksPlainEntries) {
    SchemeRun run;
    // 12 slots: tables of 2 x 15 entries and 15 symbols; the group's one line; U's walk.
    ASSERT_TRUE(run.run_paced("12", "4", 30 + 15 + 1 + 7));
    EXPECT_EQ(pixels_not_in_color(run.screen, line_pixels(115, 121, 145, 121, dash_pattern), 15),
              "");
    EXPECT_EQ(pixels_not_in_color(run.screen, line_pixels(142, 118, 145, 121, dash_pattern), 15),
              "");
    EXPECT_EQ(pixels_not_in_color(run.screen, line_pixels(145, 121, 142, 124, dash_pattern), 15),
              "");
    // Plain entries of pole columns 1 to 5 begin at columns 10, 25, 40, 55, 70.
    EXPECT_EQ(walk_points(run.scheme), expected_points({{85, 121},
                                                        {205, 121},
                                                        {325, 121},
                                                        {205, 121},
                                                        {325, 121},
                                                        {445, 121},
                                                        {565, 121},
                                                        {445, 121}}));
}

TEST(PhasePaths, CoilGroupOfLessThanOneSlotDrawsOnlyItsTipAtTheOrigin) {
    SchemeRun run;
    // 6 slots on 4 poles: half a slot per pole and phase.
    run.run("6", "4");
    EXPECT_EQ(run.scheme.paced_steps[static_cast<int>(Stage::phase_paths)], 3u * 8u)
        << "the first coil group takes no step";
    EXPECT_EQ(run.pixel(0, 0), 15) << "the tip, clipped to the corner";
}

TEST(PhasePaths, StagesOf36SlotsTake90And15And29PacedSteps) {
    SchemeRun run;
    run.run("36", "4");
    EXPECT_EQ(run.scheme.paced_steps[static_cast<int>(Stage::slot_tables)], 90u);
    EXPECT_EQ(run.scheme.paced_steps[static_cast<int>(Stage::conductor_pattern)], 15u);
    EXPECT_EQ(run.scheme.paced_steps[static_cast<int>(Stage::phase_paths)], 29u);
    EXPECT_EQ(run.scheme.total_paced_steps, 134u);
}

TEST(PhasePaths, SlowerPaceOfTheEarlierStagesIsDroppedWhenThePathsBegin) {
    SchemeRun run;
    // Queued behind the entries, "-" is taken by the first paced step of the tables.
    run.host.add_typed("36\r4\r-");
    run.host.run(run.screen, [&] { run.scheme.run_program(); });
    // 105 steps of 2 seconds, then 29 of 1 second.
    EXPECT_NEAR(static_cast<double>(run.host.slept_ms()), 239000.0, 500.0);
    EXPECT_EQ(static_cast<double>(run.scheme.step_delay), 1.0);
}

TEST(PhasePaths, FasterPaceChosenDuringThePathsHoldsToTheEnd) {
    SchemeRun run;
    // "+" arrives during the first paced step of the paths (105 s in) and is taken by the
    // second.
    run.host.add_key(KeyEntry{'+', 0}, 105500);
    run.run("36", "4");
    EXPECT_NEAR(static_cast<double>(run.host.slept_ms()), 105000.0 + 1000.0 + 28 * 500.0, 500.0);
    EXPECT_EQ(static_cast<double>(run.scheme.step_delay), 0.5);
}

TEST(PhasePaths, WalkPastPointIndex100IsReportedAsSubscriptOutOfRangeAndYesGoesOn) {
    SchemeRun run;
    // 50 poles: the walk's last step is 101.
    EXPECT_EQ(run.run("150", "50"), RunEnd::out_of_keys) << "the drawing completes";
    // Each statement that touches index 101 is one report: for U and V the two stores, the
    // marker circle and the arrow's two end values; for W the two stores and the copy's
    // two end values (its main element is not drawn at the last step).
    ASSERT_EQ(run.host.reports().size(), 5u + 5u + 4u);
    for (const FailureReport& report : run.host.reports()) {
        EXPECT_EQ(report.failure.code, 9);
        EXPECT_EQ(report.failure.message, "Subscript out of range");
    }
    // W's step 100, the last one inside the arrays, is stored.
    EXPECT_EQ(run.scheme.path_x.value(100), 429.0f);
    EXPECT_EQ(run.scheme.path_y.value(100), 249.0f);
}

}  // namespace
}  // namespace lapscheme::testing

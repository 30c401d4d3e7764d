#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"

namespace lapscheme::testing {
namespace {

// The entries and the two tables only, so that no later stage covers a number.
std::unique_ptr<SchemeRun> tables_of(const std::string& slots, const std::string& poles) {
    auto run = std::make_unique<SchemeRun>();
    run->run_part(slots + "\r" + poles + "\r", [](WindingScheme& scheme) {
        scheme.enter_parameters();
        scheme.step_delay = 1;
        scheme.draw_slot_tables();
    });
    return run;
}

// 36 slots, 4 poles: three belts of three slots, rows two apart with a gap between belts.
constexpr int rows_36[] = {7, 9, 11, 15, 17, 19, 23, 25, 27};
constexpr int belt_colors_36[] = {15, 15, 15, 9, 9, 9, 12, 12, 12};

int slot_of_36(int pole_col, int slot_row) { return ((pole_col - 1) * 9 + slot_row - 1) % 36 + 1; }

// The plain and the primed table of 36 slots: where each table's first column of numbers
// begins, and whether its entries carry the prime mark.
struct TableCase {
    const char* name;
    int first_column;
    bool primed;
};

const TableCase table_cases[] = {
    {"PlainEntriesStandInTheirColumnsRowsAndBeltColors", 12, false},
    {"PrimedEntriesStandFourColumnsLeftOfThePlainOnes", 8, true},
};

class SlotTable36 : public ::testing::TestWithParam<TableCase> {};

TEST_P(SlotTable36, EveryEntryShowsItsSlotInItsBeltColor) {
    const TableCase& c = GetParam();
    const auto run = tables_of("36", "4");
    std::string wrong;
    for (int pole_col = 1; pole_col <= 5; ++pole_col) {
        const int column = c.first_column + 15 * (pole_col - 1);
        for (int slot_row = 1; slot_row <= 9; ++slot_row) {
            const int row = rows_36[slot_row - 1];
            const std::string number = std::to_string(slot_of_36(pole_col, slot_row));
            // The prime mark runs through the cells after the first digit; the sign cell
            // and the first digit stay clean.
            const std::string expected = c.primed ? " " + number.substr(0, 1) : " " + number + " ";
            const std::string shown =
                text_at(run->screen.surface(), row, column, static_cast<int>(expected.size()));
            const int color = color_at(run->screen.surface(), row, column + 1);
            if (shown != expected || color != belt_colors_36[slot_row - 1]) {
                wrong += "row " + std::to_string(row) + " col " + std::to_string(column) + ": \"" +
                         shown + "\" in " + std::to_string(color) + "; ";
            }
        }
    }
    EXPECT_EQ(wrong, "");
}

INSTANTIATE_TEST_SUITE_P(Slots36Poles4, SlotTable36, ::testing::ValuesIn(table_cases),
                         [](const ::testing::TestParamInfo<TableCase>& case_info) {
                             return std::string(case_info.param.name);
                         });

TEST(SlotTables, PrimeMarkRisesToTheRightJustPastTheFirstDigit) {
    const auto run = tables_of("36", "4");
    // Slot 1 of pole column 1 (row 7, column 8) and slot 36 (row 27, column 53).
    EXPECT_EQ(pixels_not_in_color(run->screen, line_pixels(78, 103, 80, 100), 15), "");
    EXPECT_EQ(pixels_not_in_color(run->screen, line_pixels(438, 423, 440, 420), 12), "");
    EXPECT_EQ(run->pixel(78, 103), 15);
    EXPECT_EQ(run->pixel(80, 100), 15);
    EXPECT_EQ(run->pixel(438, 423), 12);
    EXPECT_EQ(run->pixel(440, 420), 12);
}

TEST(SlotTables, EachNumberFollowsItsPacedStep) {
    SchemeRun run;
    ASSERT_TRUE(run.run_paced("36", "4", 1));
    EXPECT_EQ(text_at(run.screen.surface(), 7, 12, 3), " 1 ");
    EXPECT_EQ(text_at(run.screen.surface(), 9, 12, 3), "   ") << "slot 2 waits for the next step";
}

TEST(SlotTables, EachTableTakes45PacedStepsFor36Slots) {
    SchemeRun after_plain;
    ASSERT_TRUE(after_plain.run_paced("36", "4", 45));
    EXPECT_EQ(text_at(after_plain.screen.surface(), 27, 72, 3), " 9 ") << "last plain entry";
    EXPECT_EQ(text_at(after_plain.screen.surface(), 7, 8, 3), "   ") << "first primed entry";

    SchemeRun after_primed;
    ASSERT_TRUE(after_primed.run_paced("36", "4", 90));
    EXPECT_EQ(text_at(after_primed.screen.surface(), 27, 68, 2), " 9") << "last primed entry";
    EXPECT_EQ(after_primed.pixel(87, 73), 0) << "first conductor symbol";
    EXPECT_EQ(after_primed.scheme.paced_steps[static_cast<int>(Stage::slot_tables)], 90u);
}

struct EntryPlace {
    const char* slots;
    const char* poles;
    int row;
    int plain_column;
    int primed_column;
    const char* text;
};

class SlotTablePlaces : public ::testing::TestWithParam<EntryPlace> {};

// Rows and columns come from halves of row_step and col_step, rounded with ties to even.
TEST_P(SlotTablePlaces, EntryStandsWhereItsRoundedOffsetsPutIt) {
    const EntryPlace place = GetParam();
    const auto run = tables_of(place.slots, place.poles);
    const std::string text = place.text;
    const auto length = static_cast<int>(text.size());
    EXPECT_EQ(text_at(run->screen.surface(), place.row, place.plain_column, length), text);
    EXPECT_EQ(text_at(run->screen.surface(), place.row, place.primed_column, 2), text.substr(0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    TiesToEven, SlotTablePlaces,
    ::testing::Values(
        // col_step 25: round(12.5) = 12 and round(6.25) = 6, plus the offset 4.
        EntryPlace{"18", "2", 7, 16, 10, " 1 "},
        // row_step 3: round(1.5) = 2; slot 3 opens belt 2.
        EntryPlace{"24", "4", 16, 12, 8, " 3 "},
        // col_step 18 (round(18.5)) and row_step 1 with round(0.5) = 0; offsets 5 and 7.
        EntryPlace{"45", "3", 8, 14, 9, " 1 "},
        // q = 2.5: both offsets 0.
        EntryPlace{"30", "4", 3, 8, 4, " 1 "}));

TEST(SlotTables, FourSlotsPerBeltUseRowsTwoToTwentyEight) {
    const auto run = tables_of("48", "4");
    const int rows[] = {2, 4, 6, 8, 12, 14, 16, 18, 22, 24, 26, 28};
    std::string wrong;
    for (int slot = 1; slot <= 12; ++slot) {
        const std::string expected = " " + std::to_string(slot) + " ";
        const std::string shown =
            text_at(run->screen.surface(), rows[slot - 1], 13, static_cast<int>(expected.size()));
        if (shown != expected) wrong += "slot " + std::to_string(slot) + ": \"" + shown + "\"; ";
    }
    EXPECT_EQ(wrong, "");
}

TEST(SlotTables, FractionalCoilPitchGivesSevenRowsAndWrapsTheLastColumn) {
    const auto run = tables_of("30", "4");
    // q = 2.5 makes the belts 1, 1, 1, 2, 2, 3, 3; the fifth column wraps past slot 30.
    const int rows[] = {3, 5, 7, 11, 13, 17, 19};
    const int colors[] = {15, 15, 15, 9, 9, 12, 12};
    const int numbers[] = {29, 30, 1, 2, 3, 4, 5};
    std::string wrong;
    for (int slot_row = 1; slot_row <= 7; ++slot_row) {
        const std::string expected = " " + std::to_string(numbers[slot_row - 1]) + " ";
        const int row = rows[slot_row - 1];
        const std::string shown =
            text_at(run->screen.surface(), row, 68, static_cast<int>(expected.size()));
        const int color = color_at(run->screen.surface(), row, 69);
        if (shown != expected || color != colors[slot_row - 1]) {
            wrong += "row " + std::to_string(row) + ": \"" + shown + "\" in " +
                     std::to_string(color) + "; ";
        }
    }
    EXPECT_EQ(wrong, "");
    EXPECT_EQ(text_at(run->screen.surface(), 21, 68, 3), "   ") << "no eighth row";
}

TEST(SlotTables, ColumnPastTheTextGridIsReportedAndYesGoesOn) {
    SchemeRun run;
    // 15 poles: the plain entries of the sixteenth pole column would begin at column 81.
    ASSERT_TRUE(run.run_paced("135", "15", 2 * 16 * 9));
    ASSERT_EQ(run.host.reports().size(), 9u);
    for (const FailureReport& report : run.host.reports()) {
        EXPECT_EQ(report.failure.code, 5);
        EXPECT_EQ(report.failure.message, "Illegal function call");
    }
}

TEST(SlotTables, NoToTheColumnFailureEndsTheRunAtTheFirstNumberPastColumn80) {
    SchemeRun run;
    run.host.add_answer(false);
    run.scheme.pace_limit = 1000;
    EXPECT_EQ(run.run("135", "15"), RunEnd::program_ended);
    ASSERT_EQ(run.host.reports().size(), 1u);
    EXPECT_EQ(run.scheme.total_paced_steps, 15u * 9u + 1u);
}

}  // namespace
}  // namespace lapscheme::testing

// "The scheme as a table" against the winding table the render tool saves, and as it fills
// while the drawing goes on.
#include "views/scheme_table.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "views/element_words.h"
#include "views/words_cases.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;
using testing::WordsCase;

// The filled cells of the rows in the winding table's CSV form.
std::string rows_as_csv(const std::vector<SchemeTableRow>& rows) {
    // The rows are turned back into the winding table's CSV so they can be compared string for
    // string, which needs the same header line. A cell with no phase or a zero sign is left out,
    // so a partly filled table gives only the cells that are set. Each slot writes its top layer
    // before its bottom layer.
    std::string csv = "slot,layer,phase,sign\n";
    for (const SchemeTableRow& row : rows) {
        for (const auto& [cell, layer] : {std::pair{row.top, "top"}, {row.bottom, "bottom"}}) {
            if (!cell || !cell->phase || cell->sign == 0) continue;
            // The sign is written as "+1" or "-1"; a zero sign never reaches this line because of
            // the skip above.
            csv += plain_number(row.slot) + "," + layer + "," + letter_of(*cell->phase) + "," +
                   (cell->sign > 0 ? "+1" : "-1") + "\n";
        }
    }
    return csv;
}

// Each instance runs one pair taken from the shared words cases.
class SchemeTableOfRun : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SchemeTableOfRun, FinishedTableHoldsTheWindingTableRowByRow) {
    const WordsCase c = GetParam();
    const WindingModel model = ViewsRun(c.slots, c.poles, c.pitch).model();
    const std::vector<SchemeTableRow> rows = scheme_table(model);
    // There is one row per slot. The slot count comes as a string, hence stoi.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(std::stoi(c.slots)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].slot, static_cast<double>(i + 1)) << "rows by slot";
    }
    // The finished table must equal the saved winding table exactly, including its order.
    EXPECT_EQ(rows_as_csv(rows), winding_table_csv(model));
}

// Walks the run's record entry by entry, rebuilding the table from the words model after each
// entry and comparing it with the table one entry earlier.
TEST_P(SchemeTableOfRun, CellsFillAsNumbersAndSymbolsAreDrawnAndNeverChangePhase) {
    const WordsCase c = GetParam();
    const ViewsRun run(c.slots, c.poles, c.pitch);
    const auto table = testing::table_by_place(winding_table_csv(run.model()));
    ElementWords words;
    std::vector<SchemeTableRow> before;
    bool symbols_begun = false;
    for (const RecordEntry& entry : run.record.entries()) {
        // The first drawn conductor marks the point where the tables are complete, so the full
        // check below runs exactly once, before that entry is said.
        if (std::holds_alternative<ConductorDrawn>(entry) && !symbols_begun) {
            symbols_begun = true;
            // The tables are written: every conductor has its phase and no sign yet.
            std::size_t cells = 0;
            for (const SchemeTableRow& row : scheme_table(words.model())) {
                for (const auto& [cell, layer] :
                     {std::pair{row.top, "top"}, {row.bottom, "bottom"}}) {
                    ASSERT_TRUE(cell) << row.slot << " " << layer;
                    EXPECT_EQ(cell->sign, 0) << row.slot << " " << layer;
                    // The saved table is keyed by slot and layer, and the first item of each value
                    // is the phase letter.
                    EXPECT_EQ(letter_of(*cell->phase),
                              table.at({static_cast<int>(row.slot), layer}).first)
                        << row.slot << " " << layer;
                    ++cells;
                }
            }
            // Equal counts mean there is no cell beyond those in the saved table.
            EXPECT_EQ(cells, table.size());
        }
        words.say(entry);
        const std::vector<SchemeTableRow> now = scheme_table(words.model());
        ASSERT_GE(now.size(), before.size());
        // Rows may be added but never dropped. A layer once present stays, its phase never
        // changes, and a sign may go from 0 to ±1 but never changes after that.
        for (const SchemeTableRow& old_row : before) {
            const auto row = std::find_if(now.begin(), now.end(), [&](const SchemeTableRow& r) {
                return r.slot == old_row.slot;
            });
            ASSERT_NE(row, now.end()) << "slot " << old_row.slot << " left the table";
            for (const auto& [was, is] :
                 {std::pair{old_row.top, row->top}, {old_row.bottom, row->bottom}}) {
                if (!was) continue;
                ASSERT_TRUE(is) << "slot " << old_row.slot << " lost a layer";
                EXPECT_EQ(was->phase, is->phase) << "slot " << old_row.slot;
                if (was->sign != 0) {
                    EXPECT_EQ(was->sign, is->sign) << "slot " << old_row.slot;
                }
            }
        }
        // After the last entry, before holds the finished table, which is checked below.
        before = now;
    }
    // This guards that the mid-run check above actually ran.
    EXPECT_TRUE(symbols_begun);
    EXPECT_EQ(rows_as_csv(before), winding_table_csv(run.model()));
}

INSTANTIATE_TEST_SUITE_P(Pairs, SchemeTableOfRun, ::testing::ValuesIn(testing::words_cases));

TEST(SchemeTable, CellWordsNameThePhaseByLetterAndTheDirection) {
    // A zero sign leaves the direction out; a missing phase reads "no phase" whatever the sign; an
    // absent cell gives an empty string.
    EXPECT_EQ(cell_words(LayerCell{Phase::u, 1}), "U, plus");
    EXPECT_EQ(cell_words(LayerCell{Phase::w, -1}), "W, minus");
    EXPECT_EQ(cell_words(LayerCell{Phase::v, 0}), "V");
    EXPECT_EQ(cell_words(LayerCell{std::nullopt, 1}), "no phase");
    EXPECT_EQ(cell_words(std::nullopt), "");
}

TEST(SchemeTable, CellMarksSignThePhaseLetterByTheDirection) {
    // The minus mark is U+2212, not a hyphen, and a cell without a phase shows "?".
    const std::pair<std::optional<LayerCell>, std::string> cases[] = {
        {LayerCell{Phase::u, 1}, "+U"},     {LayerCell{Phase::w, -1}, "\u2212W"},
        {LayerCell{Phase::v, 1}, "+V"},     {LayerCell{Phase::v, 0}, "V"},
        {LayerCell{std::nullopt, -1}, "?"}, {std::nullopt, ""},
    };
    for (const auto& [cell, mark] : cases) {
        EXPECT_EQ(cell_mark(cell), mark) << cell_words(cell);
    }
}

TEST(SchemeTable, CaptionNamesThePairAndTheCoilPitch) {
    // Pitch 9 equals the pole pitch 36 / 4 = 9, so it is worded as full pitch; pitch 7 is short,
    // and the caption then also names the pole pitch.
    EXPECT_EQ(table_caption(ViewsRun("36", "4", 9).model()),
              "36 slots, 4 poles, coil pitch 9 slots (full pitch)");
    EXPECT_EQ(table_caption(ViewsRun("36", "4", 7).model()),
              "36 slots, 4 poles, coil pitch 7 slots (short pitch; pole pitch 9 slots)");
    EXPECT_EQ(table_caption(WindingModel{}), "") << "before the pair is entered";
}

}  // namespace
}  // namespace lapscheme::views

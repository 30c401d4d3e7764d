// The field view and its CSV files: the bars follow the currents and the drawing, the
// spectrum marks stand where the factors say, and the files keep their headers.
#include "views/field_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "views/field_csv.h"
#include "views/views_run.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

// Scans the role's key-value pairs in order and returns the value of the first pair whose key
// matches, so a missing key reads as an empty string rather than failing.
std::string role_data(const ShapeRole& role, const std::string& name) {
    for (const auto& [key, value] : role.data) {
        if (key == name) return value;
    }
    return "";
}

// The slot bars' values by slot, and whether the picture says the field is empty.
struct FieldBars {
    // Keyed by the slot text, so keys sort as strings and a second bar for the same slot
    // overwrites the first.
    std::map<std::string, std::string> value_by_slot;
    // Set by any text shape named field-empty, however many other shapes the picture holds.
    bool says_empty = false;
};

// Walks every shape once; only slot-current lines and field-empty texts are read, and all other
// shapes are passed over.
FieldBars field_bars_of(const Picture& picture) {
    FieldBars bars;
    for (const Shape& shape : picture.shapes) {
        if (const auto* line = std::get_if<LineShape>(&shape)) {
            if (line->role.name == "slot-current") {
                bars.value_by_slot[role_data(line->role, "slot")] = role_data(line->role, "value");
            }
        }
        if (const auto* text = std::get_if<TextShape>(&shape)) {
            // The |= keeps the flag true once a field-empty text has been seen.
            bars.says_empty |= text->role.name == "field-empty";
        }
    }
    return bars;
}

TEST(FieldPicture, BarsFollowTheCurrentsAndTheDrawing) {
    ViewsRun run("36", "4");
    const std::vector<RecordEntry>& entries = run.record.entries();
    // If the record held no drawn path part, first_path would be the end and the span would cover
    // the whole record.
    const auto first_path = std::find_if(entries.begin(), entries.end(), [](const RecordEntry& e) {
        return std::holds_alternative<PathPartDrawn>(e);
    });
    // The model stops short of the first path part, so with FieldSides::drawn_so_far no side
    // carries current and no bar is drawn.
    const WindingModel before_paths =
        build_winding_model(std::span(entries.data(), first_path - entries.begin()));
    const FieldBars empty = field_bars_of(field_picture(before_paths, 0, FieldSides::drawn_so_far));
    EXPECT_TRUE(empty.value_by_slot.empty());
    EXPECT_TRUE(empty.says_empty);

    const WindingModel model = run.model();
    const FieldBars at_0 = field_bars_of(field_picture(model, 0, FieldSides::drawn_so_far));
    const FieldBars at_90 = field_bars_of(field_picture(model, 90, FieldSides::drawn_so_far));
    EXPECT_FALSE(at_0.says_empty);
    // The full model draws one bar for each of the 36 slots.
    ASSERT_EQ(at_0.value_by_slot.size(), 36u);
    EXPECT_EQ(at_0.value_by_slot.at("1"), "2.000000");
    EXPECT_EQ(at_0.value_by_slot.at("4"), "1.000000") << "W- at i_W = -0.5, both layers";
    EXPECT_EQ(at_90.value_by_slot.at("1"), "0.000000");
    // At ωt = 90 U's current is zero, so slot 1 reads 0, while slot 7 carries V in both layers: 2
    // * cos(-30°) = 1.732051.
    EXPECT_EQ(at_90.value_by_slot.at("7"), "1.732051") << "V+ at i_V = cos(-30 degrees)";
}

TEST(FieldPicture, SpectrumMarksAreTheWindingFactorsOverTheOrderAndTriplensHaveNone) {
    // Twelve slots, two poles and a coil pitch of 5, sides taken from the tables.
    const Picture picture =
        field_picture(ViewsRun("12", "2", 5).model(), 0, FieldSides::as_assigned);
    std::map<std::string, std::string> marks;
    for (const Shape& shape : picture.shapes) {
        if (const auto* line = std::get_if<LineShape>(&shape)) {
            if (line->role.name == "factor-mark") {
                // A later mark of the same order would overwrite an earlier one in the map.
                marks[role_data(line->role, "order")] = role_data(line->role, "value");
            }
        }
    }
    // 0.0670 / (5 * 0.9330) and the same for 7; none for 3, 9, 15 or 21.
    EXPECT_EQ(marks.at("5").substr(0, 6), "0.0143");
    EXPECT_EQ(marks.at("7").substr(0, 6), "0.0102");
    // A zero count means the picture holds no factor-mark line for that order at all.
    for (const char* triplen : {"3", "9", "15", "21"}) EXPECT_EQ(marks.count(triplen), 0u);
}

TEST(FieldCsv, HeadersRowsAndTheMechanicalOrdersOfAnOddPoleCount) {
    const WindingModel model = ViewsRun("36", "4").model();
    const Field field = field_at(model, 0, FieldSides::as_assigned);
    const std::string table = field_table_csv(field);
    // An rfind at position 0 that returns 0 is a prefix test: the header comes first, then slot 1
    // with U in both layers.
    EXPECT_EQ(table.rfind("slot,ampere_conductors,mmf\n1,2.000000,", 0), 0u) << table;
    // 37 newlines: the header and one row for each of the 36 slots.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 37);
    const std::string spectrum = spectrum_csv(model, field);
    EXPECT_EQ(spectrum.rfind("order,amplitude,relative_amplitude\n1,5.499221,1.000000\n", 0), 0u)
        << spectrum;
    // The CSV still lists order 3 with zero amplitude, although the picture draws no mark for it.
    EXPECT_NE(spectrum.find("\n3,0.000000,0.000000\n"), std::string::npos) << spectrum;
    // 50 newlines: the header and 49 order rows.
    EXPECT_EQ(std::count(spectrum.begin(), spectrum.end(), '\n'), 50);

    // With three poles the pole count is odd, and the first column header becomes mechanical_order
    // while the row count stays the same.
    const WindingModel odd = ViewsRun("27", "3").model();
    const std::string odd_spectrum = spectrum_csv(odd, field_at(odd, 0, FieldSides::as_assigned));
    EXPECT_EQ(odd_spectrum.rfind("mechanical_order,amplitude,relative_amplitude\n", 0), 0u)
        << odd_spectrum;
    EXPECT_EQ(std::count(odd_spectrum.begin(), odd_spectrum.end(), '\n'), 50);
}

}  // namespace
}  // namespace lapscheme::views

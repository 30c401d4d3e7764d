// What the page is handed to draw the field and the factor table: every instant of its slider
// with the numbers the render tool's CSV files give, the spectrum's zeros and marks only where
// the winding has them, and the factor table and the band of the views it shows as the
// views' picture has them.
#include "views/field_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "views/field_csv.h"
#include "views/field_picture.h"
#include "views/views_json.h"
#include "views/views_picture.h"
#include "views/views_run.h"
#include "views/winding_csv.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

// A CSV text's rows after its header, each split at its commas.
std::vector<std::vector<std::string>> csv_cells_by_row(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream cell_stream(line);
        std::string cell;
        while (std::getline(cell_stream, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// One column of the rows as a JSON list, the texts as they stand.
std::string csv_column_as_list(const std::vector<std::vector<std::string>>& rows,
                               std::size_t column, std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i) {
        list += (i ? "," : "") + rows[i].at(column);
    }
    return list + "]";
}

WindingModel model_of_record_part(const ViewsRun& run, double part_of_record) {
    const auto& entries = run.record.entries();
    const auto kept = static_cast<std::size_t>(part_of_record * entries.size());
    return build_winding_model({entries.begin(), entries.begin() + kept});
}

struct HandedPair {
    const char* slots;
    const char* poles;
    int pitch;  // 0: full pitch
    double part_of_record;
};

ViewsRun handed_pair_run(const HandedPair& c) {
    return c.pitch ? ViewsRun(c.slots, c.poles, c.pitch) : ViewsRun(c.slots, c.poles);
}

std::string handed_pair_name(const HandedPair& c) {
    return std::string(c.slots) + "/" + c.poles + (c.pitch ? " y=" + std::to_string(c.pitch) : "") +
           " at " + std::to_string(c.part_of_record);
}

// Drawn to the end, the coil sides the paths join are those the tables assign, which the
// render tool counts: the page's numbers at each instant are its CSV files' text. Halfway
// through the paths, and where the paths join only some sides (25 slots on 7 poles), they
// are the numbers of the sides joined so far, written the same way.
TEST(PageField, EveryInstantCarriesTheRenderToolsSlotsAndSpectrum) {
    struct Case {
        HandedPair pair;
        FieldSides sides;
    };
    for (const Case& c : {Case{{"36", "4", 0, 1.0}, FieldSides::as_assigned},
                          Case{{"36", "4", 7, 1.0}, FieldSides::as_assigned},
                          Case{{"36", "3", 0, 1.0}, FieldSides::as_assigned},
                          Case{{"25", "7", 0, 1.0}, FieldSides::drawn_so_far},
                          Case{{"24", "4", 0, 0.5}, FieldSides::drawn_so_far}}) {
        const ViewsRun run = handed_pair_run(c.pair);
        const WindingModel model = model_of_record_part(run, c.pair.part_of_record);
        const FieldSides sides = c.sides;
        const std::string json = page_field_json(model);
        std::size_t at = 0;
        for (int instant = 0; instant < 24; ++instant) {
            const Field field = field_at(model, 15.0 * instant, sides);
            const auto slots = csv_cells_by_row(field_table_csv(field));
            const auto spectrum = csv_cells_by_row(spectrum_csv(model, field));
            ASSERT_EQ(slots.size(), field.slots.size());
            const std::string expected = "\"a\":" + csv_column_as_list(slots, 1, slots.size()) +
                                         ",\"mmf\":" + csv_column_as_list(slots, 2, slots.size()) +
                                         ",\"spectrum\":" + csv_column_as_list(spectrum, 2, 25) +
                                         ",";
            at = json.find(expected, at);
            ASSERT_NE(at, std::string::npos)
                << handed_pair_name(c.pair) << ", ωt = " << 15 * instant << ": " << expected
                << "\nin " << json;
        }
    }
}

// The items of the first flat list after key, as written.
std::vector<std::string> flat_list_after(const std::string& json, const std::string& key) {
    const std::size_t at = json.find(key + "[");
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size() + 1;
    std::vector<std::string> items;
    std::istringstream list(json.substr(from, json.find(']', from) - from));
    std::string item;
    while (std::getline(list, item, ',')) items.push_back(item);
    return items;
}

// The "0" under an order divisible by 3 stands only where the three phases cancel it at every
// instant; a mark stands at each odd electrical order not divisible by 3 below the fundamental,
// where a balanced winding's staircase has the wave the factors predict.
TEST(PageField, ZerosAndMarksOnlyWhereTheWindingHasThem) {
    const ViewsRun whole("36", "4");
    const std::string complete = page_field_json(whole.model());
    const std::vector<std::string> zeros = flat_list_after(complete, "\"zeros\":");
    const std::vector<std::string> marks = flat_list_after(complete, "\"marks\":");
    const std::vector<std::string> at_start = flat_list_after(complete, "\"spectrum\":");
    ASSERT_EQ(marks.size(), 25u) << complete;
    ASSERT_EQ(at_start.size(), 25u) << complete;
    std::vector<std::string> triplens;
    for (int order = 1; order <= 25; ++order) {
        if (order % 3 == 0) triplens.push_back(std::to_string(order));
        const std::string& mark = marks[static_cast<std::size_t>(order - 1)];
        if (order > 1 && order % 2 == 1 && order % 3 != 0) {
            ASSERT_NE(mark, "null") << "order " << order;
            EXPECT_NEAR(std::stod(mark), std::stod(at_start[static_cast<std::size_t>(order - 1)]),
                        2e-6)
                << "order " << order;
        } else {
            EXPECT_EQ(mark, "null") << "order " << order;
        }
    }
    EXPECT_EQ(zeros, triplens) << complete;

    // While the paths are drawn the odd orders divisible by 3 are not cancelled yet.
    const WindingModel partly = model_of_record_part(whole, 0.8);
    ASSERT_FALSE(partly.complete);
    for (const std::string& zero : flat_list_after(page_field_json(partly), "\"zeros\":")) {
        EXPECT_EQ(std::stoi(zero) % 6, 0) << zero;
    }

    const std::string odd = page_field_json(ViewsRun("25", "7").model());
    EXPECT_EQ(flat_list_after(odd, "\"zeros\":"), std::vector<std::string>{}) << odd;
    EXPECT_EQ(flat_list_after(odd, "\"marks\":"), std::vector<std::string>(25, "null")) << odd;
}

// The page is handed the band of the views above the table and the table itself, cell for
// cell as the picture writes it, with the lines under it and the reason a pair has no
// balanced winding.
TEST(PageViews, FactorTableAndItsLinesAreThePicturesAndTheBandEndsAboveIt) {
    for (const HandedPair& c : {HandedPair{"36", "4", 0, 1.0}, HandedPair{"36", "4", 7, 1.0},
                                HandedPair{"25", "7", 0, 1.0}}) {
        const WindingModel model = handed_pair_run(c).model();
        const Picture picture = views_picture(model);
        std::map<std::string, std::vector<std::string>> cells;  // by order, kept in order
        std::vector<std::string> order_of_rows;
        std::vector<std::string> notes;
        double band_bottom_below = 1e9;  // the top of the table's first text
        double band_top_above = 0;       // the bottom of the lowest text above the table
        for (const Shape& shape : picture.shapes) {
            const auto* text = std::get_if<TextShape>(&shape);
            if (!text) continue;
            const std::string& role = text->role.name;
            if (role == "factor") {
                const std::string& order = text->role.data.front().second;
                if (cells[order].empty()) order_of_rows.push_back(order);
                cells[order].push_back(text->runs.front().text);
            }
            if (role == "layers-ratio" || role == "phase-angles" || role == "problem") {
                notes.push_back(text->runs.front().text);
            }
            if (text->y >= factors_part().top) {
                band_bottom_below = std::min(band_bottom_below, text->y - text->size);
            } else {
                band_top_above = std::max(band_top_above, text->y);
            }
        }
        std::string rows = "[";
        for (const std::string& order : order_of_rows) {
            rows += (rows.size() > 1 ? ",[" : "[");
            for (std::size_t i = 0; i < cells[order].size(); ++i) {
                rows += (i ? ",\"" : "\"") + cells[order][i] + "\"";
            }
            rows += "]";
        }
        rows += "]";
        const std::string json = page_views_json(model);
        EXPECT_NE(json.find("\"rows\":" + rows + ","), std::string::npos)
            << handed_pair_name(c) << ": " << rows << "\nin " << json;
        EXPECT_EQ(order_of_rows.empty(), model.conductors.empty()) << handed_pair_name(c);
        // The picture breaks a long reason into lines; the page takes it whole.
        std::string said;
        for (const std::string& note : notes) said += note;
        std::string handed;
        for (const char* name : {"Both layers", "Phase angles", "25 slots and 7 poles"}) {
            const std::size_t at = json.find(std::string("\"") + name);
            if (at != std::string::npos)
                handed += json.substr(at + 1, json.find('"', at + 1) - at - 1);
        }
        auto without_spaces = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        EXPECT_EQ(without_spaces(handed), without_spaces(said))
            << handed_pair_name(c) << ": " << json;
        const PicturePart band = star_and_polygons_part();
        EXPECT_NE(json.find("\"picture\":{\"top\":0,\"bottom\":" + plain_number(band.bottom) + "}"),
                  std::string::npos)
            << json;
        EXPECT_LT(band_top_above, band.bottom) << handed_pair_name(c);
        EXPECT_LT(band.bottom, band_bottom_below) << handed_pair_name(c);
    }
}

}  // namespace
}  // namespace lapscheme::views

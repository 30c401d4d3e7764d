#include "views/field_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "views/field_json.h"
#include "views/field_picture.h"
#include "views/json_text.h"
#include "views/views_run.h"
#include "views/views_svg.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

constexpr double pi = 3.14159265358979323846;

std::string three_decimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// 36 slots, 4 poles at full pitch: q = 3 slots a belt of 20°, so the staircase's order 5
// stands to the fundamental as |k_d5| / (5 k_d1), and a balanced three-phase winding has no
// even and no triplen order.
TEST(FieldWords, NameTheCurrentsAndTheStrongestOrdersAsTheBeltsGiveThem) {
    const WindingModel model = ViewsRun("36", "4").model();
    const std::string words = field_words(model, field_at(model, 0, FieldSides::as_assigned), 25);
    EXPECT_NE(words.find("currents i_U 1.000, i_V -0.500, i_W -0.500."), std::string::npos)
        << words;
    const auto kd = [](int order) {
        return std::abs(std::sin(order * 30 * pi / 180) / (3 * std::sin(order * 10 * pi / 180)));
    };
    EXPECT_NE(words.find("\u03BD 5 " + three_decimals(kd(5) / (5 * kd(1)))), std::string::npos)
        << words;
    for (const int absent : {2, 3, 4, 6, 9, 15}) {
        const std::string named = "\u03BD " + std::to_string(absent) + " ";
        EXPECT_EQ(words.find(named), std::string::npos) << named << "in " << words;
    }
    EXPECT_EQ(words.find("\u03BD 1 "), std::string::npos) << "the working wave is no other order";
}

TEST(FieldWords, SayWhenNoCoilSideCarriesCurrentAndWhyThereIsNoWinding) {
    const WindingModel model = ViewsRun("36", "4").model();
    WindingModel before_paths = model;
    for (auto& sides : before_paths.path_sides) sides.clear();
    const std::string empty =
        field_words(before_paths, field_at(before_paths, 90, FieldSides::drawn_so_far), 25);
    EXPECT_NE(empty.find("Field at \u03C9t = 90\u00B0: currents i_U 0.000"), std::string::npos)
        << empty;
    EXPECT_NE(empty.find("No coil side carries current yet."), std::string::npos) << empty;
    EXPECT_EQ(field_words(WindingModel{}, Field{}, 25), "");
}

TEST(FieldWords, FieldPictureCarriesThemAsItsDescription) {
    const WindingModel model = ViewsRun("36", "4").model();
    const Picture picture = field_picture(model, 30, FieldSides::as_assigned);
    EXPECT_EQ(picture.description, field_words(model, field_at(model, 30, FieldSides::as_assigned),
                                               field_picture_orders));
    const std::string svg = views_svg(picture);
    EXPECT_NE(svg.find("<desc id=\"views-desc\">Field at \u03C9t = 30\u00B0"), std::string::npos);
}

// The page draws the field itself while the program waits: it is handed the picture's name
// and its words at every instant of its slider, each as the render tool's picture of the
// coil sides drawn so far says it, also halfway through the phase paths.
TEST(FieldWords, PageIsHandedTheTitleAndTheWordsOfEveryInstantOfItsSlider) {
    struct Case {
        const char* slots;
        const char* poles;
        double part_of_record;
    };
    for (const Case& c :
         {Case{"36", "4", 1.0}, Case{"36", "4", 0.8}, Case{"45", "3", 1.0}, Case{"24", "4", 0.5}}) {
        const ViewsRun run(c.slots, c.poles);
        const auto& entries = run.record.entries();
        const auto kept = static_cast<std::size_t>(c.part_of_record * entries.size());
        const WindingModel model = build_winding_model({entries.begin(), entries.begin() + kept});
        ASSERT_TRUE(model.entered) << c.slots << "/" << c.poles;
        const std::string json = page_field_json(model);
        const Picture at_start = field_picture(model, 0, FieldSides::drawn_so_far);
        ASSERT_FALSE(at_start.title.empty());
        EXPECT_NE(json.find("\"title\":" + json_text(at_start.title)), std::string::npos)
            << c.slots << "/" << c.poles << ": " << json;
        // Each instant's words, in the order of the instants and nowhere else.
        std::size_t at = 0;
        for (int instant = 0; instant < 24; ++instant) {
            const Picture picture = field_picture(model, 15.0 * instant, FieldSides::drawn_so_far);
            at = json.find("\"words\":" + json_text(picture.description) + ",", at);
            ASSERT_NE(at, std::string::npos)
                << c.slots << "/" << c.poles << " at " << c.part_of_record << ", instant "
                << instant << ": " << json;
        }
        EXPECT_EQ(json.find("\"words\":", at + 1), std::string::npos);
    }
    EXPECT_EQ(page_field_json(WindingModel{}), "null");
}

}  // namespace
}  // namespace lapscheme::views

/*
 * Tests views_picture, which turns a winding model, or the record of a run so far, into a Picture
 * of shapes tagged with role names and role data, and views_svg, which writes such a picture out
 * as SVG text. The helpers read shapes back by role: spokes_in collects the star's spokes with
 * their slots, color and lit state, and polygon_of finds one phase's polygon group.
 * PicturesAtPauses observes a scheme run and keeps a picture at each pause, so that tests can
 * follow how spokes light and polygons grow while the drawing goes on. Further tests cover an
 * empty model, zero slots, the SVG's counts and texts, and the light palette's inks.
 */
#include "views/views_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "screen/surface/light_palette.h"
#include "views/views_run.h"
#include "views/views_svg.h"

namespace lapscheme::views {
namespace {

using testing::SchemeRun;
using testing::ViewsRun;

// The first entry with the key wins, and a missing key gives "".
std::string data_of(const ShapeRole& role, const std::string& name) {
    for (const auto& [key, value] : role.data) {
        if (key == name) return value;
    }
    return "";
}

struct SpokeSeen {
    std::string slots;
    int color;
    bool lit;
};

// A role name starting with "spoke" covers both "spoke" and "spoke lit"; a spoke counts as lit
// only for the second.
std::vector<SpokeSeen> spokes_in(const Picture& picture) {
    std::vector<SpokeSeen> spokes;
    for (const Shape& shape : picture.shapes) {
        const auto* line = std::get_if<LineShape>(&shape);
        if (line == nullptr || line->role.name.rfind("spoke", 0) != 0) continue;
        spokes.push_back(
            {data_of(line->role, "slots"), line->color, line->role.name == "spoke lit"});
    }
    return spokes;
}

// Returns the first polygon group of the phase, or nullptr when there is none.
const GroupStart* polygon_of(const Picture& picture, const std::string& phase) {
    for (const Shape& shape : picture.shapes) {
        const auto* group = std::get_if<GroupStart>(&shape);
        if (group != nullptr && group->role.name == "polygon" &&
            data_of(group->role, "phase") == phase) {
            return group;
        }
    }
    return nullptr;
}

struct StarCase {
    const char* slots;
    const char* poles;
    std::size_t spokes;
    std::map<std::string, int> color_of_spoke;  // slots of a spoke -> its color
};

TEST(ViewsPicture, StarHasOneSpokeForEachDistinctPhasorInItsBeltsColor) {
    // 36/4 has a 20° slot angle, so 360 / 20 = 18 phasors, with slots s and s + 18 sharing one.
    // 12/2 and 18/2 give one phasor per slot, and 24/4 shares s with s + 12. Slots 1 and 10 get
    // the same color 15 although their belts carry opposite directions.
    const StarCase cases[] = {
        {"36", "4", 18, {{"1 19", 15}, {"4 22", 9}, {"7 25", 12}, {"10 28", 15}, {"18 36", 12}}},
        {"12", "2", 12, {{"1", 15}, {"3", 9}, {"5", 12}, {"7", 15}, {"12", 12}}},
        {"24", "4", 12, {{"1 13", 15}, {"3 15", 9}, {"6 18", 12}}},
        {"18", "2", 18, {{"1", 15}, {"4", 9}, {"7", 12}}},
        // 30/4: 24 degrees a slot, so 15 phasors, each shared by two slots.
        {"30", "4", 15, {{"1 16", 15}}},
    };
    for (const StarCase& c : cases) {
        const std::vector<SpokeSeen> spokes =
            spokes_in(views_picture(ViewsRun(c.slots, c.poles).model()));
        EXPECT_EQ(spokes.size(), c.spokes) << c.slots << "/" << c.poles;
        for (const auto& [slots, color] : c.color_of_spoke) {
            const auto found = std::find_if(spokes.begin(), spokes.end(),
                                            [&](const SpokeSeen& s) { return s.slots == slots; });
            ASSERT_NE(found, spokes.end()) << c.slots << "/" << c.poles << " spoke " << slots;
            EXPECT_EQ(found->color, color) << c.slots << "/" << c.poles << " spoke " << slots;
        }
        // Once the run is complete, no spoke is lit.
        for (const SpokeSeen& spoke : spokes) EXPECT_FALSE(spoke.lit) << "the run is complete";
    }
}

// The views as the page gets them: the picture at each pause, from the record so far.
class PicturesAtPauses : public SchemeRecord {
  public:
    // The base call comes first, so entries() already includes this pause when the picture is
    // built.
    void drawn(const RecordEntry& entry) override {
        SchemeRecord::drawn(entry);
        if (std::holds_alternative<PauseMade>(entry)) pictures.push_back(views_picture(entries()));
    }
    std::vector<Picture> pictures;
};

TEST(ViewsPicture, SpokeOfTheSlotJustWrittenIsLitWhileTheProgramPauses) {
    SchemeRun run;
    PicturesAtPauses record;
    run.built->observers.add(record);
    run.run("36", "4");
    // A 36/4 run makes 134 pauses.
    ASSERT_EQ(record.pictures.size(), 134u);
    // Pause 1 comes before the first number; pause k + 1 shows the k-th number written.
    EXPECT_TRUE(spokes_in(record.pictures[0]).empty());
    const struct {
        std::size_t pause;
        std::string lit;
        std::size_t spokes;
    } expected[] = {{2, "1", 1},      {5, "4", 4},      {19, "18", 18},   {20, "1 19", 18},
                    {46, "9 27", 18}, {47, "1 19", 18}, {90, "8 26", 18}, {91, "9 27", 18}};
    for (const auto& e : expected) {
        const std::vector<SpokeSeen> spokes = spokes_in(record.pictures[e.pause - 1]);
        EXPECT_EQ(spokes.size(), e.spokes) << "pause " << e.pause;
        std::vector<std::string> lit;
        for (const SpokeSeen& s : spokes) {
            if (s.lit) lit.push_back(s.slots);
        }
        EXPECT_EQ(lit, std::vector<std::string>{e.lit}) << "pause " << e.pause;
    }
    // Pause 92: a conductor symbol is the newest element.
    EXPECT_TRUE(std::none_of(record.pictures[91].shapes.begin(), record.pictures[91].shapes.end(),
                             [](const Shape& s) {
                                 const auto* l = std::get_if<LineShape>(&s);
                                 return l != nullptr && l->role.name == "spoke lit";
                             }))
        << "no spoke lit";
}

TEST(ViewsPicture, PolygonOfAPhaseGrowsWhileItsPathIsDrawnAndIsCompleteWithIt) {
    SchemeRun run;
    PicturesAtPauses record;
    run.built->observers.add(record);
    run.run("36", "4");
    std::size_t before = 0;
    bool u_complete_while_v_empty = false;
    for (const Picture& picture : record.pictures) {
        const GroupStart* u = polygon_of(picture, "U");
        if (u == nullptr) continue;
        const std::size_t sides = std::stoul(data_of(u->role, "sides"));
        // sides must never fall from one pause to the next.
        EXPECT_GE(sides, before) << "a polygon never shrinks";
        before = sides;
        if (sides > 0) {
            // As soon as any side is drawn, the total already reads 24.
            EXPECT_EQ(data_of(u->role, "total"), "24") << "the tables are complete";
        }
        // U reaching all 24 sides while V still has 0 shows that the phases are drawn one after
        // another.
        if (sides == 24 && data_of(polygon_of(picture, "V")->role, "sides") == "0") {
            u_complete_while_v_empty = true;
        }
    }
    EXPECT_EQ(before, 24u);
    EXPECT_TRUE(u_complete_while_v_empty);
    // U's first coil group, drawn from inside: two coil sides a coil.
    const GroupStart* early = polygon_of(record.pictures[105 + 1], "U");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(data_of(early->role, "sides"), "2") << "after the first coil";
}

TEST(ViewsPicture, NothingIsDrawnBeforeTheEntriesAndNoSlotsGiveOnlyTheReason) {
    // A default model draws nothing at all; zero slots draw only "problem" texts.
    EXPECT_TRUE(views_picture(WindingModel{}).shapes.empty());
    const Picture none = views_picture(ViewsRun("0", "4").model());
    ASSERT_FALSE(none.shapes.empty());
    for (const Shape& shape : none.shapes) {
        const auto* text = std::get_if<TextShape>(&shape);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->role.name, "problem");
    }
}

TEST(ViewsSvg, SvgOf36SlotsHoldsEverySpokeThePolygonsAndTheTable) {
    const std::string svg = views_svg(views_picture(ViewsRun("36", "4").model()));
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        // Searching again from one character on counts every occurrence, overlapping ones
        // included.
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 736\"", 0),
              0u);
    EXPECT_EQ(count("class=\"spoke\""), 18u);
    EXPECT_EQ(count("class=\"polygon\""), 3u);
    EXPECT_EQ(count("data-sides=\"24\""), 3u);
    // 36 factor cells, that is nine times four.
    EXPECT_EQ(count("class=\"factor\""), 9u * 4u);
    // 0.9598 is the distribution factor for q = 3 slots per belt.
    EXPECT_NE(svg.find(">0.9598</text>"), std::string::npos);
    EXPECT_NE(svg.find("U to V 120.0\u00B0, V to W 120.0\u00B0, W to U 120.0\u00B0"),
              std::string::npos);
    EXPECT_NE(svg.find("fill=\"#FFFFFF\""), std::string::npos) << "U's belt in color 15";
    EXPECT_EQ(svg.find("class=\"problem\""), std::string::npos);
    // The last 7 characters are "</svg>" plus the final newline.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(ViewsSvg, LightPaletteDrawsInksOnWhitePaper) {
    const Picture picture = views_picture(ViewsRun("36", "4").model());
    const std::string screen = views_svg(picture);
    // The same picture is written twice, once in the screen colors and once in the light palette.
    const std::string light = views_svg(picture, light_palette_rgb);
    const std::string background = "class=\"background\" width=\"100%\" height=\"100%\" fill=";
    EXPECT_NE(screen.find(background + "\"#000000\""), std::string::npos);
    EXPECT_NE(light.find(background + "\"#FFFFFF\""), std::string::npos);
    // The phases in their inks: U black, V red, W blue, as in the light pictures of the screen.
    EXPECT_NE(light.find("\"#000000\""), std::string::npos);
    EXPECT_NE(light.find("\"#E61010\""), std::string::npos);
    EXPECT_NE(light.find("\"#0000C8\""), std::string::npos);
    // After the light palette is applied, none of the screen's phase colors may remain in the SVG.
    EXPECT_EQ(light.find("\"#FF5555\""), std::string::npos) << "no screen color is left";
    EXPECT_EQ(light.find("\"#5555FF\""), std::string::npos);
}

}  // namespace
}  // namespace lapscheme::views

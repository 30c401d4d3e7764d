/*
 * Tests the text views of a finished run. These are the star words naming each slot's spoke angle
 * and phase, the polygon words with each phase's coil sides and distribution ratio, the
 * description of phase angles or of the balance problem, degree formatting, and the SVG picture's
 * accessibility markup. Each test builds a ViewsRun from slot and pole text, takes its winding
 * model and passes it to the function under test. It then searches the returned string for the
 * expected phrases. spokes_read_from parses the star words back into a map, so a whole set of
 * spokes can be compared at once.
 */
#include "views/views_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "views/views_picture.h"
#include "views/views_run.h"
#include "views/views_svg.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

// The words' spokes read back: "20°: slot 18 W-, slot 36 W+; ..." -> angle text -> slots.
std::map<std::string, std::set<int>> spokes_read_from(const std::string& words) {
    // Keys are the angle text exactly as printed, degree sign included, so expected keys must be
    // built the same way, e.g. "340°".
    std::map<std::string, std::set<int>> spokes;
    const std::string from = "Counterclockwise from 0\u00B0: ";
    const std::size_t start = words.find(from);
    // The spoke list runs from the end of the lead-in up to the next period after it.
    const std::size_t end = words.find('.', start);
    EXPECT_NE(start, std::string::npos) << words;
    // With no lead-in the empty map is returned, so the caller's comparison fails alongside this
    // expectation.
    if (start == std::string::npos) return spokes;
    const std::string list = words.substr(start + from.size(), end - start - from.size());
    // Group 1 is the angle text with its degree sign; group 2 is everything up to the next
    // semicolon, the slots on that spoke.
    const std::regex spoke("([0-9.]+\u00B0):([^;]*)");
    const std::regex slot("slot ([0-9]+)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), spoke);
         it != std::sregex_iterator(); ++it) {
        const std::string slots = (*it)[2];
        for (auto s = std::sregex_iterator(slots.begin(), slots.end(), slot);
             s != std::sregex_iterator(); ++s) {
            // Only slot numbers are kept under each angle; phase letters and signs are checked by
            // another test.
            spokes[(*it)[1]].insert(std::stoi((*s)[1]));
        }
    }
    return spokes;
}

struct SpokeAngleCase {
    const char* slots;
    const char* poles;
    int slot_angle_deg;  // 180 * poles / slots, whole for these pairs
};

// Slot k lags slot 1 by (k - 1) slot angles: it lies that far clockwise from 0°.
TEST(ViewsWords, StarNamesEverySlotAtTheAngleItLagsSlotOneBy) {
    const SpokeAngleCase cases[] = {
        {"36", "4", 20}, {"24", "4", 30}, {"18", "2", 20}, {"54", "6", 20}, {"12", "2", 30}};
    for (const SpokeAngleCase& c : cases) {
        const std::string words = star_words(ViewsRun(c.slots, c.poles).model());
        EXPECT_NE(words.find("slot angle " + std::to_string(c.slot_angle_deg) + "\u00B0"),
                  std::string::npos)
            << words;
        std::map<std::string, std::set<int>> expected;
        const int slot_count = std::stoi(c.slots);
        for (int k = 1; k <= slot_count; ++k) {
            // Adding 360 and taking the remainder again folds negative remainders into 0..359. For
            // 36/4 at 20°, slot 2 gives 340°, slot 19 gives 0° and slot 20 gives -20 -> 340°, so
            // slots 2 and 20 share a spoke.
            const int angle = ((360 - (k - 1) * c.slot_angle_deg) % 360 + 360) % 360;
            expected[std::to_string(angle) + "\u00B0"].insert(k);
        }
        EXPECT_EQ(spokes_read_from(words), expected) << c.slots << "/" << c.poles;
        // The spoke count is the number of distinct angles; 36/4 gives 18 spokes of two slots
        // each.
        EXPECT_NE(words.find(std::to_string(expected.size()) + " spokes"), std::string::npos);
    }
}

// Each slot is named with the phase and the direction its top-layer conductor was drawn with.
TEST(ViewsWords, StarNamesEachSlotsPhaseByItsLetterAndItsSign) {
    const WindingModel model = ViewsRun("36", "4").model();
    const std::string words = star_words(model);
    for (const Conductor& c : model.conductors) {
        // Only the top layer is checked, since the star names each slot once by its top-layer
        // conductor.
        if (c.layer != Layer::top) continue;
        ASSERT_TRUE(c.phase.has_value());
        ASSERT_NE(c.sign, 0);
        const std::string said =
            "slot " + plain_number(c.slot) + " " + letter_of(*c.phase) + (c.sign > 0 ? "+" : "-");
        // The entry must be followed by a comma, semicolon or period, so the match has to end
        // where the entry ends in the list.
        const bool named = words.find(said + ",") != std::string::npos ||
                           words.find(said + ";") != std::string::npos ||
                           words.find(said + ".") != std::string::npos;
        EXPECT_TRUE(named) << said << " in " << words;
    }
}

TEST(ViewsWords, PolygonsSayEachPhasesCoilSidesAndItsResultant) {
    const std::string done = polygon_words(ViewsRun("36", "4").model());
    // q = 3 slots a belt at 20°: k_d = sin(30°) / (3 sin(10°)).
    const double kd =
        std::sin(30 * 3.14159265358979 / 180) / (3 * std::sin(10 * 3.14159265358979 / 180));
    char ratio[16];
    // The ratio is searched for as four decimals in parentheses, e.g. "(0.9598)".
    std::snprintf(ratio, sizeof ratio, "(%.4f)", kd);
    for (const char* phase : {"U", "V", "W"}) {
        // 36 slots in two layers give 72 conductors, 24 of them in each phase.
        EXPECT_NE(done.find(std::string(phase) + " 24 of 24 coil sides"), std::string::npos)
            << done;
    }
    std::size_t ratios = 0;
    // Each search restarts one character past the last hit; one ratio per phase is expected.
    for (std::size_t at = done.find(ratio); at != std::string::npos; at = done.find(ratio, at + 1))
        ++ratios;
    EXPECT_EQ(ratios, 3u) << ratio << " in " << done;
}

TEST(ViewsWords, DescriptionSaysThePhaseAnglesOrWhyThereIsNoWinding) {
    // An empty model has no description at all.
    EXPECT_EQ(views_description(WindingModel{}), "");
    const std::string good = views_description(ViewsRun("36", "4").model());
    EXPECT_NE(good.find("U to V 120\u00B0, V to W 120\u00B0, W to U 120\u00B0"), std::string::npos)
        << good;
    // With no slots the pair is not balanced, and the description is exactly the balance problem
    // text.
    const WindingModel none = ViewsRun("0", "4").model();
    ASSERT_FALSE(none.balance_problem.empty());
    EXPECT_EQ(views_description(none), none.balance_problem);
}

TEST(ViewsWords, DegreesKeepAtMostTwoDecimals) {
    EXPECT_EQ(degrees_text(20), "20\u00B0");
    // 27.692307 rounds to 27.69; 12.5 keeps only its one digit; -0.001 rounds to 0 and is printed
    // without a minus sign.
    EXPECT_EQ(degrees_text(27.692307), "27.69\u00B0");
    EXPECT_EQ(degrees_text(12.5), "12.5\u00B0");
    EXPECT_EQ(degrees_text(-0.001), "0\u00B0");
}

// The picture reaches a screen reader as one image, named by its title and described by
// its words, and its labels' loose numbers stay out of the reader's way.
TEST(ViewsSvg, PictureIsAnImageLabelledByItsTitleAndDescription) {
    const Picture picture = views_picture(ViewsRun("36", "4").model());
    const std::string svg = views_svg(picture);
    // The two captured ids are the ones the root points at, so the title and desc elements are
    // found by those ids.
    const std::regex root(
        "<svg [^>]*role=\"img\" aria-labelledby=\"([^ \"]+)\" aria-describedby=\"([^\"]+)\"");
    std::smatch ids;
    ASSERT_TRUE(std::regex_search(svg, ids, root)) << svg.substr(0, 300);
    EXPECT_NE(
        svg.find("<title id=\"" + ids[1].str() + "\">lapscheme views: 36 slots, 4 poles</title>"),
        std::string::npos);
    const std::size_t desc = svg.find("<desc id=\"" + ids[2].str() + "\">");
    ASSERT_NE(desc, std::string::npos);
    // The search starts at the desc element, so the slot angle has to appear in or after it.
    EXPECT_NE(svg.find("slot angle 20\u00B0", desc), std::string::npos);
    std::size_t texts = 0;
    std::size_t hidden = 0;
    const std::regex text("<text [^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
        ++texts;
        if (it->str().find("aria-hidden=\"true\"") != std::string::npos) ++hidden;
    }
    // Every text label carries aria-hidden, so only the title and the description reach a screen
    // reader.
    EXPECT_GT(texts, 40u);
    EXPECT_EQ(hidden, texts);
    // Before the pair there is nothing to describe and no image to name.
    EXPECT_EQ(views_svg(views_picture(WindingModel{})).find("role="), std::string::npos);
}

}  // namespace
}  // namespace lapscheme::views

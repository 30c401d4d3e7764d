// The views of a winding with coils shorter than a pole pitch: the factors against the
// textbook, the bottom layer slot by slot as the winding table gives it, the coil sides each
// phase's path joins, and the ratio over both layers that the factor table shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "views/views_picture.h"
#include "views/views_run.h"
#include "views/winding_csv.h"
#include "views/winding_factors.h"
#include "winding/slots.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

// A pair, a coil pitch and a harmonic order, with the factors the textbook prints for them.
struct PitchCase {
    const char* slots;
    const char* poles;
    int pitch;
    int order;
    double pitch_factor;    // NaN where the textbook gives only k_w
    double winding_factor;  // signed, four decimals as the textbooks print it
};

class ShortPitchFactors : public ::testing::TestWithParam<PitchCase> {};

// Both factors are matched to 5e-5 because the textbook values are rounded to four decimals, while
// the product k_d × k_p must hold to 1e-12.
TEST_P(ShortPitchFactors, FactorsOfTheDrawnWindingMatchTheTextbook) {
    const PitchCase c = GetParam();
    const WindingModel model = ViewsRun(c.slots, c.poles, c.pitch).model();
    ASSERT_TRUE(model.short_pitch);
    const std::vector<FactorRow> rows = winding_factors(model);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const FactorRow& r) { return r.order == c.order; });
    ASSERT_NE(row, rows.end()) << "order " << c.order;
    const std::string pair = std::string(c.slots) + "/" + c.poles +
                             " y=" + std::to_string(c.pitch) + " order " + std::to_string(c.order);
    if (!std::isnan(c.pitch_factor)) {
        EXPECT_NEAR(row->pitch, c.pitch_factor, 5e-5) << pair;
    }
    EXPECT_NEAR(row->winding, c.winding_factor, 5e-5) << pair;
    EXPECT_NEAR(row->winding, row->distribution * row->pitch, 1e-12) << pair;
}

// NaN marks a case whose pitch factor is not checked; the isnan test skips it.
constexpr double any = std::numeric_limits<double>::quiet_NaN();

// For 12/2 at y = 5 the pole pitch is 6, so k_p1 = sin(75°) = 0.9659. For order 5 it is sin(375°)
// = 0.2588, and for order 7 sin(525°) = 0.2588. With q = 2, k_d1 is also 0.9659, and 0.9659² =
// 0.9330. For 36/4 at y = 7 order 5, sin(350°) is negative, so k_w is signed.
INSTANTIATE_TEST_SUITE_P(Pairs, ShortPitchFactors,
                         ::testing::Values(PitchCase{"12", "2", 5, 1, 0.9659, 0.9330},
                                           PitchCase{"12", "2", 5, 5, 0.2588, 0.0670},
                                           PitchCase{"12", "2", 5, 7, 0.2588, 0.0670},
                                           PitchCase{"24", "4", 5, 1, 0.9659, 0.9330},
                                           PitchCase{"24", "4", 5, 5, any, 0.0670},
                                           PitchCase{"24", "4", 5, 7, any, 0.0670},
                                           PitchCase{"36", "4", 7, 1, 0.9397, 0.9019},
                                           PitchCase{"36", "4", 7, 5, any, -0.0378},
                                           PitchCase{"36", "4", 7, 7, any, 0.1359}));

TEST(ShortPitchViews, PitchFactorOfTheFullPitchStaysExactlyPlusOrMinusOne) {
    // EXPECT_EQ rather than NEAR: at full pitch the factor must come out exactly ±1 with no
    // rounding, including a pole pitch of 7.5 that is not a whole number.
    EXPECT_EQ(pitch_factor(1, 9, 9), 1.0);
    EXPECT_EQ(pitch_factor(3, 9, 9), -1.0);
    EXPECT_EQ(pitch_factor(5, 7.5, 7.5), 1.0);
    // Pitch 8 of pole pitch 9 gives 8 / 9 × 90° = 80°.
    EXPECT_NEAR(pitch_factor(1, 8, 9), std::sin(80 * std::acos(-1.0) / 180), 1e-15);
}

// The top layer's phase and direction of slot t of 36 slots and 4 poles: U+, W-, V+ in the
// first pole pitch, reversed in the next.
std::string top_layer_of(int slot) {
    // Slot 10 gives pole column 2 and belt 1, phase U, and (2 + 1) is odd, so -1; slot 4 gives
    // belt 2, W, and (1 + 2) is odd, so W,-1.
    const int pole_col = (slot - 1) / 9 + 1;
    const int belt = ((slot - 1) % 9) / 3 + 1;
    const char phase = "UWV"[belt - 1];
    return std::string(1, phase) + ((pole_col + belt) % 2 == 0 ? ",+1" : ",-1");
}

TEST(ShortPitchViews, BottomLayerOf36SlotsAtPitch7IsTheTopLayerTwoSlotsOn) {
    const std::string csv = winding_table_csv(ViewsRun("36", "4", 7).model());
    // 73 lines: the header plus 36 slots × 2 layers = 72 rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 73) << csv;
    for (int slot = 1; slot <= 36; ++slot) {
        // Slot 1's bottom layer is the return of the coil from slot 30, whose top is U,-1; it
        // comes back as U,+1, the same as slot 3's top. So at pitch 7 each bottom layer matches
        // the top layer two slots on, wrapping past 36.
        const int twin = static_cast<int>(winding::slot_after(slot, 2, 36));
        // The newline on each side keeps "1,top" from matching inside "11,top" or "21,top".
        const std::string top = "\n" + std::to_string(slot) + ",top," + top_layer_of(slot) + "\n";
        const std::string bottom =
            "\n" + std::to_string(slot) + ",bottom," + top_layer_of(twin) + "\n";
        EXPECT_NE(csv.find(top), std::string::npos) << "wanted" << top << "in\n" << csv;
        EXPECT_NE(csv.find(bottom), std::string::npos) << "wanted" << bottom << "in\n" << csv;
    }
}

TEST(ShortPitchViews, EachPhasesPathJoinsEveryCoilSideOnceTopSideThenTheSideYSlotsOn) {
    const WindingModel model = ViewsRun("36", "4", 7).model();
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        // path_sides holds indexes into model.conductors: 24 per phase, since 36 slots × 2 layers
        // / 3 phases = 72 / 3 = 24.
        const auto& sides = model.path_sides[index_of(phase)];
        ASSERT_EQ(sides.size(), 24u) << letter_of(phase);
        // The sides come in pairs, a top side followed by its return side 7 slots on.
        for (std::size_t i = 0; i + 1 < sides.size(); i += 2) {
            const Conductor& top = model.conductors[sides[i]];
            const Conductor& bottom = model.conductors[sides[i + 1]];
            EXPECT_EQ(top.layer, Layer::top);
            EXPECT_EQ(bottom.layer, Layer::bottom);
            EXPECT_EQ(bottom.slot, winding::slot_after(top.slot, 7, 36)) << letter_of(phase);
            EXPECT_EQ(top.phase, phase);
            EXPECT_EQ(bottom.phase, phase) << "slot " << bottom.slot << "'";
            // The return side carries the coil's current the other way.
            EXPECT_EQ(bottom.sign, -top.sign) << "slot " << bottom.slot << "'";
        }
    }
}

TEST(ShortPitchViews, RatioOverBothLayersOfEachPhaseIsTheWindingFactor) {
    // The pairs cover two short pitches of 36/4 and two other pairs, all checked against their own
    // fundamental factor.
    for (const auto& [slots, poles, pitch] :
         {std::tuple{"36", "4", 7}, {"36", "4", 8}, {"12", "2", 5}, {"54", "6", 7}}) {
        const WindingModel model = ViewsRun(slots, poles, pitch).model();
        // abs, because the factors are signed.
        const double k_w1 = std::abs(winding_factors(model).front().winding);
        for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
            const auto factor = both_layers_factor(model, phase, 1);
            ASSERT_TRUE(factor.has_value());
            EXPECT_NEAR(*factor, k_w1, 1e-12) << slots << "/" << poles << " y=" << pitch;
        }
        const auto lags = phase_lags_deg(model);
        // value_or(0) turns a missing lag into a failure, since 0 is not 120.
        for (const auto& lag : lags) EXPECT_NEAR(lag.value_or(0), 120.0, 1e-9) << slots;
    }
}

TEST(ShortPitchViews, PictureShowsTheBottomLayerOnAnInnerRingAndTheRatioUnderTheTable) {
    // For 36/4 at y = 7 the picture has one bottom-layer dot per slot, a ratio line with the
    // fundamental winding factor to four decimals, and a heading naming 7 of 9 slots.
    const Picture picture = views_picture(ViewsRun("36", "4", 7).model());
    int bottom_dots = 0;
    std::string ratio;
    std::string heading;
    for (const Shape& shape : picture.shapes) {
        if (const auto* circle = std::get_if<CircleShape>(&shape)) {
            if (circle->role.name == "bottom-layer") ++bottom_dots;
        }
        if (const auto* text = std::get_if<TextShape>(&shape)) {
            if (text->role.name == "layers-ratio") ratio = text->runs.front().text;
            if (text->runs.front().text.starts_with("U, one layer")) {
                heading = text->runs.front().text;
            }
        }
    }
    EXPECT_EQ(bottom_dots, 36);
    EXPECT_EQ(ratio, "Both layers, |\u03A3E| / \u03A3|E|: U 0.9019, V 0.9019, W 0.9019");
    EXPECT_EQ(heading, "U, one layer; coil pitch 7 of 9 slots");
}

TEST(ShortPitchViews, FactorsCsvGivesThePitchFactorOfTheChosenPitch) {
    // rfind at position 0 equal to 0 means the CSV starts with these lines; the factors here are
    // given to six decimals.
    const std::string csv = factors_csv(ViewsRun("36", "4", 7).model());
    EXPECT_EQ(csv.rfind("order,distribution_factor,pitch_factor,winding_factor\n"
                        "1,0.959795,0.939693,0.901912\n",
                        0),
              0u)
        << csv;
}

}  // namespace
}  // namespace lapscheme::views

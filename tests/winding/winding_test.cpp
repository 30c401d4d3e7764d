/*
 * Tests winding::wind, which lays out a double-layer three-phase winding by the star of slots. It
 * checks the phase order in the top layer, fractional belt widths, each coil's return span and
 * direction, which pairs balance, and group sizes and polarity along each path. It also checks
 * agreement, conductor by conductor, with the model drawn from the program's record for every
 * whole-slot pair up to 12 poles and 96 slots. layer_text renders a layer as letters, so expected
 * rows read as written.
 */
#include "winding/winding.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "scheme/coil_pitch.h"
#include "views/views_run.h"
#include "winding/slots.h"
#include "winding/star_of_slots.h"

namespace lapscheme::winding {
namespace {

// A layer's conductors as a row of phase letters, a minus sign after those out of the page.
std::string layer_text(const Winding& winding, Layer layer) {
    std::string text;
    for (int slot = 1; slot <= winding.slot_count; ++slot) {
        const Conductor& c = winding.conductor(slot, layer);
        // The phase's underlying value indexes "UVW", so u, v and w must be 0, 1 and 2.
        text += "UVW"[static_cast<std::size_t>(c.phase)];
        if (c.direction < 0) text += '-';
        text += ' ';
    }
    return text;
}

TEST(StarOfSlots, SixthsGoUPlusWMinusVPlusUMinusWPlusVMinus) {
    // 36 slots, 4 poles: three slots a sixth, two pole pairs round the machine.
    const std::string expected_u_w_v = "U U U W- W- W- V V V U- U- U- W W W V- V- V- ";
    const Winding winding = *wind(36, 4, 9);
    // The 18-slot pattern covers one pole pair; 4 poles repeat it twice.
    EXPECT_EQ(layer_text(winding, Layer::top), expected_u_w_v + expected_u_w_v);
}

TEST(StarOfSlots, FractionalSlotBeltsAreThreeAndTwoSlotsWide) {
    // 30 slots, 4 poles: 5/2 slots per pole per phase.
    const Winding winding = *wind(30, 4, 7);
    // The belts alternate 3 and 2 slots wide, 15 slots a pole pair, repeated twice.
    EXPECT_EQ(layer_text(winding, Layer::top),
              "U U U W- W- V V V U- U- W W W V- V- U U U W- W- V V V U- U- W W W V- V- ");
}

TEST(StarOfSlots, EachCoilReturnsYSlotsOnInTheOtherDirection) {
    for (const auto& [slots, poles, span] : {std::tuple{36, 4, 7}, {30, 4, 7}, {27, 6, 4}}) {
        const Winding winding = *wind(slots, poles, span);
        for (const Coil& coil : winding.coils) {
            const Conductor& top = winding.conductor(coil.top_slot, Layer::top);
            const Conductor& bottom = winding.conductor(coil.bottom_slot, Layer::bottom);
            // The bottom side lies span slots past the top side, wrapping past the last slot.
            EXPECT_EQ(slot_after(coil.top_slot, span, slots), coil.bottom_slot);
            EXPECT_EQ(top.phase, bottom.phase) << slots << "/" << poles << " slot " << top.slot;
            // The two sides of a coil carry opposite directions.
            EXPECT_EQ(top.direction, -bottom.direction);
        }
    }
}

TEST(Winding, BalancedPairsAreWholeOrFractionalWithAWholeBaseWinding) {
    struct Case {
        int slots, poles;
        bool balanced;
    };
    // 30/4 and 27/6 have fractional q, 2.5 and 1.5, yet are balanced.
    for (const Case& c : {Case{36, 4, true},
                          {12, 2, true},
                          {30, 4, true},
                          {27, 6, true},
                          {42, 4, true},
                          {48, 10, true},
                          {54, 8, true},
                          {18, 4, true},
                          {21, 6, false},
                          {39, 6, false},
                          {12, 10, false},
                          {27, 3, false},
                          {0, 4, false},
                          {36, 0, false}}) {
        EXPECT_EQ(balanced(c.slots, c.poles), c.balanced) << c.slots << "/" << c.poles;
        // Span 1 is passed only to test whether a layout is made; wind has a value exactly for
        // balanced pairs.
        EXPECT_EQ(wind(c.slots, c.poles, 1).has_value(), c.balanced) << c.slots << "/" << c.poles;
    }
}

TEST(Winding, EveryPhaseHasOneGroupAPoleOfWholeOrNextWholeCoils) {
    for (const auto& [slots, poles] :
         {std::pair{36, 4}, {30, 4}, {27, 6}, {42, 4}, {48, 10}, {54, 8}, {18, 4}, {96, 8}}) {
        const Winding winding = *wind(slots, poles, 1);
        // 30/4: 30 / 12 = 2 with remainder 6, so groups hold 2 or 3 coils.
        const int q_floor = slots / (3 * poles);
        for (const PhasePath& path : winding.paths) {
            EXPECT_EQ(static_cast<int>(path.groups.size()), poles) << slots << "/" << poles;
            int coils = 0;
            // Starting at -1 makes the first group's polarity +1.
            int polarity = -1;
            for (const std::size_t g : path.groups) {
                const CoilGroup& group = winding.groups[g];
                EXPECT_EQ(group.phase, path.phase);
                EXPECT_EQ(group.polarity, -polarity) << "polarity alternates along the path";
                polarity = group.polarity;
                const int n = static_cast<int>(group.coil_count());
                // The bool adds 1 only when q is fractional, so whole-q pairs need every group to
                // hold exactly q coils.
                EXPECT_TRUE(n == q_floor || n == q_floor + (slots % (3 * poles) != 0))
                    << slots << "/" << poles << ": a group of " << n;
                coils += n;
            }
            // A double layer has one coil per slot, a third of them in each phase, e.g. 12 for 36
            // slots.
            EXPECT_EQ(coils, slots / 3);
        }
    }
}

// Every pair of whole slots per pole per phase up to 12 poles and 96 slots, at every coil pitch
// it allows: the winding laid out by the star of slots and the one the drawing's record gives
// agree conductor by conductor, and each phase's path holds the same coils.
TEST(Winding, StarOfSlotsAgreesWithTheDrawingForEveryWholeSlotPair) {
    int pairs_checked = 0;
    for (int poles = 2; poles <= 12; poles += 2) {
        // Stepping by 3 · poles keeps q whole, e.g. 6, 12, ..., 96 slots for 2 poles.
        for (int slots = 3 * poles; slots <= 96; slots += 3 * poles) {
            for (const int span : allowed_coil_pitches(slots, poles)) {
                const std::string pair = std::to_string(slots) + "/" + std::to_string(poles) +
                                         " y=" + std::to_string(span);
                // Full pitch is run without a chosen pitch, the others with span.
                const bool full = span == slots / poles;
                const testing::ViewsRun run =
                    full ? testing::ViewsRun(std::to_string(slots), std::to_string(poles))
                         : testing::ViewsRun(std::to_string(slots), std::to_string(poles), span);
                const views::WindingModel drawn = run.model();
                const Winding laid = *wind(slots, poles, span);
                // Two conductors per slot.
                ASSERT_EQ(drawn.conductors.size(), 2u * static_cast<std::size_t>(slots)) << pair;
                for (const views::Conductor& c : drawn.conductors) {
                    const Conductor& expected = laid.conductor(static_cast<int>(c.slot), c.layer);
                    ASSERT_TRUE(c.phase.has_value()) << pair;
                    EXPECT_EQ(*c.phase, expected.phase) << pair << " slot " << c.slot;
                    EXPECT_EQ(c.sign, expected.direction) << pair << " slot " << c.slot;
                }
                for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
                    std::set<std::pair<int, int>> laid_coils;
                    for (const std::size_t g : laid.path(phase).groups) {
                        for (const std::size_t coil : laid.groups[g].coils) {
                            laid_coils.insert(
                                {laid.coils[coil].top_slot, laid.coils[coil].bottom_slot});
                        }
                    }
                    const auto& sides = drawn.path_sides[static_cast<std::size_t>(phase)];
                    // With q = 1 only membership of the phase is checked, since sides cannot be
                    // paired into coils.
                    if (slots == 3 * poles) {
                        // With one slot a belt, the record names a coil group's arrow by one
                        // end only: every side it gives is still one of the phase's own.
                        for (const std::size_t side : sides) {
                            const views::Conductor& c = drawn.conductors[side];
                            EXPECT_EQ(laid.conductor(static_cast<int>(c.slot), c.layer).phase,
                                      phase)
                                << pair;
                        }
                        continue;
                    }
                    // The drawn path gives each coil as its top side, then its bottom side.
                    std::set<std::pair<int, int>> drawn_coils;
                    // Sides must come in top and bottom pairs.
                    ASSERT_EQ(sides.size() % 2, 0u) << pair;
                    for (std::size_t k = 0; k + 1 < sides.size(); k += 2) {
                        const views::Conductor& top = drawn.conductors[sides[k]];
                        const views::Conductor& bottom = drawn.conductors[sides[k + 1]];
                        EXPECT_EQ(top.layer, Layer::top) << pair;
                        drawn_coils.insert(
                            {static_cast<int>(top.slot), static_cast<int>(bottom.slot)});
                    }
                    EXPECT_EQ(drawn_coils, laid_coils) << pair << " phase "
                                                       << "UVW"[static_cast<std::size_t>(phase)];
                }
                ++pairs_checked;
            }
        }
    }
    // Guards that the loops ran over more than 100 pair-and-pitch combinations.
    EXPECT_GT(pairs_checked, 100);
}

}  // namespace
}  // namespace lapscheme::winding

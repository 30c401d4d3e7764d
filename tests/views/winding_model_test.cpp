/*
 * Tests build_winding_model on recorded runs. For 36/4 it checks 72 conductors split evenly by
 * phase, a winding table in belt order, and each phase's path visiting its coil sides once. It
 * also checks that balance_problem gives a one-line reason for unbalanced pairs and that an empty
 * record gives an unentered model. path_sides holds indices into model.conductors, so those tests
 * read the conductors back through them.
 */
#include "views/winding_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "views/views_run.h"
#include "views/winding_csv.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

TEST(WindingModel, EverySlotOf36SlotsHasOneConductorInEachLayer) {
    const WindingModel model = ViewsRun("36", "4").model();
    // 36 slots times two layers is 72 conductors.
    ASSERT_EQ(model.conductors.size(), 72u) << "the repeated last pole column adds none";
    // 180 · 4 / 36 = 20.
    EXPECT_DOUBLE_EQ(model.slot_angle_deg, 20.0);
    std::map<char, int> per_phase;
    for (const Conductor& c : model.conductors) {
        ASSERT_TRUE(c.phase.has_value()) << "slot " << c.slot;
        ++per_phase[letter_of(*c.phase)];
        EXPECT_NE(c.sign, 0) << "slot " << c.slot;
    }
    // 72 conductors over three phases gives 24 each.
    EXPECT_EQ(per_phase['U'], 24);
    EXPECT_EQ(per_phase['V'], 24);
    EXPECT_EQ(per_phase['W'], 24);
}

TEST(WindingModel, WindingTableOf36SlotsFollowsTheBeltsAndSymbols) {
    const std::string csv = winding_table_csv(ViewsRun("36", "4").model());
    // Rows go slot by slot, top layer before bottom.
    EXPECT_EQ(csv.rfind("slot,layer,phase,sign\n1,top,U,+1\n1,bottom,U,+1\n", 0), 0u) << csv;
    // U+, W-, V+ in the first pole pitch, then U-, W+, V- in the next.
    for (const char* row :
         {"\n4,top,W,-1\n", "\n7,bottom,V,+1\n", "\n10,top,U,-1\n", "\n13,top,W,+1\n",
          "\n16,top,V,-1\n", "\n19,top,U,+1\n", "\n36,bottom,V,-1\n"}) {
        EXPECT_NE(csv.find(row), std::string::npos) << row;
    }
    // 72 conductor rows plus the header give 73 newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 73);
}

TEST(WindingModel, PathOfUJoinsEachOfItsCoilSidesOnce) {
    const WindingModel model = ViewsRun("36", "4").model();
    const auto& sides = model.path_sides[index_of(Phase::u)];
    ASSERT_EQ(sides.size(), 24u) << "the first group drawn twice counts once";
    // The first coil group, coil by coil: top side, then its bottom side one pole pitch on.
    const double first_slots[] = {1, 10, 2, 11, 3, 12};
    // Each top side is followed by its bottom side one pole pitch of 9 slots on, e.g. slot 1 then
    // slot 10.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(model.conductors[sides[i]].slot, first_slots[i]) << i;
        EXPECT_EQ(model.conductors[sides[i]].layer, i % 2 == 0 ? Layer::top : Layer::bottom);
    }
    // Every side on U's path belongs to U.
    for (const std::size_t side : sides) EXPECT_EQ(model.conductors[side].phase, Phase::u);
}

TEST(WindingModel, PathOfWIsCompleteWithItsWrapAroundCopy) {
    const WindingModel model = ViewsRun("36", "4").model();
    const auto& sides = model.path_sides[index_of(Phase::w)];
    EXPECT_EQ(sides.size(), 24u);
    for (const std::size_t side : sides) EXPECT_EQ(model.conductors[side].phase, Phase::w);
    EXPECT_EQ(model.path_sides[index_of(Phase::v)].size(), 24u);
}

struct BalanceCase {
    double slots;
    double poles;
    const char* reason;  // empty for a balanced pair
};

TEST(WindingModel, BalanceProblemNamesTheReason) {
    // 30 / (3 · 4) = 2.5 is not whole; 27/3 and 36/-4 fail the even, positive pole rule; 0 slots
    // fails first.
    const BalanceCase cases[] = {
        {36, 4, ""},
        {12, 2, ""},
        {30, 4, "the slots per pole per phase, 30 / (3 * 4) = 2.5, are not a whole number"},
        {27, 3, "the number of poles is not a positive even number"},
        {0, 4, "there are no slots"},
        {36, -4, "the number of poles is not a positive even number"},
    };
    for (const BalanceCase& c : cases) {
        // balance_problem takes doubles, so negative and fractional pole counts reach its checks.
        const std::string problem = balance_problem(c.slots, c.poles);
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(problem, "") << c.slots << "/" << c.poles;
        } else {
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(WindingModel, NothingBeforeTheEntriesAreAccepted) {
    // An empty entry list leaves the model unentered and with no conductors.
    const WindingModel model = build_winding_model({});
    EXPECT_FALSE(model.entered);
    EXPECT_TRUE(model.conductors.empty());
}

}  // namespace
}  // namespace lapscheme::views

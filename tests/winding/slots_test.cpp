/*
 * Tests slot_after, which steps a signed number of slots from a slot numbered from 1 and wraps
 * round the slot count both ways. Cases cover zero steps, whole turns, negative steps and
 * fractional slot counts.
 */
#include "winding/slots.h"

#include <gtest/gtest.h>

namespace lapscheme::winding {
namespace {

struct SlotCount {
    double slot;
    double steps;
    double slot_count;
    double after;
};

TEST(SlotAfter, CountsRoundTheMachineBothWays) {
    // For example, 28 + 9 = 37 wraps to 1, 1 - 7 wraps to 30, 3 - 40 = -37 wraps to 35, and 25 +
    // 1.5 = 26.5 wraps to 1 of 25.5.
    const SlotCount cases[] = {
        {1, 0, 36, 1},
        {1, 9, 36, 10},
        {28, 9, 36, 1},
        {30, 7, 36, 1},
        {36, 1, 36, 1},
        {35, 7, 36, 6},
        {1, 36, 36, 1},
        {1, 73, 36, 2},
        {8, -7, 36, 1},
        {1, -7, 36, 30},
        {3, -40, 36, 35},
        {5, 5, 6, 4},
        // The tables of an odd pair number their last slots with a fraction.
        {25, 1.5, 25.5, 1},
        {1, -0.5, 25.5, 26},
    };
    for (const SlotCount& c : cases) {
        EXPECT_EQ(slot_after(c.slot, c.steps, c.slot_count), c.after)
            << c.slot << " + " << c.steps << " of " << c.slot_count;
    }
}

}  // namespace
}  // namespace lapscheme::winding

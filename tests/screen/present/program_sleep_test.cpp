// The kind of sleep for a pause of the drawing: none, awake, or idle so that the frame
// thread rests with the program.
#include "screen/present/program_sleep.h"

#include <gtest/gtest.h>

namespace lapscheme {
namespace {

TEST(ProgramSleep, PausesOfTwoFramePeriodsOrMoreAreIdleShorterOnesAwakeNoneYields) {
    struct Case {
        int delay_ms;
        ProgramSleep expected;
    };
    const Case cases[] = {
        {-5, ProgramSleep::yield}, {0, ProgramSleep::yield},   {1, ProgramSleep::awake},
        {16, ProgramSleep::awake}, {31, ProgramSleep::awake},  {32, ProgramSleep::idle},
        {33, ProgramSleep::idle},  {1000, ProgramSleep::idle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_sleep(c.delay_ms), c.expected) << c.delay_ms << " ms";
    }
}

}  // namespace
}  // namespace lapscheme

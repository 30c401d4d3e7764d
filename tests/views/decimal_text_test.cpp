#include "views/decimal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lapscheme::views {
namespace {

struct DecimalCase {
    double value;
    int decimals;
    const char* fixed;
    const char* unsigned_zero;
};

TEST(DecimalText, RoundsToItsDecimalsAndDropsOnlyTheSignOfZero) {
    const DecimalCase cases[] = {
        {0.95979, 3, "0.960", "0.960"},
        {-1.5, 2, "-1.50", "-1.50"},
        {12.0, 0, "12", "12"},
        {-0.0004, 3, "-0.000", "0.000"},
        {-0.0, 6, "-0.000000", "0.000000"},
        {-0.0006, 3, "-0.001", "-0.001"},
        {1e30, 1, "1000000000000000019884624838656.0", "1000000000000000019884624838656.0"},
    };
    for (const DecimalCase& c : cases) {
        EXPECT_EQ(fixed_decimals(c.value, c.decimals), c.fixed) << c.value;
        EXPECT_EQ(fixed_decimals_unsigned_zero(c.value, c.decimals), c.unsigned_zero) << c.value;
    }
}

}  // namespace
}  // namespace lapscheme::views

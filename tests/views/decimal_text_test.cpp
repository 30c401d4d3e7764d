#include "views/decimal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lapscheme::views {
namespace {

struct DecimalCase {
    double value;
    int decimals;
    const char* text;
};

TEST(DecimalText, RoundsToItsDecimalsAndWritesNoSignOnAZero) {
    const DecimalCase cases[] = {
        {0.95979, 3, "0.960"},
        {-1.5, 2, "-1.50"},
        {12.0, 0, "12"},
        {-0.0006, 3, "-0.001"},
        {-10.0004, 3, "-10.000"},
        // Negative, but zero once rounded: the pitch factor of order 9 at y = 8 of 9.
        {-1.2e-16, 6, "0.000000"},
        {-0.0004, 3, "0.000"},
        {-0.0, 6, "0.000000"},
        {-0.4, 0, "0"},
        {0.0, 2, "0.00"},
        {1e30, 1, "1000000000000000019884624838656.0"},
        // Longer than nearly every number a view writes.
        {-1e60, 2, "-999999999999999949387135297074018866963645011013410073083904.00"},
    };
    for (const DecimalCase& c : cases) {
        EXPECT_EQ(fixed_decimals(c.value, c.decimals), c.text) << c.value;
    }
}

}  // namespace
}  // namespace lapscheme::views

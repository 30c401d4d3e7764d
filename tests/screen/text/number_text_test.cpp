/*
 * Checks number_text, which writes a float as a sign character (a space or a minus) and then at
 * most seven significant digits, with no zero before the point and no trailing zeros after it.
 * Larger or smaller numbers go to an E form with a signed two-digit exponent. The cases are
 * NumberCase lists, each run through one parameterized test in four suites. Infinities and NaN are
 * checked on their own.
 */
#include "screen/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

namespace lapscheme {
namespace {

struct NumberCase {
    float value;
    std::string text;
};

// Lets the test framework print a failing case; nine significant digits are enough to set any two
// floats apart.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << "value " << std::setprecision(9) << c.value << " expecting \"" << c.text << "\"";
}

class NumberTextOf : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextOf, GivesSignCharacterAndShortestSevenDigitText) {
    EXPECT_EQ(number_text(GetParam().value), GetParam().text);
}

// Rounding to seven digits: 8/3 gives 2.666667 and 12345678 gives 1.234568E+07. 0.1f prints as .1,
// not as the longer digits of the float it stores.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NumberTextOf,
    ::testing::Values(NumberCase{9.0f, " 9"}, NumberCase{-3.0f, "-3"}, NumberCase{0.5f, " .5"},
                      NumberCase{static_cast<float>(8.0 / 3.0), " 2.666667"},
                      NumberCase{static_cast<float>(1.0 / 3.0), " .3333333"},
                      NumberCase{0.1f, " .1"}, NumberCase{-0.25f, "-.25"},
                      NumberCase{123.456f, " 123.456"}, NumberCase{1234567.0f, " 1234567"},
                      NumberCase{9999999.0f, " 9999999"}, NumberCase{10000000.0f, " 1E+07"},
                      NumberCase{12345678.0f, " 1.234568E+07"}, NumberCase{100000000.0f, " 1E+08"},
                      NumberCase{0.0000001f, " .0000001"}, NumberCase{0.00000001f, " 1E-08"},
                      NumberCase{0.000025f, " .000025"}, NumberCase{1.5e20f, " 1.5E+20"},
                      NumberCase{0.0f, " 0"}));

// 24/3 is exact in double and prints as 8. A negative zero loses its minus. 1000000 keeps its
// zeros because it lies below ten million.
INSTANTIATE_TEST_SUITE_P(ZeroAndWholeQuotients, NumberTextOf,
                         ::testing::Values(NumberCase{static_cast<float>(24.0 / 3.0), " 8"},
                                           NumberCase{-0.0f, " 0"},
                                           NumberCase{1000000.0f, " 1000000"},
                                           NumberCase{-1234567.0f, "-1234567"}));

// A number takes the exponent form from ten million up, or once its last digit would lie more
// than seven places below the point.
INSTANTIATE_TEST_SUITE_P(
    FixedOrExponentForm, NumberTextOf,
    ::testing::Values(NumberCase{0.0001234f, " .0001234"}, NumberCase{0.00001234f, " 1.234E-05"},
                      NumberCase{0.0000015f, " .0000015"}, NumberCase{0.00000015f, " 1.5E-07"},
                      NumberCase{-0.0000001f, "-.0000001"},
                      NumberCase{-12345678.0f, "-1.234568E+07"}, NumberCase{-1e7f, "-1E+07"},
                      NumberCase{123456.7f, " 123456.7"}, NumberCase{1234567.4f, " 1234567"},
                      NumberCase{16777216.0f, " 1.677722E+07"}));

// 1e-44f is subnormal: the float stored is about 9.809089E-45, and that stored value is what gets
// written, not the literal.
INSTANTIATE_TEST_SUITE_P(
    RangeLimits, NumberTextOf,
    ::testing::Values(NumberCase{std::numeric_limits<float>::max(), " 3.402823E+38"},
                      NumberCase{-std::numeric_limits<float>::max(), "-3.402823E+38"},
                      NumberCase{std::numeric_limits<float>::min(), " 1.175494E-38"},
                      NumberCase{1e-44f, " 9.809089E-45"},
                      NumberCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"}));

// An infinity keeps the sign character, just as a finite number does.
TEST(NumberText, InfinitiesKeepTheirSign) {
    EXPECT_EQ(number_text(std::numeric_limits<float>::infinity()), " inf");
    EXPECT_EQ(number_text(-std::numeric_limits<float>::infinity()), "-inf");
}

// Each NaN, whatever its sign bit, is written as " nan".
TEST(NumberText, NotANumberIgnoresItsSignBit) {
    const float zero = 0.0f;
    const float quotient = zero / zero;  // the NaN a division by zero in the program gives
    EXPECT_EQ(number_text(quotient), " nan");
    EXPECT_EQ(number_text(std::copysign(std::numeric_limits<float>::quiet_NaN(), -1.0f)), " nan");
    EXPECT_EQ(number_text(std::copysign(std::numeric_limits<float>::quiet_NaN(), 1.0f)), " nan");
}

}  // namespace
}  // namespace lapscheme

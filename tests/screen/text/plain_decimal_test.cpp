/*
 * Checks plain_decimal, which writes a float as text that number entry (check_entry) takes back as
 * the same float. That text has no leading space and no trailing zeros, and uses an E form with an
 * unpadded exponent. A zero comes before the point unless it would be a ninth digit, and a value
 * needing nine digits is written as a whole mantissa with a negative exponent. Parameterized
 * suites pin down the exact text, and a final test sends fixed values and a sweep of bit patterns
 * through check_entry.
 */
#include "screen/text/plain_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "screen/entry/entry_check.h"

namespace lapscheme {
namespace {

struct DecimalCase {
    float value;
    std::string text;
};

// Nine significant digits are enough to tell any two floats apart in a failure message.
std::ostream& operator<<(std::ostream& out, const DecimalCase& c) {
    return out << "value " << std::setprecision(9) << c.value << " expecting \"" << c.text << "\"";
}

class PlainDecimalOf : public ::testing::TestWithParam<DecimalCase> {};

// Each instantiation below runs this one comparison over its list of DecimalCase values.
TEST_P(PlainDecimalOf, IsTheFewestDigitsInTheFormForItsSize) {
    EXPECT_EQ(plain_decimal(GetParam().value), GetParam().text);
}

// Whole numbers that end in 0 are no exponent's business below ten million.
INSTANTIATE_TEST_SUITE_P(WholeNumbers, PlainDecimalOf,
                         ::testing::Values(DecimalCase{30, "30"}, DecimalCase{10, "10"},
                                           DecimalCase{100, "100"}, DecimalCase{36, "36"},
                                           DecimalCase{1e6f, "1000000"},
                                           DecimalCase{9999999, "9999999"}, DecimalCase{-30, "-30"},
                                           DecimalCase{-3, "-3"}, DecimalCase{0.0f, "0"},
                                           DecimalCase{-0.0f, "0"}));

// 1.0f / 3.0f needs eight digits, 33333334, so its zero would be a ninth. 0.00001 sits at the
// lower edge of the fixed form and stays fixed.
INSTANTIATE_TEST_SUITE_P(Fractions, PlainDecimalOf,
                         ::testing::Values(DecimalCase{25.471f, "25.471"}, DecimalCase{8.4f, "8.4"},
                                           DecimalCase{0.5f, "0.5"}, DecimalCase{0.1f, "0.1"},
                                           DecimalCase{-0.25f, "-0.25"},
                                           DecimalCase{1234.567f, "1234.567"},
                                           DecimalCase{0.00001f, "0.00001"},
                                           DecimalCase{0.000015f, "0.000015"},
                                           // The "0" would be a ninth digit for the entry.
                                           DecimalCase{1.0f / 3.0f, ".33333334"},
                                           DecimalCase{0.00001234f, ".00001234"}));

// Exponent form from ten million up and below 0.00001, as the entry takes it.
INSTANTIATE_TEST_SUITE_P(ExponentForm, PlainDecimalOf,
                         ::testing::Values(DecimalCase{1e7f, "1E+7"},
                                           DecimalCase{12345678, "1.2345678E+7"},
                                           DecimalCase{1e20f, "1E+20"}, DecimalCase{-1e7f, "-1E+7"},
                                           DecimalCase{0.000001f, "1E-6"},
                                           DecimalCase{1.5e-7f, "1.5E-7"},
                                           DecimalCase{FLT_MAX, "3.4028235E+38"},
                                           DecimalCase{FLT_MIN, "1.1754944E-38"}));

// A value that needs nine digits: with a point the entry would refuse the ninth.
INSTANTIATE_TEST_SUITE_P(NineDigits, PlainDecimalOf,
                         ::testing::Values(DecimalCase{100.000015f, "100000015E-6"},
                                           DecimalCase{-10.0000105f, "-100000105E-7"}));

// No sign character here: only the minus of -inf is written.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, PlainDecimalOf,
    ::testing::Values(DecimalCase{std::numeric_limits<float>::infinity(), "inf"},
                      DecimalCase{-std::numeric_limits<float>::infinity(), "-inf"},
                      DecimalCase{std::numeric_limits<float>::quiet_NaN(), "nan"}));

// What a link types, number entry takes back as the same value: each case above that is
// finite, and a sweep over the normal single-precision values of both signs.
TEST(PlainDecimal, NumberEntryTakesEveryTextBackAsTheSameValue) {
    // Returns an assertion result rather than a bool, so a failure shows the value, its text, and
    // whether the entry refused it or read another value.
    const auto reads_back = [](float value) {
        const std::string text = plain_decimal(value);
        const EntryCheck check = check_entry(text);
        // The float must come back exactly, not just close.
        return check.acceptable && check.value == value
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure()
                         << std::setprecision(9) << value << " written \"" << text << "\" reads "
                         << (check.acceptable ? "back as " : "refused, ") << check.value;
    };
    // -FLT_MIN and 0.0f add a negative value and the zero to the suite cases.
    for (const float value : {30.0f, 10.0f, 25.471f, 8.4f, 0.5f, 1e7f, 1.0f / 3.0f, 100.000015f,
                              FLT_MAX, -FLT_MIN, 0.0f}) {
        EXPECT_TRUE(reads_back(value));
    }
    // The sweep stops after ten failures so one fault cannot flood the output.
    int failures = 0;
    // Positive finite floats order the same way as their bit patterns read as unsigned integers,
    // so stepping the bits walks upward from the smallest normal value to FLT_MAX.
    const auto smallest = std::bit_cast<std::uint32_t>(FLT_MIN);
    const auto largest = std::bit_cast<std::uint32_t>(FLT_MAX);
    // Steps of 49999 across the roughly 2.12e9 patterns give about 42,450 samples, each tried with
    // both signs.
    for (std::uint32_t bits = smallest; bits <= largest && failures < 10; bits += 49999) {
        const auto value = std::bit_cast<float>(bits);
        for (const float signed_value : {value, -value}) {
            const auto result = reads_back(signed_value);
            if (!result) ++failures;
            EXPECT_TRUE(result);
        }
    }
}

}  // namespace
}  // namespace lapscheme

/*
 * Tests check_entry, which reads a typed text and reports whether it is acceptable and the float
 * value it gives. Accepted texts come with the exact value they must give, and refused texts come
 * on their own; both are parameterized suites grouped by grammar, digit limit, size limit and
 * &H/&O radix numbers. Unfinished texts such as "-", "1E-" or "&H" are accepted with the value of
 * their digits so far. Two plain tests check that values along the upper limit stay finite and
 * that "-0" keeps its sign.
 */
#include "screen/entry/entry_check.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

namespace lapscheme {
namespace {

// A text and the float check_entry must give for it, compared exactly with no tolerance.
struct AcceptedCase {
    std::string text;
    float value;
};

// Prints a failing parameter readably; nine significant digits tell any two floats apart, so a
// one-ulp miss shows in the message.
std::ostream& operator<<(std::ostream& out, const AcceptedCase& c) {
    return out << '"' << c.text << "\" -> " << std::setprecision(9) << c.value;
}

class EntryCheckAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(EntryCheckAccepts, TextWithItsValue) {
    const AcceptedCase& c = GetParam();
    const EntryCheck check = check_entry(c.text);
    EXPECT_TRUE(check.acceptable) << "text \"" << c.text << "\" was refused";
    // The expected literal is the float nearest the same decimal text, so the check must round
    // exactly as the compiler does: "0.1" must give 0.1f.
    EXPECT_EQ(c.value, check.value) << "text \"" << c.text << "\"";
}

// Partial texts: a lone sign, point, trailing E with or without its sign, or "&" with or without a
// radix letter, is accepted; "12E" gives 12 and "&H" gives 0.
INSTANTIATE_TEST_SUITE_P(Beginnings, EntryCheckAccepts,
                         ::testing::Values(AcceptedCase{"", 0.0f}, AcceptedCase{"-", 0.0f},
                                           AcceptedCase{".", 0.0f}, AcceptedCase{"-.", 0.0f},
                                           AcceptedCase{"1.", 1.0f}, AcceptedCase{"12E", 12.0f},
                                           AcceptedCase{"1E-", 1.0f}, AcceptedCase{"1e+", 1.0f},
                                           AcceptedCase{"0.5E", 0.5f}, AcceptedCase{".5e", 0.5f},
                                           AcceptedCase{"5.0E", 5.0f}, AcceptedCase{"&", 0.0f},
                                           AcceptedCase{"&H", 0.0f}, AcceptedCase{"&o", 0.0f}));

INSTANTIATE_TEST_SUITE_P(
    DecimalNumbers, EntryCheckAccepts,
    ::testing::Values(AcceptedCase{"12", 12.0f}, AcceptedCase{"-36", -36.0f},
                      AcceptedCase{"0", 0.0f}, AcceptedCase{"0.25", 0.25f},
                      AcceptedCase{"-0.5", -0.5f}, AcceptedCase{".75", 0.75f},
                      AcceptedCase{"100", 100.0f}, AcceptedCase{"1E0", 1.0f},
                      AcceptedCase{"1E-0", 1.0f}, AcceptedCase{"25E2", 2500.0f},
                      AcceptedCase{"25e+2", 2500.0f}, AcceptedCase{"-4E-1", -0.4f},
                      AcceptedCase{"1.5E3", 1500.0f}, AcceptedCase{"0.1", 0.1f},
                      AcceptedCase{"0.0", 0.0f}, AcceptedCase{"0.", 0.0f}));

// One integer digit and seven fraction digits is the most a fraction may carry; a number
// without a point, or with a fraction of a single 0, carries any number of digits.
INSTANTIATE_TEST_SUITE_P(
    DigitLimit, EntryCheckAccepts,
    ::testing::Values(AcceptedCase{"1.2345678", 1.2345678f}, AcceptedCase{"1234.5678", 1234.5678f},
                      AcceptedCase{"0.1234567", 0.1234567f}, AcceptedCase{".12345678", 0.12345678f},
                      AcceptedCase{".00012345678", 0.00012345678f},
                      AcceptedCase{"123456789", 123456789.0f},
                      AcceptedCase{"12345678901234567890", 12345678901234567890.0f},
                      AcceptedCase{"123456789.", 123456789.0f},
                      AcceptedCase{"123456789.0", 123456789.0f}, AcceptedCase{"1.0000000", 1.0f}));

// X is the decimal exponent once the digits are written as a fraction: 3.402823E38 is .3402823E39,
// so X = 39, and 1.401298E-45 is .1401298E-44, so X = -44.
INSTANTIATE_TEST_SUITE_P(
    SizeLimits, EntryCheckAccepts,
    ::testing::Values(
        // Largest magnitudes: X = 39 with the leading digits up to 3402823.
        AcceptedCase{"3402823E+32", 3.402823e38f}, AcceptedCase{"3.402823E+38", 3.402823e38f},
        AcceptedCase{"-3.402823E38", -3.402823e38f}, AcceptedCase{".3402823E39", 3.402823e38f},
        AcceptedCase{"34028234E31", 3.4028234e38f}, AcceptedCase{"9.999999E37", 9.999999e37f},
        AcceptedCase{"99999999999999999999999999999999999999", 1e38f},
        // Just above the largest single-precision number the leading seven digits still
        // pass; such a text takes the largest finite value instead of an infinity.
        AcceptedCase{"3.4028236E+38", FLT_MAX}, AcceptedCase{"-3.4028239E38", -FLT_MAX},
        AcceptedCase{"340282399999999999999999999999999999999", FLT_MAX},
        // Smallest magnitudes: X = -44 with the leading digits from 1401298 on.
        AcceptedCase{"1401298E-51", 1.401298e-45f}, AcceptedCase{"1.401298E-45", 1.401298e-45f},
        AcceptedCase{"2E-45", 2e-45f}, AcceptedCase{"1E-44", 1e-44f},
        AcceptedCase{".1E-43", 1e-44f}, AcceptedCase{".05E-43", 5e-45f},
        // Zeros after the point lower the magnitude: .0001E42 is 1E38.
        AcceptedCase{".0001E42", 1e38f},
        // 43 zeros after the point.
        AcceptedCase{".00000000000000000000000000000000000000000001", 1e-44f},
        AcceptedCase{"0.0000000000000000000000000000000000000000000", 0.0f}));

// Hexadecimal and octal values fill up to 64 bits and come back as the nearest float; all 64 bits
// set gives 2^64 as a float.
INSTANTIATE_TEST_SUITE_P(
    RadixNumbers, EntryCheckAccepts,
    ::testing::Values(AcceptedCase{"&HFF", 255.0f}, AcceptedCase{"&hff", 255.0f},
                      AcceptedCase{"&HaB", 171.0f}, AcceptedCase{"&O17", 15.0f},
                      AcceptedCase{"&o777", 511.0f},
                      AcceptedCase{"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0f},
                      AcceptedCase{"&H0000000000000001", 1.0f},
                      AcceptedCase{"&O1777777777777777777777", 18446744073709551615.0f},
                      AcceptedCase{"&O0000000000000000000017", 15.0f},
                      AcceptedCase{"&O777777777777777777777", 9223372036854775807.0f}));

// Only acceptable is checked here; the value is printed just to explain a wrongly accepted text.
class EntryCheckRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(EntryCheckRefuses, Text) {
    const EntryCheck check = check_entry(GetParam());
    EXPECT_FALSE(check.acceptable)
        << "text \"" << GetParam() << "\" was accepted with value " << check.value;
}

// Refused shapes include leading zeros ("05", "1E05"), an E after a zero value or straight after
// the point, a plus sign before the number, any space, tab, NUL or other letter, and a D exponent.
INSTANTIATE_TEST_SUITE_P(Grammar, EntryCheckRefuses,
                         ::testing::Values("05", "00", "-05", "0E", "-0E", "E", "e", "-E", ".E",
                                           "1.E", "0.E", "0.0E", "-.0E", "1E05", "1E00", "1E-05",
                                           "1E+-", "1E5.", "1E5E", "1.2.", "..", "--", "-1-", "+1",
                                           "1+", "1,", "1 ", " 1", "1A", "1D", "1d2", "x",
                                           std::string("1\0", 2), "1\t", "12E3-"));

// Each text is one digit past an accepted case. With a point, eight digits are the most, counting
// integer digits but not the zeros that open the fraction: "1234.56789" has nine, while
// ".00012345678" has eight. "123456789.00" fails where a lone 0 fraction passes.
INSTANTIATE_TEST_SUITE_P(DigitLimit, EntryCheckRefuses,
                         ::testing::Values("1.23456789", "1234.56789", "0.12345678", ".123456789",
                                           ".000123456789", "12345678.1", "123456789.00",
                                           "1.00000000"));

// Just past each limit: leading digits 3402824 at X = 39, anything at X = 40 (1E39 is .1E40),
// 1401297 at X = -44, and X = -45 or below. Huge exponents are refused too.
INSTANTIATE_TEST_SUITE_P(SizeLimits, EntryCheckRefuses,
                         ::testing::Values("3402824E+32", "3.402824E+38", "-3.402824E38", "1E39",
                                           "1E+39", ".4E39", "0.3E39",
                                           "1000000000000000000000000000000000000000", "3402823E33",
                                           "1401297E-51", "1.401297E-45", "1E-45", "1E-46",
                                           ".1E-44", ".001E-42", "1E99999999999999999999",
                                           "1E-99999999999999999999",
                                           // 44 zeros after the point.
                                           ".000000000000000000000000000000000000000000001",
                                           "0.00000000000000000000000000000000000000000000"));

// Refused: an unknown radix letter, a sign or point, digits outside the radix, and more than 64
// bits, such as seventeen hexadecimal digits or twenty-three octal ones.
INSTANTIATE_TEST_SUITE_P(RadixNumbers, EntryCheckRefuses,
                         ::testing::Values("&B1", "&-", "&1", "&HG", "&H-1", "&O8", "&O9", "&H1.5",
                                           "&HFFFFFFFFFFFFFFFF0", "&O20000000000000000000000",
                                           // 22 octal digits may start with 0 or 1 only.
                                           "&O2000000000000000000000", "&O7777777777777777777777",
                                           "&O77777777777777777777777", "&&"));

TEST(EntryCheck, ValuesStayFiniteAlongTheUpperLimit) {
    // Every eight-digit mantissa at X = 39 whose leading seven digits pass.
    for (int last = 0; last <= 9; ++last) {
        const std::string text = "3.402823" + std::to_string(last) + "E+38";
        const EntryCheck check = check_entry(text);
        ASSERT_TRUE(check.acceptable) << text;
        // Mantissas from 3.4028236 on lie above FLT_MAX, yet they pass the seven-digit test, so
        // they must give FLT_MAX, not infinity.
        EXPECT_TRUE(std::isfinite(check.value)) << text << " gave " << check.value;
    }
}

// EXPECT_EQ alone cannot see the sign because -0.0f == 0.0f; signbit is what shows that "-0" gives
// a negative zero.
TEST(EntryCheck, NegativeZeroKeepsItsSign) {
    const EntryCheck check = check_entry("-0");
    ASSERT_TRUE(check.acceptable);
    EXPECT_EQ(0.0f, check.value);
    EXPECT_TRUE(std::signbit(check.value));
}

}  // namespace
}  // namespace lapscheme

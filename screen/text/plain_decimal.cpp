// The digits come from the scientific conversion, widened one digit at a time until they read
// back; where the point goes then depends on the exponent alone, so the form never depends on
// how a library's "%g" chooses between its two forms.
#include "screen/text/plain_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lapscheme {

namespace {

// Nine significant digits tell every single-precision value apart.
constexpr int most_significant_digits = 9;
// The plain form's range of decimal exponents: 0.00001 up to 9999999.
constexpr int smallest_plain_exponent = -5;
constexpr int largest_plain_exponent = 6;
// The most digits number entry takes in a number with a point, a "0" before it included.
constexpr int most_digits_with_point = 8;

std::string signed_exponent(int exponent) {
    return (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
}

}  // namespace

std::string plain_decimal(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";

    char scientific[32] = {};
    for (int count = 1; count <= most_significant_digits; ++count) {
        std::snprintf(scientific, sizeof scientific, "%.*e", count - 1, static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value) break;
    }
    // "-d.ddde+XX": the value is 0.dddd times ten to the exponent plus one.
    const std::string_view text(scientific);
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(scientific + e + 1);
    const int count = static_cast<int>(digits.size());
    const std::string sign = value < 0 ? "-" : "";

    if (exponent >= 0 && exponent <= largest_plain_exponent) {
        const int whole = exponent + 1;
        if (count <= whole) return sign + digits + std::string(std::size_t(whole - count), '0');
        if (count <= most_digits_with_point) {
            return sign + digits.substr(0, std::size_t(whole)) + "." +
                   digits.substr(std::size_t(whole));
        }
    }
    if (exponent < 0 && exponent >= smallest_plain_exponent && count <= most_digits_with_point) {
        const std::string zeros(std::size_t(-exponent - 1), '0');
        // The "0" before the point counts, and so do the zeros after it.
        const bool zero_fits = 1 + (-exponent - 1) + count <= most_digits_with_point;
        return sign + (zero_fits ? "0." : ".") + zeros + digits;
    }
    if (count <= most_digits_with_point) {
        std::string mantissa = digits.substr(0, 1);
        if (count > 1) mantissa += "." + digits.substr(1);
        return sign + mantissa + signed_exponent(exponent);
    }
    // Without a point the entry takes any number of digits.
    return sign + digits + signed_exponent(exponent - (count - 1));
}

}  // namespace lapscheme

// The digits come from the scientific conversion, widened one digit at a time until they read
// back; where the point goes then depends on the exponent alone, so the form never depends on
// how a library's "%g" chooses between its two forms.
#include "screen/text/plain_decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lapscheme {

namespace {

// Nine significant digits tell every single-precision value apart.
constexpr int most_significant_digits = 9;
// The plain form's range of decimal exponents: 0.00001 up to 9999999.
constexpr int smallest_plain_exponent = -5;
constexpr int largest_plain_exponent = 6;
// The most digits number entry takes in a number with a point, a "0" before it included.
constexpr int most_digits_with_point = 8;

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
    // "-d.ddde+XX": the significant digits, then the exponent after the 'e'.
    std::string digits;
    const char* c = scientific;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits += *c;
    }
    const int exponent = std::atoi(c + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string text = value < 0 ? "-" : "";
    // The digits with a point after the first `whole` of them (none when none follow).
    const auto place_point = [&](int whole) {
        text.append(digits, 0, std::size_t(whole));
        if (whole < count) text.append(".").append(digits, std::size_t(whole));
    };
    if (exponent >= 0 && exponent <= largest_plain_exponent &&
        (count <= exponent + 1 || count <= most_digits_with_point)) {
        place_point(exponent + 1);
        if (count < exponent + 1) text.append(std::size_t(exponent + 1 - count), '0');
        return text;
    }
    if (exponent < 0 && exponent >= smallest_plain_exponent && count <= most_digits_with_point) {
        // The "0" before the point counts for the entry, and so do the zeros after it.
        if (-exponent + count <= most_digits_with_point) text.append("0");
        text.append(".").append(std::size_t(-exponent - 1), '0').append(digits);
        return text;
    }
    // Exponent form; a value that needs nine digits keeps them without a point, as the entry
    // takes any number of digits there.
    const bool nine = count > most_digits_with_point;
    place_point(nine ? count : 1);
    const int shown_exponent = nine ? exponent - (count - 1) : exponent;
    return text.append(shown_exponent < 0 ? "E-" : "E+")
        .append(std::to_string(std::abs(shown_exponent)));
}

}  // namespace lapscheme

#include "screen/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lapscheme {

namespace {

constexpr int significant_digits = 7;
// The fixed form holds numbers below ten million whose last digit lies at most seven places
// below the point: exponent at most 6, exponent minus digit count at least -8.
constexpr int largest_fixed_exponent = 6;
constexpr int smallest_fixed_exponent_less_digits = -8;

}  // namespace

std::string number_text(float value) {
    // The conversions spell these in a platform's own way ("-nan" for a NaN whose sign bit
    // is set, as 0 / 0 gives); the sign of a NaN means nothing, so it is dropped.
    if (std::isnan(value)) return " nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : " inf";

    const double wide = value;
    // " d.ddddddE+xx": sign, seven digits around the point, exponent.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "% .6E", wide);
    const char sign = scientific[0];
    std::string mantissa;
    mantissa += scientific[1];
    mantissa.append(scientific + 3, significant_digits - 1);
    // "E", the exponent's sign and at least two digits: already the form the text ends with.
    const std::string exponent_part = std::strchr(scientific, 'E');
    const int exponent = std::atoi(exponent_part.c_str() + 1);

    const auto last_nonzero = mantissa.find_last_not_of('0');
    if (last_nonzero == std::string::npos) return " 0";  // zero, negative zero too
    const int digits = static_cast<int>(last_nonzero) + 1;

    if (exponent <= largest_fixed_exponent &&
        exponent - digits >= smallest_fixed_exponent_less_digits) {
        const int decimals = std::max(0, digits - exponent - 1);
        char fixed[32];
        std::snprintf(fixed, sizeof fixed, "% .*f", decimals, wide);
        std::string text = fixed;
        if (text.size() > 1 && text[1] == '0') text.erase(1, 1);
        return text;
    }

    std::string text(1, sign);
    text += mantissa[0];
    if (digits > 1) {
        text += '.';
        text.append(mantissa, 1, digits - 1);
    }
    return text + exponent_part;
}

}  // namespace lapscheme

// Any single-precision value through number_text. A finite value's text reads back (strtod)
// to the same number as its seven-digit scientific form "% .6E", starts with its sign
// character, has no 0 before the point and no trailing zeros after it, takes the fixed form
// exactly when the exponent is at most 6 and the exponent less the digit count at least -8,
// and in the scientific form spells the significant digits, E, the exponent's sign and at
// least two exponent digits. Infinities and NaN give " inf", "-inf" and " nan".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/text/number_text.h"

namespace {

[[noreturn]] void fail(const char* what, float value, const std::string& text) {
    std::fprintf(stderr, "%s: %.9g gave \"%s\"\n", what, static_cast<double>(value), text.c_str());
    std::abort();
}

void check_finite(float value, const std::string& text) {
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "% .6E", static_cast<double>(value));
    if (std::strtod(text.c_str(), nullptr) != std::strtod(scientific, nullptr)) {
        fail("reads back to another number", value, text);
    }

    // " d.ddddddE+xx": the seven digits and the power of ten of the first.
    const std::string digits_of_form =
        std::string(1, scientific[1]) + std::string(scientific + 3, 6);
    const int exponent = std::atoi(std::strchr(scientific, 'E') + 1);
    const auto last_nonzero = digits_of_form.find_last_not_of('0');
    if (last_nonzero == std::string::npos) {
        if (text != " 0") fail("zero is not \" 0\"", value, text);
        return;
    }
    const int digits = static_cast<int>(last_nonzero) + 1;

    if (text.size() < 2 || text[0] != scientific[0]) fail("wrong sign character", value, text);
    if (text[1] == '0') fail("a 0 before the point", value, text);
    const bool fixed = exponent <= 6 && exponent - digits >= -8;
    const auto point = text.find('.');
    const auto e = text.find('E');
    if (fixed) {
        if (e != std::string::npos) fail("exponent form where the fixed form fits", value, text);
        const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
        const int wanted = std::max(0, digits - exponent - 1);
        if (decimals != static_cast<std::size_t>(wanted))
            fail("wrong number of decimals", value, text);
        if (point != std::string::npos && text.back() == '0') fail("trailing zero", value, text);
        if (point == text.size() - 1) fail("a point without decimals", value, text);
    } else {
        std::string wanted(1, scientific[0]);
        wanted += digits_of_form[0];
        if (digits > 1)
            wanted += "." + digits_of_form.substr(1, static_cast<std::size_t>(digits - 1));
        char exponent_text[16];
        std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        wanted += exponent_text;
        if (text != wanted) fail("wrong exponent form", value, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    const std::string text = lapscheme::number_text(value);
    if (std::isnan(value)) {
        if (text != " nan") fail("NaN is not \" nan\"", value, text);
    } else if (std::isinf(value)) {
        if (text != (value > 0 ? " inf" : "-inf")) fail("wrong infinity", value, text);
    } else {
        check_finite(value, text);
    }
    return 0;
}

#include "screen/entry/entry_check.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace lapscheme {
namespace {

constexpr EntryCheck refused{};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

// "&", "&H" with up to 16 hexadecimal digits, "&O" with up to 22 octal digits. Both limits
// keep the number within 64 unsigned bits.
EntryCheck check_radix_number(std::string_view text) {
    if (text.size() == 1) return {true, 0.0f};
    const char kind = text[1];
    const std::string_view digits = text.substr(2);
    std::uint64_t number = 0;
    if (kind == 'H' || kind == 'h') {
        if (digits.size() > 16 || !std::all_of(digits.begin(), digits.end(), is_hex_digit)) {
            return refused;
        }
        for (const char c : digits) number = number * 16 + static_cast<unsigned>(hex_value(c));
    } else if (kind == 'O' || kind == 'o') {
        if (digits.size() > 22 || !std::all_of(digits.begin(), digits.end(), is_octal_digit)) {
            return refused;
        }
        if (digits.size() == 22 && digits[0] != '0' && digits[0] != '1') return refused;
        for (const char c : digits) number = number * 8 + static_cast<unsigned>(c - '0');
    } else {
        return refused;
    }
    return {true, static_cast<float>(number)};
}

std::string_view take_digits(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && is_digit(text[position])) ++position;
    return text.substr(start, position - start);
}

bool has_nonzero_digit(std::string_view digits) {
    return std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// The first seven significant digits of the mantissa, padded with zeros, for comparing
// with the digits of the largest and smallest single-precision magnitudes.
std::string leading_seven_digits(std::string_view integer_digits, std::string_view fraction) {
    std::string digits = std::string(integer_digits) + std::string(fraction);
    digits.erase(0, digits.find_first_not_of('0'));
    digits.resize(7, '0');
    return digits;
}

// The value of a text that passed the grammar; a beginning such as "-", "." or "1E-"
// converts to the digits it holds so far.
float decimal_value(std::string_view text) {
    const std::string terminated(text);
    const float value = std::strtof(terminated.c_str(), nullptr);
    // The size limits admit a few texts just above the largest single-precision number
    // (3.4028236E+38); those take the largest finite value rather than an infinity.
    if (std::isinf(value)) return std::copysign(FLT_MAX, value);
    return value;
}

EntryCheck check_decimal_number(std::string_view text) {
    std::size_t position = 0;
    if (position < text.size() && text[position] == '-') ++position;

    // Integer part: a lone 0, or a run of digits that does not start with 0.
    std::string_view integer_digits;
    const bool lone_zero = position < text.size() && text[position] == '0';
    if (lone_zero) {
        integer_digits = text.substr(position, 1);
        ++position;
        if (position < text.size() && text[position] != '.') return refused;
    } else {
        integer_digits = take_digits(text, position);
    }

    bool has_point = false;
    std::string_view fraction;
    if (position < text.size() && text[position] == '.') {
        has_point = true;
        ++position;
        fraction = take_digits(text, position);
    }

    long long exponent = 0;
    if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
        if (!has_point) {
            if (integer_digits.empty() || lone_zero) return refused;
        } else if (fraction.empty() ||
                   !(has_nonzero_digit(integer_digits) || has_nonzero_digit(fraction))) {
            return refused;
        }
        ++position;
        bool exponent_negative = false;
        if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
            exponent_negative = text[position] == '-';
            ++position;
        }
        const std::string_view exponent_digits = take_digits(text, position);
        if (exponent_digits.size() > 1 && exponent_digits[0] == '0') return refused;
        // Beyond this bound the exponent is refused whatever the mantissa (at most 255
        // characters), so the bound keeps the sum from overflowing without changing a verdict.
        constexpr long long exponent_bound = 100000;
        for (const char c : exponent_digits) {
            exponent = std::min(exponent * 10 + (c - '0'), exponent_bound);
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (position != text.size()) return refused;

    // Size limits, which keep the value inside the single-precision range.
    const auto zeros_after_point =
        static_cast<long long>(std::min(fraction.find_first_not_of('0'), fraction.size()));
    if (zeros_after_point >= 44) return refused;
    if (has_nonzero_digit(integer_digits) || has_nonzero_digit(fraction)) {
        // "5.0" has no more precision than "5", so its fraction does not count.
        const bool counted_fraction = !fraction.empty() && fraction != "0";
        if (counted_fraction) {
            const std::size_t digit_count =
                integer_digits.empty()
                    ? fraction.size() - static_cast<std::size_t>(zeros_after_point)
                    : integer_digits.size() + fraction.size();
            if (digit_count > 8) return refused;
        }
        const long long magnitude =
            (integer_digits.empty() ? -zeros_after_point
                                    : static_cast<long long>(integer_digits.size())) +
            exponent;
        const std::string leading = leading_seven_digits(integer_digits, fraction);
        if (magnitude > 39 || (magnitude == 39 && leading > "3402823")) return refused;
        if (magnitude < -44 || (magnitude == -44 && leading < "1401298")) return refused;
    }

    return {true, decimal_value(text)};
}

}  // namespace

EntryCheck check_entry(std::string_view text) {
    if (text.empty()) return {true, 0.0f};
    if (text[0] == '&') return check_radix_number(text);
    return check_decimal_number(text);
}

}  // namespace lapscheme

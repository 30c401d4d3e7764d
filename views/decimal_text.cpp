#include "views/decimal_text.h"

#include <cstdio>

namespace lapscheme::views {

std::string fixed_decimals(double value, int decimals) {
    // Written once where it fits, as nearly every number of a view does (the page is handed
    // thousands of them at each pause); measured first where it does not.
    char fitted[48];
    const int length = std::snprintf(fitted, sizeof fitted, "%.*f", decimals, value);
    std::string text;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof fitted) {
        text.assign(fitted, static_cast<std::size_t>(length));
    } else {
        text.assign(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    }
    // A negative value that rounds to zero keeps its sign in printf: -0.0000001 is "-0.000".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace lapscheme::views

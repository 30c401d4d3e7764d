#include "views/decimal_text.h"

#include <cstdio>

namespace lapscheme::views {

std::string fixed_decimals(double value, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    // A negative value that rounds to zero keeps its sign in printf: -0.0000001 is "-0.000".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace lapscheme::views

// The check that number entry runs after every keystroke: the entry text must always be a
// number or the beginning of one, small enough for single precision. Kept free of the
// screen so the whole rule table can be tested on its own.
#pragma once

#include <string_view>

namespace lapscheme {

struct EntryCheck {
    bool acceptable = false;
    float value = 0.0f;  // the text's single-precision value; 0 when not acceptable
};

// Decides whether text is a number (decimal, or "&H" hexadecimal, or "&O" octal) or the
// beginning of one, within the size limits, and gives its value. A beginning ("-", ".",
// "1E-") has the value of its digits so far. The value is always finite.
EntryCheck check_entry(std::string_view text);

}  // namespace lapscheme

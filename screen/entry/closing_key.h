// Which keys answer the end of a run: the wait after the drawing and the closing prompt.
// The speed keys do not: a user still holding "+" to hurry the last elements of the scheme
// would otherwise throw the finished picture away with the presses it had no use for.
#pragma once

#include <string_view>

namespace lapscheme {

// True for any key text but "+" and "-" (and the empty text of no key). Only the exact
// one-character texts are speed keys; a NUL and a scan code is some other key.
constexpr bool answers_closing_wait(std::string_view key_text) {
    return !key_text.empty() && key_text != "+" && key_text != "-";
}

}  // namespace lapscheme

// A text as a JSON string: the page parses what the program hands it, so every quote,
// backslash and control character in a question or a note is escaped as it is written.
#pragma once

#include <string>
#include <string_view>

namespace lapscheme::views {

// The text in double quotes, escaped; other characters (UTF-8 such as "⊗") as they stand.
std::string json_text(std::string_view text);

}  // namespace lapscheme::views

// The two prompts of parameter entry as the screen prints them, and what row 4 asks after a
// refused pair, so that what says them in words (the page's status line) uses the screen's.
#pragma once

#include <string_view>

namespace lapscheme {

inline constexpr std::string_view slots_prompt = " Z=";
inline constexpr std::string_view poles_prompt = " p'=";
inline constexpr std::string_view both_again = "Type both again.";

}  // namespace lapscheme

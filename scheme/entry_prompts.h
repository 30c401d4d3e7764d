// The two prompts of parameter entry as the screen prints them, so that what names them in
// words (the page's status line) knows which number each asks for.
#pragma once

#include <string_view>

namespace lapscheme {

inline constexpr std::string_view slots_prompt = " Z=";
inline constexpr std::string_view poles_prompt = " p'=";

}  // namespace lapscheme

// The text of a single-precision number as the program prints it: a sign character, up to
// seven significant digits, no 0 before the point, exponent form for very large or small values.
#pragma once

#include <string>

namespace lapscheme {

// Returns the text without the space the program prints after a number. Infinities give
// " inf" and "-inf", every not-a-number " nan".
std::string number_text(float value);

}  // namespace lapscheme

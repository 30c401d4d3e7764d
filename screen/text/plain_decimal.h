// A single-precision value as a name, a title, a file name or a link writes it: plain decimal
// that a person reads at once (30, 10, 25.471, 8.4) and that number entry takes back as the
// very same value, so that a link reopens the scheme it names.
#pragma once

#include <string>

namespace lapscheme {

// The fewest significant digits that read back as value, in plain decimal from 0.00001 up to
// below ten million ("9999999", "0.5", "0.00001") and in exponent form beyond ("1E+7",
// "1.5E-7", without a leading zero in the exponent, as the entry takes it). Within the entry's
// limit of eight digits in a number with a point: a fraction below 1 that the "0" would take
// past it drops the "0" (".33333334"), and the rare value that needs nine digits is written
// as those digits without a point and an exponent ("123456787E-5"). Zero is "0", the
// infinities "inf" and "-inf", a not-a-number "nan".
std::string plain_decimal(float value);

}  // namespace lapscheme

// Numbers written with a fixed count of decimals, as the views, their words, their tables and
// the exports print them (the program's own screen writes numbers its own way).
#pragma once

#include <string>

namespace lapscheme::views {

// "0.960", "-1.50", "12": value rounded to that many decimals. A value that rounds to zero
// is "0.000", never "-0.000": a factor, a current or an MMF of none has no sign.
std::string fixed_decimals(double value, int decimals);

}  // namespace lapscheme::views

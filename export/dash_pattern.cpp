// The mask is read round its 16 bits from the first step where an on run begins.
#include "export/dash_pattern.h"

namespace lapscheme::render {

namespace {

constexpr int pattern_length = 16;

}  // namespace

DashPattern dash_pattern(std::uint16_t mask) {
    if (mask == 0 || mask == 0xFFFF) return {};
    const auto lit = [mask](int step) {
        return ((mask >> (15 - (step % pattern_length))) & 1u) != 0;
    };
    int start = 0;
    while (!(lit(start) && !lit(start + pattern_length - 1))) ++start;
    DashPattern pattern;
    bool on = true;
    double length = 0;
    for (int step = start; step < start + pattern_length; ++step) {
        if (lit(step) != on) {
            pattern.runs.push_back(length);
            length = 0;
            on = !on;
        }
        ++length;
    }
    pattern.runs.push_back(length);
    pattern.offset = (pattern_length - start) % pattern_length;
    return pattern;
}

}  // namespace lapscheme::render

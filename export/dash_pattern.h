// A dashed line's 16-bit mask as the on and off lengths a vector stroke takes: bit 15 is
// the line's first pixel, each bit one pixel step, the pattern repeating along the line.
#pragma once

#include <cstdint>
#include <vector>

namespace lapscheme::render {

struct DashPattern {
    // On and off lengths in pixel steps, starting with an on run; empty for a solid line.
    std::vector<double> runs;
    // How far into the runs the line's first pixel lies, in pixel steps.
    double offset = 0;
    bool operator==(const DashPattern&) const = default;
};

// The runs of mask, started at an on run whose step before is off, so a run that wraps
// from bit 0 round to bit 15 stays one run. A mask with every bit set, or none, has no runs:
// its line is solid, or not drawn at all.
DashPattern dash_pattern(std::uint16_t mask);

}  // namespace lapscheme::render

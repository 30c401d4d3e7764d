/*
 * Groups slots by the angle of their fundamental phasor, taking each slot once, at its first
 * conductor. The angle is folded into 0 to 360 degrees and rounded to a millionth of a degree as a
 * map key. Slots with equal phasors therefore share a spoke, and the map returns the spokes in
 * ascending angle.
 */
#include "views/star_spokes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace lapscheme::views {

std::vector<Spoke> spokes_of(const WindingModel& model) {
    std::map<long long, Spoke> by_angle;
    std::vector<double> seen_slots;
    for (const Conductor& conductor : model.conductors) {
        if (std::find(seen_slots.begin(), seen_slots.end(), conductor.slot) != seen_slots.end()) {
            continue;
        }
        seen_slots.push_back(conductor.slot);
        const std::complex<double> phasor = slot_phasor(model, conductor.slot, 1);
        double angle = std::arg(phasor) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        // Angles a millionth of a degree apart are one phasor.
        long long key = std::llround(angle * 1e6);
        // A slot rounding up to 360 degrees points the same way as 0, so it joins that spoke.
        if (key == 360'000'000) key = 0;
        Spoke& spoke = by_angle[key];
        spoke.angle_deg = static_cast<double>(key) / 1e6;
        spoke.slots.push_back(&conductor);
    }
    std::vector<Spoke> spokes;
    for (auto& [key, spoke] : by_angle) spokes.push_back(std::move(spoke));
    return spokes;
}

}  // namespace lapscheme::views

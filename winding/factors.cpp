/*
 * Gives unit EMF phasors of slots and conductors by their place on the star of slots, and from
 * them the distribution, pitch and winding factors of a harmonic order. factors() sums phase U's
 * top-layer phasors for k_d and takes k_p from the span in whole numbers.
 */
#include "winding/factors.h"

#include <cmath>
#include <numbers>

namespace lapscheme::winding {

std::complex<double> slot_phasor(const Winding& winding, int slot, int order) {
    const long long z = winding.slot_count;
    const long long steps =
        (static_cast<long long>(order) * (slot - 1) * (winding.pole_count / 2)) % z;
    const double turn =
        -2.0 * std::numbers::pi * static_cast<double>(steps) / static_cast<double>(z);
    // Exact at the quarter turns, where sin and cos of a rounded angle give 1e-16 for 0.
    if (4 * steps % z == 0) {
        static constexpr std::complex<double> quarters[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
        return quarters[4 * steps / z];
    }
    return std::polar(1.0, turn);
}

std::complex<double> conductor_phasor(const Winding& winding, const Conductor& conductor,
                                      int order) {
    return static_cast<double>(conductor.direction) * slot_phasor(winding, conductor.slot, order);
}

std::complex<double> phase_sum(const Winding& winding, Phase phase, int order) {
    std::complex<double> sum;
    for (const auto* layer : {&winding.top, &winding.bottom}) {
        for (const Conductor& c : *layer) {
            if (c.phase == phase) sum += conductor_phasor(winding, c, order);
        }
    }
    return sum;
}

Factors factors(const Winding& winding, int order) {
    Factors f;
    f.order = order;
    std::complex<double> sum;
    int count = 0;
    for (const Conductor& c : winding.top) {
        if (c.phase != Phase::u) continue;
        sum += conductor_phasor(winding, c, order);
        ++count;
    }
    // Reversed U- conductors add in phase with U+. For example, Z = 24, p' = 4 gives eight U
    // conductors summing to 8 cos 15 degrees, so k_d is about 0.966.
    f.distribution = count > 0 ? std::abs(sum) / count : 0;
    // y / tau = y * p' / Z; whole multiples of the full pitch give an exact sine.
    const long long numerator =
        static_cast<long long>(order) * winding.coil_span * winding.pole_count;
    const long long denominator = winding.slot_count;
    if (numerator % denominator == 0) {
        const long long quarters = numerator / denominator;  // in quarter turns of 90 degrees
        // The sine of q quarter turns is 0 for even q, 1 for q = 1 mod 4 and -1 for q = 3 mod 4.
        // For example, y = 6 with Z = 24, p' = 4 gives q = 1 and k_p = 1.
        f.pitch = quarters % 2 == 0 ? 0.0 : (quarters % 4 == 1 ? 1.0 : -1.0);
    } else {
        f.pitch = std::sin(std::numbers::pi / 2 * static_cast<double>(numerator) /
                           static_cast<double>(denominator));
    }
    f.winding = f.distribution * f.pitch;
    return f;
}

}  // namespace lapscheme::winding

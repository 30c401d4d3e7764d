// The winding factors of a winding laid out by the star of slots, for the fundamental and the
// harmonics: what a phase's conductors add up to against what they would give in phase.
#pragma once

#include <complex>

#include "winding/winding.h"

namespace lapscheme::winding {

struct Factors {
    int order = 1;            // electrical: 1 for the fundamental, 5 for the fifth...
    double distribution = 0;  // k_d over the phase's top-layer conductors
    double pitch = 0;         // k_p = sin(order * y / pole pitch * 90 degrees)
    double winding = 0;       // k_w = k_d * k_p
};

// The EMF of slot's conductor for the order, of unit size, by the slot's place on the star of
// slots: each slot lags the one before by order * p'/2 turns of a Z-th of the circle, reduced
// in whole numbers so that quarter turns come out exact.
std::complex<double> slot_phasor(const Winding& winding, int slot, int order);

// The EMF of a conductor: its slot's, reversed for current out of the page.
std::complex<double> conductor_phasor(const Winding& winding, const Conductor& conductor,
                                      int order);

// The sum of a phase's conductor EMFs over both layers, for the order.
std::complex<double> phase_sum(const Winding& winding, Phase phase, int order);

// k_d, k_p and k_w of the order for phase U (the other phases are the same, turned).
Factors factors(const Winding& winding, int order);

}  // namespace lapscheme::winding

// The winding factors of the fundamental and the harmonics, and the angles between the
// phases, from the winding model: what the tables and symbols drawn actually give.
#pragma once

#include <array>
#include <complex>
#include <optional>
#include <vector>

#include "views/winding_model.h"

namespace lapscheme::views {

struct FactorRow {
    int order = 1;
    double distribution = 0;  // k_d: |sum E| / sum |E| over U's top-layer conductors
    double pitch = 0;         // k_p: sin(order * y / pole pitch * 90 degrees)
    double winding = 0;       // k_w = k_d * k_p
};

// 1, 3, 5, 7, 9, 11, 13, then the first slot harmonics 2Z/p' - 1 and 2Z/p' + 1 where they
// are odd whole numbers not listed yet.
std::vector<int> factor_orders(double slots, double poles);

double pitch_factor(int order);
// For coils of coil_span slots in a pole pitch of pole_pitch slots: sin(order * coil_span /
// pole_pitch * 90 degrees); exactly the full pitch's where the two are equal.
double pitch_factor(int order, double coil_span, double pole_pitch);

// Over one layer's conductors of a phase whose current direction is known; none when the
// phase has no such conductor.
std::optional<double> distribution_factor(const WindingModel& model, Phase phase, Layer layer,
                                          int order);

// One row per order, for U's top layer; empty while U has no conductor with a known
// current direction.
std::vector<FactorRow> winding_factors(const WindingModel& model);

// |sum E| / sum |E| of the order over a phase's conductors of both layers whose current
// direction is known, as the tables and symbols assign them; none without any. For a
// balanced winding it is |k_w| of that order.
std::optional<double> both_layers_factor(const WindingModel& model, Phase phase, int order);

// The sum of the fundamental EMFs of a phase's conductors, both layers; none without any.
std::optional<std::complex<double>> phase_sum(const WindingModel& model, Phase phase);

// How far V lags U, W lags V and U lags W, in degrees from 0 to 360 (120 each for a
// balanced winding); none where a phase has no sum.
std::array<std::optional<double>, 3> phase_lags_deg(const WindingModel& model);

}  // namespace lapscheme::views

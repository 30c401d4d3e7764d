// Distribution factors are summed from the conductors' phasors, so a fractional or odd pair
// gives what its drawing gives, not what a formula for the ideal winding would.
#include "views/winding_factors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lapscheme::views {

std::vector<int> factor_orders(double slots, double poles) {
    std::vector<int> orders = {1, 3, 5, 7, 9, 11, 13};
    // Twice the slots over the poles: 36 slots and 4 poles give 18, so 17 and 19 follow 13; 24
    // slots and 4 poles give 12, whose 11 and 13 are already listed.
    const double per_pole_pair = 2 * slots / poles;
    for (const double order : {per_pole_pair - 1, per_pole_pair + 1}) {
        // Skipped: zero poles (infinite), fractions such as 12.5, orders under 1, and orders over
        // a million, which keeps the int cast in range.
        if (!std::isfinite(order) || order < 1 || order > 1e6 || order != std::floor(order)) {
            continue;
        }
        const int whole = static_cast<int>(order);
        if (whole % 2 == 1 && std::find(orders.begin(), orders.end(), whole) == orders.end()) {
            orders.push_back(whole);
        }
    }
    return orders;
}

double pitch_factor(int order) {
    // sin(order * 90 degrees) for odd orders is +1 or -1; even orders give 0.
    switch (order % 4) {
        case 1:
            return 1;
        case 3:
            return -1;
        default:
            return 0;
    }
}

double pitch_factor(int order, double coil_span, double pole_pitch) {
    // Equal spans take the exact 1, -1 or 0 instead of a sine that rounds near them; a span of 7
    // in a pitch of 9 gives sin 70° = 0.9397 for the fundamental.
    if (coil_span == pole_pitch) return pitch_factor(order);
    return std::sin(order * coil_span / pole_pitch * std::numbers::pi / 2);
}

std::optional<double> distribution_factor(const WindingModel& model, Phase phase, Layer layer,
                                          int order) {
    std::complex<double> sum = 0;
    double lengths = 0;
    for (const Conductor& conductor : model.conductors) {
        if (conductor.phase != phase || conductor.layer != layer || conductor.sign == 0) continue;
        sum += conductor_phasor(model, conductor, order);
        lengths += 1;
    }
    if (lengths == 0) return std::nullopt;
    // Each signed phasor has length 1, so the sum's mean length lies from 0 to 1, and reaches 1
    // only when all point the same way.
    return std::abs(sum) / lengths;
}

std::vector<FactorRow> winding_factors(const WindingModel& model) {
    std::vector<FactorRow> rows;
    // The same conductors count for every order, so once the fundamental has a value each order
    // does, and the dereference below always finds one.
    if (!distribution_factor(model, Phase::u, Layer::top, 1)) return rows;
    for (const int order : factor_orders(model.slot_count, model.pole_count)) {
        FactorRow row;
        row.order = order;
        row.distribution = *distribution_factor(model, Phase::u, Layer::top, order);
        row.pitch = pitch_factor(order, model.coil_span, model.pole_pitch);
        // A negative pitch factor makes k_w negative for that order.
        row.winding = row.distribution * row.pitch;
        rows.push_back(row);
    }
    return rows;
}

std::optional<double> both_layers_factor(const WindingModel& model, Phase phase, int order) {
    std::complex<double> sum = 0;
    double lengths = 0;
    for (const Conductor& conductor : model.conductors) {
        if (conductor.phase != phase || conductor.sign == 0) continue;
        sum += conductor_phasor(model, conductor, order);
        lengths += 1;
    }
    if (lengths == 0) return std::nullopt;
    return std::abs(sum) / lengths;
}

std::optional<std::complex<double>> phase_sum(const WindingModel& model, Phase phase) {
    std::complex<double> sum = 0;
    // Kept apart from the sum, so a phase whose phasors cancel still gives a zero sum rather than
    // none.
    bool any = false;
    for (const Conductor& conductor : model.conductors) {
        if (conductor.phase != phase || conductor.sign == 0) continue;
        sum += conductor_phasor(model, conductor, 1);
        any = true;
    }
    if (!any) return std::nullopt;
    return sum;
}

std::array<std::optional<double>, 3> phase_lags_deg(const WindingModel& model) {
    const std::array<std::optional<std::complex<double>>, 3> sums = {
        phase_sum(model, Phase::u), phase_sum(model, Phase::v), phase_sum(model, Phase::w)};
    std::array<std::optional<double>, 3> lags;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& leading = sums[i];
        const auto& lagging = sums[(i + 1) % 3];
        if (!leading || !lagging || std::abs(*leading) < 1e-9 || std::abs(*lagging) < 1e-9) {
            continue;
        }
        // arg(leading / lagging) is the leading angle minus the lagging one: U at 0 and V at -120
        // give 120, and a result of -120 is moved up to 240.
        double lag = std::arg(*leading / *lagging) * 180.0 / std::numbers::pi;
        if (lag < 0) lag += 360;
        lags[i] = lag;
    }
    return lags;
}

}  // namespace lapscheme::views

// The staircase is the integral of the slot currents round the air gap: its order n comes
// from the slots' sum Σ a(k) e^(-i n θ_k) divided by i n, so its amplitude is that sum's
// length over π n and its peak a quarter of the order's period after the sum's angle.
#include "views/field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "views/winding_factors.h"

namespace lapscheme::views {

namespace {

constexpr double degrees = std::numbers::pi / 180;

// The slot count Z as a whole number of slots: 0 before the pair is entered or when the count is
// not a finite number of at least 1, else its whole part, so 36.7 gives 36. Every Field built here
// has this many slots.
std::size_t slots_of(const WindingModel& model) {
    if (!model.entered || !std::isfinite(model.slot_count) || model.slot_count < 1) return 0;
    return static_cast<std::size_t>(std::floor(model.slot_count));
}

// The conductors that carry current, with the phase whose current they carry.
template <typename Visit>
void for_each_carrying(const WindingModel& model, FieldSides sides, Visit visit) {
    // With as_assigned, each conductor that has a phase and a nonzero sign is visited once, in the
    // order of model.conductors, and is charged to its own c.phase.
    if (sides == FieldSides::as_assigned) {
        for (const Conductor& c : model.conductors) {
            if (c.phase && c.sign != 0) visit(c, *c.phase);
        }
        return;
    }
    // With drawn_so_far, the conductors come from each phase's path sides in the order U, V, W.
    // Each one is charged to the phase whose path lists it, not to c.phase, and a zero sign still
    // drops it.
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        for (const std::size_t index : model.path_sides[index_of(phase)]) {
            const Conductor& c = model.conductors[index];
            if (c.sign != 0) visit(c, phase);
        }
    }
}

// Adds each carrying conductor's sign times its phase current into its slot, skipping a conductor
// whose floored slot lies outside 1 to Z. It then integrates round the gap. Example: Z = 4 with a
// = 1, 0, -1, 0 gives running sums 1, 1, 0, 0. Their mean is 0.5, so F = 0.5, 0.5, -0.5, -0.5.
Field field_of_currents(const WindingModel& model, const std::array<double, 3>& currents,
                        FieldSides sides) {
    Field field;
    field.slots.resize(slots_of(model));
    for_each_carrying(model, sides, [&](const Conductor& c, Phase phase) {
        const double slot = std::floor(c.slot);
        if (slot < 1 || slot > static_cast<double>(field.slots.size())) return;
        SlotField& s = field.slots[static_cast<std::size_t>(slot) - 1];
        s.ampere_conductors += c.sign * currents[index_of(phase)];
        s.phases[index_of(phase)] = true;
        field.any_sides = true;
    });
    // The running sum includes slot k itself. Subtracting the mean afterwards gives a staircase
    // that averages zero round the turn.
    double running = 0;
    double total = 0;
    for (SlotField& s : field.slots) {
        running += s.ampere_conductors;
        s.mmf = running;
        total += running;
    }
    if (!field.slots.empty()) {
        const double mean = total / static_cast<double>(field.slots.size());
        for (SlotField& s : field.slots) s.mmf -= mean;
    }
    return field;
}

// cos of whole degrees, exact where it is 0, 1/2 or 1.
double cos_deg(double angle_deg) {
    // The wrapped angle is compared with the exact values first, so the currents at those angles
    // carry none of std::cos's rounding. At ωt = 90, i_U is exactly 0, and at ωt = 0, i_V and i_W
    // are exactly -0.5.
    const double reduced = wrapped_angle_deg(angle_deg);
    if (reduced == 90 || reduced == 270) return 0;
    if (reduced == 60 || reduced == 300) return 0.5;
    if (reduced == 120 || reduced == 240) return -0.5;
    return std::cos(reduced * degrees);
}

}  // namespace

// std::fmod keeps the sign of its argument, so -30 gives -30 and then 330. A tiny negative rest
// can round to exactly 360 once 360 is added, and that case is mapped to 0 so the result stays
// below 360.
double wrapped_angle_deg(double wt_deg) {
    double reduced = std::fmod(wt_deg, 360.0);
    if (reduced < 0) reduced += 360;
    return reduced == 360 ? 0 : reduced;
}

// Each phase lags the one before by 120°. At ωt = 0 the currents are 1, -0.5 and -0.5.
std::array<double, 3> phase_currents(double wt_deg) {
    return {cos_deg(wt_deg), cos_deg(wt_deg - 120), cos_deg(wt_deg - 240)};
}

Field field_at(const WindingModel& model, double wt_deg, FieldSides sides) {
    Field field = field_of_currents(model, phase_currents(wt_deg), sides);
    field.wt_deg = wrapped_angle_deg(wt_deg);
    return field;
}

// Index k stands at θ = 360° k / Z. n k is reduced modulo Z before it is divided, so the phase is
// a fraction of one turn. For Z = 36, n = 50 and k = 10: 500 mod 36 = 32, so the term turns by
// 32/36 of a turn.
std::complex<double> slot_sum(const Field& field, int mechanical_order) {
    std::complex<double> sum = 0;
    const double z = static_cast<double>(field.slots.size());
    for (std::size_t k = 0; k < field.slots.size(); ++k) {
        // Whole turns taken out first, so that the angle stays exact for high orders.
        const double turns = std::fmod(mechanical_order * static_cast<double>(k), z) / z;
        sum += field.slots[k].ampere_conductors * std::polar(1.0, -2 * std::numbers::pi * turns);
    }
    return sum;
}

// Orders below 1 give 0, which also keeps the division by π n away from zero. Example: a single
// slot with a = 1 has |sum| = 1 for every n, so A_1 ≈ 0.318 and A_2 ≈ 0.159.
double harmonic_amplitude(const Field& field, int mechanical_order) {
    if (mechanical_order < 1) return 0;
    return std::abs(slot_sum(field, mechanical_order)) / (std::numbers::pi * mechanical_order);
}

// A fractional or odd p' gives false. The upper bound keeps p' / 2 within an int when
// mechanical_order_of converts it.
bool electrical_orders(const WindingModel& model) {
    return model.pole_count >= 2 && std::fmod(model.pole_count, 2.0) == 0 && model.pole_count < 1e6;
}

// Example: p' = 4 and order 5 give mechanical order 10. Without electrical orders the order is
// already mechanical.
int mechanical_order_of(const WindingModel& model, int order) {
    if (!electrical_orders(model)) return order;
    return order * static_cast<int>(model.pole_count / 2);
}

// The reference is first the largest amplitude. For electrical orders it is then replaced by the
// fundamental's amplitude, so relatives are A_ν / A_1 and can exceed 1. If the reference fails the
// threshold, every relative stays 0. A highest_order below 1 gives no rows.
std::vector<SpectrumRow> field_spectrum(const WindingModel& model, const Field& field,
                                        int highest_order) {
    std::vector<SpectrumRow> rows;
    double reference = 0;
    for (int order = 1; order <= highest_order; ++order) {
        SpectrumRow row;
        row.order = order;
        row.amplitude = harmonic_amplitude(field, mechanical_order_of(model, order));
        rows.push_back(row);
        reference = std::max(reference, row.amplitude);
    }
    if (electrical_orders(model) && !rows.empty()) reference = rows.front().amplitude;
    // A wave of less than a billionth of the largest is taken for none.
    if (reference > 1e-9 * std::max(1.0, reference)) {
        for (SpectrumRow& row : rows) row.relative = row.amplitude / reference;
    }
    return rows;
}

// This looks only at one instant's relative amplitude. With the threshold of 1e-6, an order counts
// as 0 even where a trace of rounding remains.
bool cancelled_order(const WindingModel& model, const SpectrumRow& row) {
    return electrical_orders(model) && row.order % 3 == 0 && row.relative <= 1e-6;
}

std::optional<double> factor_mark(const WindingModel& model, int order) {
    if (!electrical_orders(model) || order % 3 == 0) return std::nullopt;
    const auto k_w1 = both_layers_factor(model, Phase::u, 1);
    if (!k_w1 || *k_w1 <= 1e-9) return std::nullopt;
    return both_layers_factor(model, Phase::u, order).value_or(0) / (order * *k_w1);
}

// The wave of order n is the sum divided by i n. Its peak therefore lies at (90° − arg) / n, taken
// into one period of 360 / n. Example: arg = -90° with n = 2 gives 180 / 2 = 90, inside the 180°
// period. arg = 150° with n = 1 gives -60, which becomes 300. A result equal to the period by
// rounding becomes 0.
std::optional<double> wave_peak_deg(const Field& field, int mechanical_order) {
    if (mechanical_order < 1 || harmonic_amplitude(field, mechanical_order) < 1e-9) {
        return std::nullopt;
    }
    const double period = 360.0 / mechanical_order;
    const double angle = std::arg(slot_sum(field, mechanical_order)) / degrees;
    double peak = std::fmod((90 - angle) / mechanical_order, period);
    if (peak < 0) peak += period;
    return peak >= period ? 0 : peak;
}

// The 1e-9 margin keeps a place that reaches 360 only by rounding from being listed again after 0.
// Example: first_deg = 30 with n = 3 gives 30, 150 and 270.
std::vector<double> places_over_turn(double first_deg, int mechanical_order) {
    std::vector<double> places;
    if (mechanical_order < 1) return places;
    for (double at = first_deg; at < 360 - 1e-9; at += 360.0 / mechanical_order) {
        places.push_back(at);
    }
    return places;
}

// Example: amplitude 2, n = 2 and peak 45 give 2 at θ = 45 and 2 cos 90° = 0 at θ = 90.
double wave_height(double amplitude, int mechanical_order, double peak_deg, double theta_deg) {
    return amplitude * std::cos(mechanical_order * (theta_deg - peak_deg) * std::numbers::pi / 180);
}

// The plot's fraction i / pieces runs from 0 to 1, while θ runs from half a slot before slot 1 to
// half a slot before slot 1 plus a full turn. Example: Z = 12 and pieces = 4 give θ = -15, 75,
// 165, 255 and 345.
std::vector<double> wave_along_slots(const Field& field, int mechanical_order, int pieces) {
    std::vector<double> heights;
    const auto peak = wave_peak_deg(field, mechanical_order);
    if (!peak || pieces < 1) return heights;
    const double amplitude = harmonic_amplitude(field, mechanical_order);
    const double slots = static_cast<double>(field.slots.size());
    for (int i = 0; i <= pieces; ++i) {
        const double theta = (static_cast<double>(i) / pieces - 0.5 / slots) * 360;
        heights.push_back(wave_height(amplitude, mechanical_order, *peak, theta));
    }
    return heights;
}

// For an odd p', a later order must beat the strongest so far by more than 1e-12, so near-ties go
// to the lower order.
int working_order_of(const WindingModel& model, const Field& field, int highest_order) {
    if (electrical_orders(model)) return mechanical_order_of(model, 1);
    int strongest = 1;
    for (int n = 2; n <= highest_order; ++n) {
        if (harmonic_amplitude(field, n) > harmonic_amplitude(field, strongest) + 1e-12) {
            strongest = n;
        }
    }
    return strongest;
}

// Over all 24 instants, this keeps the largest |a(k)|, the largest |F(k)| and the largest
// working-wave amplitude. The drawn_so_far pass runs only when no assigned conductor carried
// current. Scales still at 0 become 1, so the pictures can always divide by them.
FieldScales field_scales(const WindingModel& model, int working_order) {
    FieldScales scales{0, 0};
    for (const FieldSides sides : {FieldSides::as_assigned, FieldSides::drawn_so_far}) {
        for (int i = 0; i < period_instants; ++i) {
            const Field field = field_at(model, 360.0 * i / period_instants, sides);
            for (const SlotField& s : field.slots) {
                scales.ampere_conductors =
                    std::max(scales.ampere_conductors, std::abs(s.ampere_conductors));
                scales.mmf = std::max(scales.mmf, std::abs(s.mmf));
            }
            scales.mmf = std::max(scales.mmf, harmonic_amplitude(field, working_order));
        }
        if (scales.ampere_conductors > 0) break;
    }
    if (scales.ampere_conductors <= 0) scales.ampere_conductors = 1;
    if (scales.mmf <= 0) scales.mmf = 1;
    return scales;
}

// A current of 1 in this phase and 0 in the others gives the field of the phase alone; the first
// peak of its working wave is the axis. A phase carrying nothing gives none through
// wave_peak_deg's amplitude test.
std::optional<double> phase_axis_deg(const WindingModel& model, Phase phase, FieldSides sides) {
    if (!electrical_orders(model)) return std::nullopt;
    std::array<double, 3> currents{};
    currents[index_of(phase)] = 1;
    return wave_peak_deg(field_of_currents(model, currents, sides), mechanical_order_of(model, 1));
}

}  // namespace lapscheme::views

// The field the winding makes: the phase currents at an electrical angle ωt in the conductors
// of the winding model, the ampere-conductors of each slot, the MMF staircase round the
// stator and its harmonics. Built from the winding as drawn, so an odd or fractional pair
// gets the field its tables give.
#pragma once

#include <array>
#include <complex>
#include <optional>
#include <vector>

#include "views/winding_model.h"

namespace lapscheme::views {

// Which conductors carry current.
enum class FieldSides {
    as_assigned,   // every conductor the tables give a phase and the symbols a direction
    drawn_so_far,  // the coil sides the phase paths have joined so far, each once
};

// i_U = cos ωt, i_V = cos(ωt - 120°), i_W = cos(ωt - 240°), amplitude 1.
std::array<double, 3> phase_currents(double wt_deg);

// ωt taken into 0 <= ωt < 360.
double wrapped_angle_deg(double wt_deg);

struct SlotField {
    double ampere_conductors = 0;  // a(k): sign times current over the slot's conductors
    double mmf = 0;                // F(k): a(1) + ... + a(k) minus the mean over all slots
    std::array<bool, 3> phases{};  // which phases have a conductor counted in the slot
};

struct Field {
    double wt_deg = 0;
    std::vector<SlotField> slots;  // slot k at index k - 1
    bool any_sides = false;        // some conductor carries current
};

// The slots 1 to Z at ωt; no slots before the pair is entered.
Field field_at(const WindingModel& model, double wt_deg, FieldSides sides);

// Σ a(k) e^(-i n θ_k) with θ_k = 360° (k - 1) / Z: the staircase's mechanical order n.
std::complex<double> slot_sum(const Field& field, int mechanical_order);
// A_n = |Σ a(k) e^(-i n θ_k)| / (π n).
double harmonic_amplitude(const Field& field, int mechanical_order);

// Whether the orders are electrical: p' is a positive even number, so that the electrical
// order ν = 2n / p' is whole for the mechanical orders of the working wave.
bool electrical_orders(const WindingModel& model);
// The mechanical order of an order as the spectrum counts it: ν p' / 2 for an even p', the
// order itself otherwise.
int mechanical_order_of(const WindingModel& model, int order);

struct SpectrumRow {
    int order = 1;  // ν, or n for an odd p'
    double amplitude = 0;
    double relative = 0;  // to A_1, or for an odd p' to the largest of the rows; 0 without one
};

// The orders 1 to highest_order.
std::vector<SpectrumRow> field_spectrum(const WindingModel& model, const Field& field,
                                        int highest_order);

// Whether the spectrum writes an order as 0: an electrical order divisible by 3, in which the
// three phases' waves cancel, where the staircase has no wave.
bool cancelled_order(const WindingModel& model, const SpectrumRow& row);

// What the winding factors predict for an electrical order of the staircase against its
// fundamental: |k_w,ν| / (ν |k_w,1|) over both layers of U; none for an order divisible by 3,
// for an odd p' or without a fundamental.
std::optional<double> factor_mark(const WindingModel& model, int order);

// Where the wave of a mechanical order peaks first, in mechanical degrees from slot 1's
// place, 0 <= θ < 360 / n; none when the order is absent.
std::optional<double> wave_peak_deg(const Field& field, int mechanical_order);

// Where a wave of this mechanical order that peaks at first_deg peaks again round the turn:
// first_deg, first_deg + 360 / n, ... below 360.
std::vector<double> places_over_turn(double first_deg, int mechanical_order);

// The height at θ mechanical degrees of a wave of this order and amplitude peaking at peak_deg.
double wave_height(double amplitude, int mechanical_order, double peak_deg, double theta_deg);

// The working wave along a plot of the slots on which slot k stands in the middle of its
// part: from half a slot before slot 1 to half a slot after slot Z, pieces + 1 heights at
// equal steps; none when the order is absent.
std::vector<double> wave_along_slots(const Field& field, int mechanical_order, int pieces);

// The mechanical order of the working wave: p' / 2, or for an odd p' the strongest of the
// orders 1 to highest_order.
int working_order_of(const WindingModel& model, const Field& field, int highest_order);

// A period of ωt in 15-degree steps: the instants the page's slider stops at and over which
// the scales are taken.
inline constexpr int period_instants = 24;

// The largest slot current and the largest staircase step or working wave over a period, of
// the winding as the tables assign it (or, without any, as drawn): the scales of a picture
// that grows in a fixed frame while the paths are drawn and keeps its size as ωt turns.
struct FieldScales {
    double ampere_conductors = 1;
    double mmf = 1;
};
FieldScales field_scales(const WindingModel& model, int working_order);

// The axis of a phase: where the working wave of its own conductors peaks with a positive
// current; none when the phase carries no current or p' is odd.
std::optional<double> phase_axis_deg(const WindingModel& model, Phase phase, FieldSides sides);

}  // namespace lapscheme::views

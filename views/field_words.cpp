/*
 * Turns the field of a winding at ωt into one paragraph of text: the three phase currents, where
 * the working wave of the MMF staircase peaks, then up to five other orders set against a
 * reference amplitude. field_title names the picture by its slot and pole counts. Orders are
 * counted 1 to highest_order and mapped to mechanical orders before their amplitudes are read from
 * the field.
 */
#include "views/field_words.h"

#include <algorithm>

#include "views/decimal_text.h"
#include "views/views_words.h"

namespace lapscheme::views {

namespace {

// The orders a reader hears besides the working wave: the strongest, at most this many.
constexpr std::size_t orders_said = 5;
// Weaker than this against the working wave, an order is no more than rounding.
constexpr double weakest_said = 0.0005;

}  // namespace

std::string field_title(const WindingModel& model) {
    if (!model.entered) return "";
    return "lapscheme field: " + plain_number(model.slot_count) + " slots, " +
           plain_number(model.pole_count) + " poles";
}

std::string field_words(const WindingModel& model, const Field& field, int highest_order) {
    // Before the pair is entered, or with no slots, the text is only the model's balance problem.
    if (!model.entered || field.slots.empty()) return model.balance_problem;
    std::string words = "Field at \u03C9t = " + degrees_text(field.wt_deg) + ": currents";
    const auto i = phase_currents(field.wt_deg);
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        words += std::string(phase == Phase::u ? " i_" : ", i_") + letter_of(phase) + " " +
                 fixed_decimals(i[index_of(phase)], 3);
    }
    words += ".";
    // With no coil side carrying current, the text stops after the currents and says nothing of
    // waves or orders.
    if (!field.any_sides) return words + " No coil side carries current yet.";
    const bool electrical = electrical_orders(model);
    const int working = working_order_of(model, field, highest_order);
    const std::string order_name = electrical ? "\u03BD " : "n ";
    if (const auto peak = wave_peak_deg(field, working)) {
        words += " The working wave of the MMF staircase peaks " + degrees_text(*peak) +
                 " mechanical from slot 1.";
    }
    // Each order against the working wave's: A_1 where the orders are electrical, the
    // strongest order otherwise, as the picture's bars stand.
    struct OrderSaid {
        int order = 1;
        double relative = 0;
    };
    std::vector<OrderSaid> orders;
    double reference = 0;
    for (int order = 1; order <= highest_order; ++order) {
        const double amplitude = harmonic_amplitude(field, mechanical_order_of(model, order));
        orders.push_back({order, amplitude});
        // With electrical orders the reference is order 1's amplitude; otherwise it ends as the
        // largest amplitude of all orders.
        if (electrical ? order == 1 : amplitude > reference) reference = amplitude;
    }
    std::vector<OrderSaid> others;
    for (OrderSaid& said : orders) {
        // The working order is left out because it is the wave compared against; with a zero
        // reference no order is divided or said.
        if (mechanical_order_of(model, said.order) == working || !(reference > 0)) continue;
        said.relative /= reference;
        // With the floor at 0.0005, an order at 0.0004 of the reference is dropped and one at
        // 0.0005 is kept.
        if (said.relative >= weakest_said) others.push_back(said);
    }
    // A stable sort keeps orders of equal strength in rising order number.
    std::stable_sort(others.begin(), others.end(), [](const OrderSaid& a, const OrderSaid& b) {
        return a.relative > b.relative;
    });
    // If eight orders pass the floor, only the strongest five are said.
    if (others.size() > orders_said) others.resize(orders_said);
    words += electrical ? " Strongest other orders of the staircase against A_1:"
                        : " Strongest other orders of the staircase against the largest:";
    if (others.empty()) words += " none";
    for (std::size_t k = 0; k < others.size(); ++k) {
        words += std::string(k == 0 ? " " : ", ") + order_name + std::to_string(others[k].order) +
                 " " + fixed_decimals(others[k].relative, 3);
    }
    return words + ".";
}

}  // namespace lapscheme::views

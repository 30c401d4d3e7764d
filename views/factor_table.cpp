/*
 * Turns a model's winding factors and phase lags into the text of a factor table. Each order gets
 * one row with its distribution, pitch and winding factors to four decimals, followed by a line
 * for the coil pitch. Short coils add a line of both-layer ratios, and the phase angles come last,
 * to one decimal.
 */
#include "views/factor_table.h"

#include "views/decimal_text.h"
#include "views/winding_factors.h"

namespace lapscheme::views {

FactorTable factor_table(const WindingModel& model) {
    FactorTable table;
    for (const FactorRow& row : winding_factors(model)) {
        table.rows.push_back({std::to_string(row.order), fixed_decimals(row.distribution, 4),
                              fixed_decimals(row.pitch, 4), fixed_decimals(row.winding, 4)});
    }
    // With no factor rows, the pitch, ratio and angle lines stay as FactorTable starts them.
    if (table.rows.empty()) return table;
    table.pitch = model.short_pitch ? "coil pitch " + plain_number(model.coil_span) + " of " +
                                          plain_number(model.pole_pitch) + " slots"
                                    : "full pitch";

    // With short coils: the fundamental over both layers of each phase, as the tables assign
    // the conductors; it is |k_w| of the fundamental.
    if (model.short_pitch) {
        table.layers_ratio = "Both layers, |\u03A3E| / \u03A3|E|:";
        for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
            const auto factor = both_layers_factor(model, phase, 1);
            table.layers_ratio += std::string(phase == Phase::u ? " " : ", ") + letter_of(phase) +
                                  " " + (factor ? fixed_decimals(*factor, 4) : std::string("none"));
        }
    }

    const auto lags = phase_lags_deg(model);
    table.phase_angles = "Phase angles:";
    const char* pairs[] = {"U to V", "V to W", "W to U"};
    // pairs and lags go by the same index: a lag of 120 becomes "U to V 120.0°", and a missing one
    // becomes "none".
    for (std::size_t i = 0; i < 3; ++i) {
        table.phase_angles +=
            std::string(i == 0 ? " " : ", ") + pairs[i] + " " +
            (lags[i] ? fixed_decimals(*lags[i], 1) + "\u00B0" : std::string("none"));
    }
    return table;
}

}  // namespace lapscheme::views

// Numbers are written with enough digits to give the same staircase and spectrum as the
// program's own field view.
#include "views/field_json.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "views/field.h"
#include "views/field_words.h"
#include "views/json_text.h"
#include "views/winding_factors.h"

namespace lapscheme::views {

namespace {

constexpr int marked_orders = 25;

std::string field_json_number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[48];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

std::string json_optional(const std::optional<double>& value) {
    return value ? field_json_number(*value) : "null";
}

}  // namespace

std::string page_views_json(const WindingModel& model) {
    if (!model.entered) return "null";
    // Each phase's share of each slot: a(k) = sum over the phases of share times current.
    std::vector<std::array<double, 3>> shares;
    const Field drawn = field_at(model, 0, FieldSides::drawn_so_far);
    shares.assign(drawn.slots.size(), {0, 0, 0});
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        for (const std::size_t index : model.path_sides[index_of(phase)]) {
            const Conductor& c = model.conductors[index];
            const double slot = std::floor(c.slot);
            if (c.sign == 0 || slot < 1 || slot > static_cast<double>(shares.size())) continue;
            shares[static_cast<std::size_t>(slot) - 1][index_of(phase)] += c.sign;
        }
    }
    const int working_order = working_order_of(model, drawn, marked_orders);
    const FieldScales scales = field_scales(model, working_order);

    std::string json = "{\"slots\":" + field_json_number(static_cast<double>(shares.size())) +
                       ",\"poles\":" + field_json_number(model.pole_count) +
                       ",\"electrical\":" + (electrical_orders(model) ? "true" : "false") +
                       ",\"workingOrder\":" + std::to_string(working_order) + ",\"sides\":[";
    for (std::size_t k = 0; k < shares.size(); ++k) {
        json += (k ? ",[" : "[") + field_json_number(shares[k][0]) + "," +
                field_json_number(shares[k][1]) + "," + field_json_number(shares[k][2]) + "]";
    }
    json += "],\"phasesIn\":[";
    for (std::size_t k = 0; k < drawn.slots.size(); ++k) {
        std::string letters;
        for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
            if (drawn.slots[k].phases[index_of(phase)]) letters += letter_of(phase);
        }
        json += (k ? "," : "") + json_text(letters);
    }
    json += "],\"scaleA\":" + field_json_number(scales.ampere_conductors) +
            ",\"scaleMmf\":" + field_json_number(scales.mmf) + ",\"axes\":[";
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        json += (phase == Phase::u ? "" : ",") +
                json_optional(phase_axis_deg(model, phase, FieldSides::as_assigned));
    }
    json += "],\"marks\":[";
    const auto k_w1 = both_layers_factor(model, Phase::u, 1);
    for (int order = 1; order <= marked_orders; ++order) {
        std::optional<double> mark;
        if (electrical_orders(model) && order % 3 != 0 && k_w1 && *k_w1 > 1e-9) {
            mark = both_layers_factor(model, Phase::u, order).value_or(0) / (order * *k_w1);
        }
        json += (order == 1 ? "" : ",") + json_optional(mark);
    }
    json += "],\"empty\":" +
            json_text(drawn.any_sides ? ""
                                      : "No coil side carries current yet: the field counts "
                                        "the coil sides the phase paths join.") +
            ",\"problem\":" + json_text(model.balance_problem) +
            ",\"title\":" + json_text(field_title(model)) + ",\"words\":[";
    // The page cannot ask the program while it waits, so it is handed the words of every
    // instant its slider can show.
    for (int instant = 0; instant < page_field_instants; ++instant) {
        const double wt_deg = 360.0 * instant / page_field_instants;
        json += (instant ? "," : "") +
                json_text(field_words(model, field_at(model, wt_deg, FieldSides::drawn_so_far),
                                      marked_orders));
    }
    return json + "]}";
}

}  // namespace lapscheme::views

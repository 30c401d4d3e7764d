// The numbers are written as the CSV files write them, so that what the page shows and what
// the render tool saves are the same text.
#include "views/field_json.h"

#include <cmath>
#include <optional>
#include <vector>

#include "views/decimal_text.h"
#include "views/field.h"
#include "views/field_look.h"
#include "views/field_words.h"
#include "views/json_text.h"
#include "views/views_svg.h"

namespace lapscheme::views {

namespace {

// Non-finite values are written as null, since JSON has no NaN or infinity. Finite ones get the
// CSV's six decimals.
std::string json_number(double value) {
    return std::isfinite(value) ? fixed_decimals(value, 6) : "null";
}

std::string json_optional(const std::optional<double>& value) {
    return value ? json_number(*value) : "null";
}

// Writes each value with write and joins them with commas inside brackets. Any text longer than
// the opening bracket means a value is already in, so the next one is preceded by a comma.
template <typename Values, typename Write>
std::string json_list(const Values& values, Write write) {
    std::string json = "[";
    for (const auto& value : values) {
        if (json.size() > 1) json += ",";
        json += write(value);
    }
    return json + "]";
}

std::string json_numbers(const std::vector<double>& values) {
    return json_list(values, json_number);
}

// Hands the page field_look's levels, shares, widths and color indexes, with each color written as
// svg_ink gives it. Both renderings draw from the same constants, and index 0 stands for the
// background.
std::string look_json() {
    using namespace field_look;
    const auto ink = [](int color) { return json_text(svg_ink(color)); };
    return "{\"levels\":" + json_list(spectrum_levels, json_number) +
           ",\"cut\":" + json_number(spectrum_cut) + ",\"widestBar\":" + json_number(widest_bar) +
           ",\"barShare\":" + json_number(bar_share) +
           ",\"spectrumBarShare\":" + json_number(spectrum_bar_share) +
           ",\"markShare\":" + json_number(mark_share) +
           ",\"axisOverhang\":" + json_number(axis_overhang) +
           ",\"widths\":{\"staircase\":" + json_number(staircase_width) +
           ",\"wave\":" + json_number(wave_width) + ",\"mark\":" + json_number(mark_width) +
           ",\"level\":" + json_number(level_width) + ",\"grid\":" + json_number(grid_width) +
           "},\"ink\":{\"U\":" + ink(color_of_phase(Phase::u)) +
           ",\"V\":" + ink(color_of_phase(Phase::v)) + ",\"W\":" + ink(color_of_phase(Phase::w)) +
           ",\"text\":" + ink(text_color) + ",\"heading\":" + ink(heading_color) +
           ",\"grid\":" + ink(grid_color) + ",\"wave\":" + ink(wave_color) +
           ",\"mark\":" + ink(mark_color) + ",\"fundamental\":" + ink(fundamental_color) +
           ",\"harmonic\":" + ink(harmonic_color) + ",\"background\":" + ink(0) +
           "},\"font\":" + json_text(svg_font_family) + ",\"dash\":" + json_text(svg_dash_pattern) +
           "}";
}

// One slider stop: the field of the coil sides drawn so far at ωt, and its spectrum for the orders
// 1 to field_look::orders.
struct Instant {
    double wt_deg = 0;
    Field field;
    std::vector<SpectrumRow> spectrum;
};

// Splits the slots into the lists a and mmf and keeps only the relative amplitudes of the
// spectrum. The peak and the wave use the working order passed in, so every instant shows the same
// order.
std::string instant_json(const WindingModel& model, const Instant& instant, int working_order) {
    std::vector<double> a;
    std::vector<double> mmf;
    for (const SlotField& s : instant.field.slots) {
        a.push_back(s.ampere_conductors);
        mmf.push_back(s.mmf);
    }
    std::vector<double> relative;
    for (const SpectrumRow& row : instant.spectrum) relative.push_back(row.relative);
    return "{\"wt\":" + json_number(instant.wt_deg) +
           ",\"words\":" + json_text(field_words(model, instant.field, field_look::orders)) +
           ",\"a\":" + json_numbers(a) + ",\"mmf\":" + json_numbers(mmf) +
           ",\"spectrum\":" + json_numbers(relative) +
           ",\"peak\":" + json_optional(wave_peak_deg(instant.field, working_order)) +
           ",\"wave\":" +
           json_numbers(wave_along_slots(instant.field, working_order, field_look::wave_pieces)) +
           "}";
}

}  // namespace

// Computes all 24 instants first, because the cancelled orders need the spectrum at every one of
// them. Before the pair is entered, the result is the text null.
std::string page_field_json(const WindingModel& model) {
    if (!model.entered) return "null";
    std::vector<Instant> instants;
    for (int i = 0; i < period_instants; ++i) {
        Instant instant;
        instant.wt_deg = 360.0 * i / period_instants;
        instant.field = field_at(model, instant.wt_deg, FieldSides::drawn_so_far);
        instant.spectrum = field_spectrum(model, instant.field, field_look::orders);
        instants.push_back(std::move(instant));
    }
    // The working order and each slot's phase letters are taken at ωt = 0. A slot's phases are
    // marked whatever the current's value, so its letters are the same at every instant.
    const Field& first = instants.front().field;
    const int working_order = working_order_of(model, first, field_look::orders);
    const FieldScales scales = field_scales(model, working_order);

    std::vector<std::string> phases_in;
    for (const SlotField& s : first.slots) {
        std::string letters;
        for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
            if (s.phases[index_of(phase)]) letters += letter_of(phase);
        }
        phases_in.push_back(letters);
    }
    // The axes come from the conductors as assigned, not as drawn. Each phase contributes its own
    // list of places, or [] without an axis, and the lists are joined into a list of lists.
    std::string axes = "[";
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        const auto axis = phase_axis_deg(model, phase, FieldSides::as_assigned);
        axes += (phase == Phase::u ? "" : ",") +
                json_numbers(axis ? places_over_turn(*axis, working_order) : std::vector<double>{});
    }
    std::vector<std::optional<double>> marks;
    std::vector<int> zeros;
    // A mark is kept only where mark_shown accepts it. An order is listed as a zero only if some
    // conductor carries current at ωt = 0 and cancelled_order holds at all 24 instants.
    for (int order = 1; order <= field_look::orders; ++order) {
        const auto mark = factor_mark(model, order);
        marks.push_back(mark && field_look::mark_shown(*mark) ? mark : std::nullopt);
        bool cancelled = first.any_sides;
        for (const Instant& instant : instants) {
            cancelled = cancelled && cancelled_order(model, instant.spectrum[order - 1]);
        }
        if (cancelled) zeros.push_back(order);
    }

    // stepDeg is the integer division 360 / 24 = 15. "empty" is "" as soon as some coil side
    // carries current.
    std::string json = "{\"slots\":" + std::to_string(first.slots.size()) +
                       ",\"electrical\":" + (electrical_orders(model) ? "true" : "false") +
                       ",\"phasesIn\":" + json_list(phases_in, json_text) +
                       ",\"scaleA\":" + json_number(scales.ampere_conductors) +
                       ",\"scaleMmf\":" + json_number(scales.mmf) + ",\"axes\":" + axes +
                       "],\"stepDeg\":" + std::to_string(360 / period_instants) +
                       ",\"orders\":" + std::to_string(field_look::orders) +
                       ",\"marks\":" + json_list(marks, json_optional) + ",\"zeros\":" +
                       json_list(zeros, [](int order) { return std::to_string(order); }) +
                       ",\"look\":" + look_json() + ",\"empty\":" +
                       json_text(first.any_sides ? ""
                                                 : "No coil side carries current yet: the field "
                                                   "counts the coil sides the phase paths join.") +
                       ",\"problem\":" + json_text(model.balance_problem) +
                       ",\"title\":" + json_text(field_title(model)) + ",\"instants\":[";
    for (const Instant& instant : instants) {
        json += (&instant == &instants.front() ? "" : ",") +
                instant_json(model, instant, working_order);
    }
    return json + "]}";
}

}  // namespace lapscheme::views

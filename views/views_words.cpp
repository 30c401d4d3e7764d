/*
 * Builds the picture's description in words from a WindingModel. star_words walks the spokes from
 * spokes_of and adds each phase's axis from phase_sum. polygon_words sums the phasors of the coil
 * sides each phase's path has joined. views_description joins both with the lags from
 * phase_lags_deg and the fundamental's factor from winding_factors. All three give an empty string
 * until the model is entered.
 */
#include "views/views_words.h"

#include <cmath>

#include "views/decimal_text.h"
#include "views/star_spokes.h"
#include "views/winding_factors.h"

namespace lapscheme::views {

namespace {

std::string phasor_angle_words(std::complex<double> phasor) {
    // std::arg runs from -180 to 180 degrees; negatives are moved up by a turn, so -90 reads 270°.
    double angle = std::arg(phasor) * 180 / 3.14159265358979323846;
    if (angle < 0) angle += 360;
    return degrees_text(angle);
}

// "slot 1 U+", "slot 3 V", "slot 7 with no phase": the phase as the tables drew it and the
// current's direction once the conductor symbols gave one.
std::string slot_phase_words(const Conductor& conductor) {
    std::string words = "slot " + plain_number(conductor.slot);
    if (!conductor.phase) return words + " with no phase";
    words += std::string(" ") + letter_of(*conductor.phase);
    // A sign of 0, with no direction known yet, adds neither mark.
    if (conductor.sign > 0) words += "+";
    if (conductor.sign < 0) words += "-";
    return words;
}

}  // namespace

std::string degrees_text(double angle_deg) {
    std::string text = fixed_decimals(angle_deg, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A small negative angle rounds to -0.00, trims to -0 and is written as 0°; 27.690 trims to
    // 27.69°, and 20.00 to 20°.
    if (text == "-0") text = "0";
    return text + "\u00B0";
}

std::string star_words(const WindingModel& model) {
    if (!model.entered || model.conductors.empty()) return "";
    const std::vector<Spoke> spokes = spokes_of(model);
    std::string words =
        "Star of slots: slot angle " + degrees_text(model.slot_angle_deg) +
        " electrical, each slot lagging the one before; " + std::to_string(spokes.size()) +
        (spokes.size() == 1 ? " spoke" : " spokes") + ". Counterclockwise from 0\u00B0:";
    for (std::size_t i = 0; i < spokes.size(); ++i) {
        words += std::string(i == 0 ? " " : "; ") + degrees_text(spokes[i].angle_deg) + ":";
        for (std::size_t j = 0; j < spokes[i].slots.size(); ++j) {
            words += std::string(j == 0 ? " " : ", ") + slot_phase_words(*spokes[i].slots[j]);
        }
    }
    words += ".";
    std::string axes;
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        const auto sum = phase_sum(model, phase);
        // A phase with no signed conductor, or whose phasors cancel to a length under 1e-9, has no
        // direction and names no axis.
        if (!sum || std::abs(*sum) < 1e-9) continue;
        axes += std::string(axes.empty() ? " Phase axes: " : ", ") + letter_of(phase) + " at " +
                phasor_angle_words(*sum);
    }
    if (!axes.empty()) words += axes + ".";
    return words;
}

std::string polygon_words(const WindingModel& model) {
    if (!model.entered || model.conductors.empty()) return "";
    std::string words = "Phase polygons:";
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        std::size_t total = 0;
        // The total counts every conductor of the phase, signed or not; sides holds only those its
        // path has joined so far.
        for (const Conductor& c : model.conductors) total += c.phase == phase ? 1 : 0;
        const std::vector<std::size_t>& sides = model.path_sides[index_of(phase)];
        words += std::string(phase == Phase::u ? " " : "; ") + letter_of(phase) + " " +
                 std::to_string(sides.size()) + " of " + std::to_string(total) + " coil sides";
        if (sides.empty()) continue;
        std::complex<double> sum = 0;
        for (const std::size_t index : sides) {
            sum += conductor_phasor(model, model.conductors[index], 1);
        }
        const auto arithmetic = static_cast<double>(sides.size());
        // The resultant over the count of sides is that polygon's distribution: three sides at 0,
        // -20 and -40 degrees sum to 1 + 2cos20 = 2.88, giving 2.88 of 3 (0.9598).
        words += ", resultant " + fixed_decimals(std::abs(sum), 2) + " of " +
                 plain_number(arithmetic) + " (" + fixed_decimals(std::abs(sum) / arithmetic, 4) +
                 ") at " + phasor_angle_words(sum);
    }
    return words + ".";
}

std::string views_description(const WindingModel& model) {
    if (!model.entered) return "";
    // Entered but with no conductors: the balance problem alone, which may be empty.
    if (model.conductors.empty()) return model.balance_problem;
    std::string words = star_words(model) + " " + polygon_words(model);
    const auto lags = phase_lags_deg(model);
    const char* pairs[] = {"U to V", "V to W", "W to U"};
    words += " Phase angles:";
    // lags[0] is how far V lags U, lags[1] how far W lags V, and lags[2] how far U lags W,
    // matching the order of pairs.
    for (std::size_t i = 0; i < 3; ++i) {
        words += std::string(i == 0 ? " " : ", ") + pairs[i] + " " +
                 (lags[i] ? degrees_text(*lags[i]) : std::string("none"));
    }
    words += ".";
    const std::vector<FactorRow> rows = winding_factors(model);
    for (const FactorRow& row : rows) {
        // factor_orders lists 1 once, so there is at most one fundamental sentence, and none while
        // U's top layer has no signed conductor.
        if (row.order != 1) continue;
        words += " Winding factor of the fundamental, U, one layer: k_w " +
                 fixed_decimals(row.winding, 4) + ".";
    }
    if (!model.balance_problem.empty()) words += " " + model.balance_problem;
    return words;
}

}  // namespace lapscheme::views

// The return sides of a short coil move by less than one phase belt: with q slots per pole
// per phase, pole pitch - q < y <= pole pitch. q = 1 leaves only the full pitch.
#include "scheme/coil_pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "screen/text/plain_decimal.h"

namespace lapscheme {

namespace {

constexpr const char* choice_only_for_balanced =
    "a coil pitch can be chosen only for a balanced three-phase integral-slot winding";

// A number worked out from the pair, as a person writes it: whole numbers without a point.
std::string plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// "36 slots and 4 poles": the numbers as they were entered, as the page's title and links
// write them.
std::string pair_words(double slot_count, double pole_count) {
    return plain_decimal(static_cast<float>(slot_count)) + " slots and " +
           plain_decimal(static_cast<float>(pole_count)) + " poles";
}

// "7, 8 or 9": the pitches from the shortest up.
std::string choice_list(std::vector<int> pitches) {
    std::sort(pitches.begin(), pitches.end());
    std::string list;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        if (i > 0) list += i + 1 == pitches.size() ? " or " : ", ";
        list += std::to_string(pitches[i]);
    }
    return list;
}

}  // namespace

std::string balanced_winding_problem(double slot_count, double pole_count) {
    const std::string pair = pair_words(slot_count, pole_count) +
                             " give no balanced three-phase integral-slot winding: ";
    if (!(slot_count > 0) || !std::isfinite(slot_count)) return pair + "there are no slots";
    if (!(pole_count > 0) || !std::isfinite(pole_count) || pole_count != std::floor(pole_count) ||
        std::fmod(pole_count, 2.0) != 0) {
        return pair + "the number of poles is not a positive even number";
    }
    const double per_pole_phase = slot_count / (3 * pole_count);
    if (per_pole_phase != std::floor(per_pole_phase)) {
        return pair + "the slots per pole per phase, " +
               plain_decimal(static_cast<float>(slot_count)) + " / (3 * " +
               plain_decimal(static_cast<float>(pole_count)) + ") = " + plain(per_pole_phase) +
               ", are not a whole number";
    }
    return {};
}

std::vector<int> allowed_coil_pitches(double slot_count, double pole_count) {
    if (!balanced_winding_problem(slot_count, pole_count).empty()) return {};
    // Far beyond any pair that the program draws; keeps the list and its whole numbers small.
    if (slot_count / pole_count > 1e6) return {};
    const int pole_pitch = static_cast<int>(slot_count / pole_count);
    const int per_pole_phase = pole_pitch / 3;
    std::vector<int> pitches;
    for (int pitch = pole_pitch; pitch > pole_pitch - per_pole_phase; --pitch) {
        pitches.push_back(pitch);
    }
    return pitches;
}

std::string coil_pitch_problem(int pitch, double slot_count, double pole_count) {
    const std::vector<int> allowed = allowed_coil_pitches(slot_count, pole_count);
    if (std::find(allowed.begin(), allowed.end(), pitch) != allowed.end()) return {};
    if (allowed.empty()) return choice_only_for_balanced;
    return pair_words(slot_count, pole_count) + " take a coil pitch of " + choice_list(allowed) +
           (allowed.size() == 1 ? " slots only" : " slots");
}

std::string coil_pitch_refusal(int pitch, double slot_count, double pole_count) {
    const std::vector<int> allowed = allowed_coil_pitches(slot_count, pole_count);
    if (std::find(allowed.begin(), allowed.end(), pitch) != allowed.end()) return {};
    const std::string start = "--pitch " + std::to_string(pitch) + " is not a coil pitch for " +
                              pair_words(slot_count, pole_count) + ": ";
    if (allowed.empty()) {
        // The reason without its repeated pair: "there are no slots", "the number of poles ...".
        const std::string problem = balanced_winding_problem(slot_count, pole_count);
        const std::string why = problem.substr(problem.find(": ") + 2);
        return start + choice_only_for_balanced + ", and " + why;
    }
    return start + "choose " + choice_list(allowed);
}

std::string pair_note(double slot_count, double pole_count, std::optional<int> chosen_pitch) {
    // The refusal already names the pair's problem, if it has one.
    if (chosen_pitch) {
        std::string refusal = coil_pitch_refusal(*chosen_pitch, slot_count, pole_count);
        if (!refusal.empty()) return refusal;
    }
    return balanced_winding_problem(slot_count, pole_count);
}

}  // namespace lapscheme

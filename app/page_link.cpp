// Reading and writing links to the page. Only printable ASCII reaches the key queue, so a
// link's line breaks, tabs, escapes and other control characters press nothing.
#include "app/page_link.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "scheme/coil_pitch.h"
#include "screen/text/plain_decimal.h"

namespace lapscheme::app {

namespace {

// Any byte outside space to tilde is dropped, and so is each byte of a non-ASCII character: "3\t6"
// gives "36".
std::string printable(std::string_view text) {
    std::string keys;
    for (const char c : text) {
        if (c >= ' ' && c <= '~') keys += c;
    }
    return keys;
}

// std::from_chars takes a leading '-' but no '+', so one '+' is removed first: "+3" reads 3, "-3"
// reads -3. "3x", an empty value and a lone "+" are refused, and so is anything beyond 20 either
// way.
std::optional<int> speed_of(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (value < -most_speed_presses || value > most_speed_presses) return std::nullopt;
    return value;
}

// A whole number of at least 1, as "7": no sign, no point, nothing after it.
std::optional<int> pitch_of(std::string_view text) {
    // "-7" parses but fails value < 1, and "0" fails the same way; "07" reads as 7.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 1) return std::nullopt;
    return value;
}

// The value as the status line shows it: printable, and short enough for one line.
std::string shown_value(std::string_view value) {
    // printable runs before the length check, so control characters don't count: a 30-character
    // value shows its first 24 and "...".
    constexpr std::size_t longest_shown = 24;
    std::string shown = printable(value);
    if (shown.size() > longest_shown) shown = shown.substr(0, longest_shown) + "...";
    return shown;
}

// not_used("speed", "99", why) gives "The link's speed=99 was not used: " followed by why and a
// full stop.
std::string not_used(std::string_view name, std::string_view value, const std::string& why) {
    return "The link's " + std::string(name) + "=" + shown_value(value) + " was not used: " + why +
           ".";
}

}  // namespace

// Each "+" halves the pause, so the presses are -log2 of the delay, rounded: 0.25 s gives 2, 4 s
// gives -2 and 1 s gives 0. A delay of zero, a negative one or NaN fails the test and gives 20.
// Tiny delays clamp: 1e-9 s would be 30 and becomes 20.
int speed_presses_of(double step_delay) {
    if (!(step_delay > 0)) return most_speed_presses;
    const auto presses = static_cast<int>(std::lround(-std::log2(step_delay)));
    return std::clamp(presses, -most_speed_presses, most_speed_presses);
}

PageLink read_page_link(std::span<const std::string_view> pairs) {
    PageLink link;
    std::optional<std::string_view> slots;
    std::optional<std::string_view> poles;
    std::string_view pitch_text;
    // Pairs are taken two at a time, so a last name without a value is ignored. Unknown names are
    // skipped without a note. A later slots or poles replaces an earlier one.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const std::string_view name = pairs[i];
        const std::string_view value = pairs[i + 1];
        if (name == "slots") {
            slots = value;
        } else if (name == "poles") {
            poles = value;
        } else if (name == "speed") {
            // A bad speed keeps any earlier good one and only adds a note.
            if (const auto presses = speed_of(value)) {
                link.speed_presses = *presses;
            } else {
                link.not_used.push_back(not_used(
                    name, value,
                    "the pace goes from -" + std::to_string(most_speed_presses) + " to " +
                        std::to_string(most_speed_presses) + " presses of + (negative: of -)"));
            }
        } else if (name == "pause") {
            // A later unreadable pause clears an earlier good one, as a bad pitch does below.
            link.at_pause = parse_pause_target(value);
            if (!link.at_pause) {
                link.not_used.push_back(
                    not_used(name, value, "the pause is a whole number from 1, or end"));
            }
        } else if (name == "pitch") {
            // The raw text is kept so the note below quotes what the link said.
            pitch_text = value;
            link.pitch = pitch_of(value);
            if (!link.pitch) {
                link.not_used.push_back(
                    not_used(name, value, "the coil pitch is a whole number of slots from 1"));
            }
        }
    }
    // The poles are typed after the slots, at " p'="; alone they would land at " Z=".
    if (slots) {
        // An empty slots value still types Enter, so the prompt gets an empty entry.
        link.typed = printable(*slots) + "\r";
        if (poles) link.typed += printable(*poles) + "\r";
    } else if (poles) {
        link.not_used.push_back(not_used("poles", *poles, "the poles come after slots="));
    }
    // A pitch is one of the pair's: without the pair it would wait for numbers yet unknown.
    if (link.pitch && !(slots && poles)) {
        link.not_used.push_back(
            not_used("pitch", pitch_text, "the coil pitch comes with slots= and poles="));
        // Cleared so the run gets no pitch that the pair could not place.
        link.pitch.reset();
    }
    return link;
}

// With an allowed pitch and a balanced pair, both problem texts are empty and so is the note. When
// both have something to say, the pitch sentence comes first, then a space and the pair's problem.
std::string page_pair_note(double slots, double poles, std::optional<int> link_pitch) {
    std::string note;
    if (link_pitch) {
        const std::string problem = coil_pitch_problem(*link_pitch, slots, poles);
        if (!problem.empty()) note = not_used("pitch", std::to_string(*link_pitch), problem);
    }
    const std::string pair_problem = balanced_winding_problem(slots, poles);
    if (!pair_problem.empty()) note += (note.empty() ? "" : " ") + pair_problem;
    return note;
}

std::string link_query(double slots, double poles, std::optional<PauseTarget> pause,
                       std::optional<int> short_pitch) {
    // The numbers pass through float, so plain_decimal shows them only to float's precision.
    std::string query = "slots=" + plain_decimal(static_cast<float>(slots)) +
                        "&poles=" + plain_decimal(static_cast<float>(poles));
    // "+" in an exponent (from ten million up) would read back as a space.
    std::string escaped;
    // Only the slots and poles part is escaped: "1E+20" becomes "1E%2B20".
    for (const char c : query) escaped += c == '+' ? std::string("%2B") : std::string(1, c);
    // The pitch goes before the pause, as in "slots=36&poles=4&pitch=7&pause=end".
    if (short_pitch) escaped += "&pitch=" + std::to_string(*short_pitch);
    if (pause) escaped += "&pause=" + pause_target_text(*pause);
    return escaped;
}

std::string picture_file_name(double slots, double poles, std::optional<PauseTarget> pause,
                              std::optional<int> short_pitch) {
    std::string name = "lapscheme-" + plain_decimal(static_cast<float>(slots)) + "-" +
                       plain_decimal(static_cast<float>(poles));
    if (short_pitch) name += "-y" + std::to_string(*short_pitch);
    if (pause)
        name += pause->at_end() ? std::string("-end") : "-pause-" + std::to_string(pause->number);
    // An exponent's '+' becomes '_' here: "1E+20" gives "1E_20".
    for (char& c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!safe) c = '_';
    }
    return name + ".png";
}

}  // namespace lapscheme::app

// A pause's number is written as the record counts it; "end" stands for the finished scheme,
// which no pause shows since none follows the last element.
#include "run/pause_target.h"

#include <charconv>

namespace lapscheme {

std::optional<PauseTarget> parse_pause_target(std::string_view text) {
    if (text == "end") return finished_scheme;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end || number == 0) return std::nullopt;
    return PauseTarget{number};
}

std::string pause_target_text(const PauseTarget& target) {
    return target.at_end() ? std::string("end") : std::to_string(target.number);
}

bool reaches(const PauseTarget& target, const RecordEntry& entry) {
    if (target.at_end()) return std::holds_alternative<DrawingComplete>(entry);
    const auto* pause = std::get_if<PauseMade>(&entry);
    return pause != nullptr && pause->number == target.number;
}

std::string read_at_pause_option(std::string_view value, std::optional<PauseTarget>& into) {
    into = parse_pause_target(value);
    if (into) return {};
    return "--at-pause takes a pause's number (from 1) or 'end', not '" + std::string(value) + "'";
}

}  // namespace lapscheme

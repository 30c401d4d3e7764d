// Where a run is held: at the number-th pause the program makes (counted from 1, as the
// record of the run numbers them), or at the finished scheme. Read from the command lines of
// both programs and from a link to the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scheme/scheme_record.h"

namespace lapscheme {

struct PauseTarget {
    std::uint64_t number = 0;  // the pause, from 1; 0 for the finished scheme
    bool at_end() const { return number == 0; }
    friend bool operator==(const PauseTarget&, const PauseTarget&) = default;
};

inline constexpr PauseTarget finished_scheme{};

// "end", or a whole number of at least 1 in plain decimal digits; anything else is none.
std::optional<PauseTarget> parse_pause_target(std::string_view text);

// The action of both programs' --at-pause: reads the value into `into`, or says why not.
std::string read_at_pause_option(std::string_view value, std::optional<PauseTarget>& into);

// "end" or the pause's number, as parse_pause_target reads it.
std::string pause_target_text(const PauseTarget& target);

// True for the entry of the record at which a run aimed at target is held: the pause of
// that number, or the end of the drawing.
bool reaches(const PauseTarget& target, const RecordEntry& entry);

}  // namespace lapscheme

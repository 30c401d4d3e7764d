// The whole run of a pair worked out before the drawing shows it: a run of the same pair and
// coil pitch on the headless host, opened at the finished scheme, so that every wait is
// skipped on its virtual clock and never sleeps the page. The questions asked at the pauses
// of the real run come from its record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scheme/scheme_record.h"

namespace lapscheme {

struct RunAhead {
    SchemeRecord record;
    std::uint64_t pauses = 0;  // the pauses the run makes, as the record numbers them
    bool complete = false;     // the drawing reached its end within the bound
};

// More pauses than any pair a class draws makes: a pair beyond it is not worked out ahead,
// so that the page does not stand still while a scheme of thousands of pole columns is drawn
// out of sight.
inline constexpr std::uint64_t run_ahead_pause_bound = 5000;

// typed: the keys of the two entries, as pair_keys gives them. pitch: the coil pitch asked
// for, in slots, or none for the full pitch. A run beyond the bound comes back incomplete,
// with no pauses counted.
RunAhead run_ahead(const std::string& typed, std::optional<int> pitch);

}  // namespace lapscheme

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
    bool complete = false;     // the drawing reached its end
};

// typed: the keys of the two entries, as pair_keys gives them. pitch: the coil pitch asked
// for, in slots, or none for the full pitch.
RunAhead run_ahead(const std::string& typed, std::optional<int> pitch);

}  // namespace lapscheme

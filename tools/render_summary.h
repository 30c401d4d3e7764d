// The one line of JSON that lapscheme-render --summary prints: the paced steps of each
// drawing stage, the virtual time waited, and the failure reports with their answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/host/headless_host.h"

namespace lapscheme::render {

struct FailureSummary {
    int code = 0;
    int line = 0;  // the number the report shows after "Line:"
    bool answered_yes = true;
};

FailureSummary summarize_failure(const FailureReport& report);

struct RunSummary {
    std::uint64_t slot_tables = 0;
    std::uint64_t conductor_pattern = 0;
    std::uint64_t phase_paths = 0;
    std::uint64_t total = 0;
    std::int64_t waited_ms = 0;
    std::vector<FailureSummary> failures;
};

// One line of JSON, without the line feed.
std::string summary_json(const RunSummary& summary);

}  // namespace lapscheme::render

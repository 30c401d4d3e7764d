// The one line of JSON that lapscheme-render --summary prints: the paced steps of each
// drawing stage, the virtual time waited, and the failure reports with their answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/host/headless_host.h"

namespace lapscheme::render {

struct FailureSummary {
    std::optional<int> code;  // from the caption "Unhandled Error #N"
    std::optional<int> line;  // from the text "Line:L" and a line feed
    bool answered_yes = true;
};

// Reads code and line back out of the texts of a failure report; a part that does not
// read as expected stays empty (and prints as null).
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

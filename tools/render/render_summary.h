// The one line of JSON that lapscheme-render --summary prints: the paced steps of each
// drawing stage, the virtual time waited, and the failure reports with their answers; and
// the note on the failure reports that it prints after every run that had some.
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

// For a person reading standard error: how many failure reports the run answered, and how,
// then the first report's caption and text as its window shows them, each line indented.
// Ends in a line feed; empty when there was no report.
std::string failure_reports_note(const std::vector<FailureSummary>& failures);

}  // namespace lapscheme::render

// Formats the summary by hand: the fields are numbers and fixed words, so no escaping
// is ever needed.
#include "tools/render/render_summary.h"

#include <algorithm>

namespace lapscheme::render {

// Copies the code, the step number (kept as line) and the answer; nothing is read from the
// report's text.
FailureSummary summarize_failure(const FailureReport& report) {
    return FailureSummary{report.failure.code, report.failure.step_number, report.answered_yes};
}

std::string summary_json(const RunSummary& summary) {
    std::string out = "{\"paced_steps\":{\"slot_tables\":";
    out += std::to_string(summary.slot_tables);
    out += ",\"conductor_pattern\":";
    out += std::to_string(summary.conductor_pattern);
    out += ",\"phase_paths\":";
    out += std::to_string(summary.phase_paths);
    out += ",\"total\":";
    out += std::to_string(summary.total);
    out += "},\"virtual_seconds\":";
    // Milliseconds as seconds with three decimals, exactly, without floating point.
    const std::int64_t ms = summary.waited_ms < 0 ? 0 : summary.waited_ms;
    // Adding 1000 pads the remainder to three digits and substr drops the leading 1: 12345 ms
    // gives "1345", then "345", so "12.345"; 7 ms gives "007", so "0.007". A negative wait is
    // written as 0.000.
    const std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    out += std::to_string(ms / 1000) + "." + fraction;
    out += ",\"failures\":[";
    for (std::size_t i = 0; i < summary.failures.size(); ++i) {
        const FailureSummary& failure = summary.failures[i];
        if (i > 0) out += ",";
        out += "{\"code\":";
        out += std::to_string(failure.code);
        out += ",\"line\":";
        out += std::to_string(failure.line);
        out += ",\"answer\":";
        out += failure.answered_yes ? "\"yes\"" : "\"no\"";
        out += "}";
    }
    out += "]}";
    return out;
}

std::string failure_reports_note(const std::vector<FailureSummary>& failures) {
    if (failures.empty()) return "";
    // The No count is whatever is not Yes, so the note says all Yes, all No, or both counts: three
    // reports with two Yes read "3 failure reports were answered, 2 Yes and 1 No; the first one:".
    const auto yes = static_cast<std::size_t>(
        std::ranges::count_if(failures, [](const FailureSummary& f) { return f.answered_yes; }));
    const std::size_t no = failures.size() - yes;
    std::string note = failures.size() == 1
                           ? "1 failure report was answered"
                           : std::to_string(failures.size()) + " failure reports were answered";
    if (no == 0) {
        note += " Yes";
    } else if (yes == 0) {
        note += " No";
    } else {
        note += ", " + std::to_string(yes) + " Yes and " + std::to_string(no) + " No";
    }
    note += failures.size() == 1 ? "; the report:\n" : "; the first one:\n";
    const Failure first = failure_of(failures.front().code, failures.front().line);
    std::string shown = failure_caption(first) + "\n" + failure_text(first) + "\n";
    // Each line of caption and text gets four spaces in front. The line feed appended to shown
    // means every search finds one, so each pass ends at a line feed and start lands exactly on
    // the size.
    for (std::size_t start = 0; start < shown.size();) {
        const std::size_t end = shown.find('\n', start);
        note += "    " + shown.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return note;
}

}  // namespace lapscheme::render

// Formats the summary by hand: the fields are numbers and fixed words, so no escaping
// is ever needed.
#include "tools/render_summary.h"

#include <charconv>
#include <string_view>

namespace lapscheme::render {

namespace {

// The decimal number that text holds from its start up to end_mark (or its end).
std::optional<int> number_after(std::string_view text, std::string_view prefix, char end_mark) {
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    const std::size_t end = text.find(end_mark);
    if (end != std::string_view::npos) text = text.substr(0, end);
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc{} || stop != last) return std::nullopt;
    return value;
}

void append_number(std::string& out, const std::optional<int>& value) {
    out += value ? std::to_string(*value) : "null";
}

}  // namespace

FailureSummary summarize_failure(const FailureReport& report) {
    FailureSummary summary;
    summary.code = number_after(report.caption, "Unhandled Error #", '\0');
    summary.line = number_after(report.text, "Line:", '\n');
    summary.answered_yes = report.answered_yes;
    return summary;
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
    const std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    out += std::to_string(ms / 1000) + "." + fraction;
    out += ",\"failures\":[";
    for (std::size_t i = 0; i < summary.failures.size(); ++i) {
        const FailureSummary& failure = summary.failures[i];
        if (i > 0) out += ",";
        out += "{\"code\":";
        append_number(out, failure.code);
        out += ",\"line\":";
        append_number(out, failure.line);
        out += ",\"answer\":";
        out += failure.answered_yes ? "\"yes\"" : "\"no\"";
        out += "}";
    }
    out += "]}";
    return out;
}

}  // namespace lapscheme::render

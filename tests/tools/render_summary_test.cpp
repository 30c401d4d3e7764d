#include "tools/render_summary.h"

#include <gtest/gtest.h>

namespace lapscheme::render {
namespace {

TEST(RenderSummary, FailureReportGivesItsCodeLineAndAnswer) {
    const FailureSummary failure =
        summarize_failure(FailureReport{failure_of(subscript_out_of_range, 412), false, 5000});
    EXPECT_EQ(failure.code, 9);
    EXPECT_EQ(failure.line, 412);
    EXPECT_FALSE(failure.answered_yes);
}

TEST(RenderSummary, JsonHoldsStepsSecondsAndFailuresOnOneLine) {
    RunSummary summary;
    summary.slot_tables = 90;
    summary.conductor_pattern = 15;
    summary.phase_paths = 29;
    summary.total = 134;
    summary.waited_ms = 134005;
    summary.failures.push_back(FailureSummary{6, 37, true});
    summary.failures.push_back(FailureSummary{9, 40, false});
    EXPECT_EQ(summary_json(summary),
              "{\"paced_steps\":{\"slot_tables\":90,\"conductor_pattern\":15,"
              "\"phase_paths\":29,\"total\":134},\"virtual_seconds\":134.005,"
              "\"failures\":[{\"code\":6,\"line\":37,\"answer\":\"yes\"},"
              "{\"code\":9,\"line\":40,\"answer\":\"no\"}]}");
}

TEST(RenderSummary, NoFailuresGiveAnEmptyList) {
    RunSummary summary;
    summary.waited_ms = 250;
    const std::string json = summary_json(summary);
    EXPECT_NE(json.find("\"virtual_seconds\":0.250,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"failures\":[]}"), std::string::npos) << json;
}

}  // namespace
}  // namespace lapscheme::render

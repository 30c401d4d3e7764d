/*
 * Checks how the run summary is turned into text and values: a failure report into its code, line
 * and answer, a whole RunSummary into one line of JSON, and a list of failure summaries into a
 * note that counts the answers and quotes the first report.
 */
#include "tools/render/render_summary.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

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
    // Milliseconds print as seconds with three decimals, so 134005 becomes 134.005, and each
    // answer prints as "yes" or "no".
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
    // 250 ms keeps its trailing zero as 0.250, and with no failures the failures key still
    // appears, with an empty list.
    summary.waited_ms = 250;
    const std::string json = summary_json(summary);
    EXPECT_NE(json.find("\"virtual_seconds\":0.250,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"failures\":[]}"), std::string::npos) << json;
}

struct NoteCase {
    std::vector<FailureSummary> failures;
    std::string_view note;
};

class RenderSummaryNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(RenderSummaryNote, CountsTheAnswersAndShowsTheFirstReport) {
    EXPECT_EQ(failure_reports_note(GetParam().failures), GetParam().note);
}

// No failures give an empty note; a single report is quoted as "the report", and with several only
// the first one is quoted. The count names one answer when all agree, otherwise how many of each,
// here 1 Yes and 1 No. Codes 5, 6 and 9 read Illegal function call, Overflow and Subscript out of
// range.
INSTANTIATE_TEST_SUITE_P(
    Notes, RenderSummaryNote,
    ::testing::Values(NoteCase{{}, ""},
                      NoteCase{{{5, 55, true}},
                               "1 failure report was answered Yes; the report:\n"
                               "    Unhandled Error #5\n    Line:55\n    Illegal function call\n"
                               "    Continue?\n"},
                      NoteCase{
                          {{6, 37, true}, {9, 40, true}, {5, 41, true}},
                          "3 failure reports were answered Yes; the first one:\n"
                          "    Unhandled Error #6\n    Line:37\n    Overflow\n    Continue?\n"},
                      NoteCase{{{9, 412, false}},
                               "1 failure report was answered No; the report:\n"
                               "    Unhandled Error #9\n    Line:412\n    Subscript out of range\n"
                               "    Continue?\n"},
                      NoteCase{{{5, 7, true}, {5, 8, false}},
                               "2 failure reports were answered, 1 Yes and 1 No; the first one:\n"
                               "    Unhandled Error #5\n    Line:7\n    Illegal function call\n"
                               "    Continue?\n"}));

}  // namespace
}  // namespace lapscheme::render

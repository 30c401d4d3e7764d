// The failure report's decision table, and the runs through it that the window host and
// the program thread make: answered, abandoned before it shows, abandoned while it shows.
#include "screen/present/dialog_state.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lapscheme {

// Gtest finds this printer by argument-dependent lookup, so failures show state names rather than
// numbers. The array is indexed by the enum's underlying value, which assumes the enum is declared
// in this order.
void PrintTo(DialogState state, std::ostream* out) {
    constexpr const char* names[] = {"none", "requested", "open", "answered_yes", "answered_no"};
    *out << names[static_cast<int>(state)];
}

namespace {

using S = DialogState;
using E = DialogEvent;

// The table covers all five states against all five events, 25 transitions. It is checked directly
// rather than only through the runs below.
TEST(DialogState, EveryStateAndEventGivesTheStateOfTheTable) {
    constexpr E events[] = {E::asked, E::shown, E::yes, E::no, E::wait_ended};
    struct Row {
        S state;
        // after[e] belongs to events[e], so this list and the events array must keep the same
        // order.
        S after[5];  // after asked, shown, yes, no, wait_ended
    };
    // Reading down a column: wait_ended returns every state to none, shown only moves requested to
    // open, and yes or no only answer an open report. An answered state keeps its first answer
    // against every other event.
    const Row table[] = {
        {S::none, {S::requested, S::none, S::none, S::none, S::none}},
        {S::requested, {S::requested, S::open, S::requested, S::requested, S::none}},
        {S::open, {S::open, S::open, S::answered_yes, S::answered_no, S::none}},
        {S::answered_yes,
         {S::answered_yes, S::answered_yes, S::answered_yes, S::answered_yes, S::none}},
        {S::answered_no, {S::answered_no, S::answered_no, S::answered_no, S::answered_no, S::none}},
    };
    for (const Row& row : table) {
        for (int e = 0; e < 5; ++e) {
            EXPECT_EQ(next_dialog_state(row.state, events[e]), row.after[e])
                << "event " << e << " in state " << ::testing::PrintToString(row.state);
        }
    }
}

TEST(DialogState, WindowOpensWhenAskedAndClosesOnceNobodyWaits) {
    using A = DialogWindowAction;
    struct Case {
        S state;
        bool window_open;
        A action;
    };
    // Only requested without a window opens one. A window still open in none or in an answered
    // state is closed, while open and requested with a window leave it as it is.
    const Case cases[] = {
        {S::none, false, A::none},         {S::none, true, A::close},
        {S::requested, false, A::open},    {S::requested, true, A::none},
        {S::open, false, A::none},         {S::open, true, A::none},
        {S::answered_yes, false, A::none}, {S::answered_yes, true, A::close},
        {S::answered_no, false, A::none},  {S::answered_no, true, A::close},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialog_window_action(c.state, c.window_open), c.action)
            << ::testing::PrintToString(c.state) << (c.window_open ? ", window open" : "");
    }
}

TEST(DialogState, ReportAnsweredYesReachesTheProgramOnceAndLeavesNoWindow) {
    // Asking from none gives requested, the one state that makes the host open a window.
    S state = next_dialog_state(S::none, E::asked);
    ASSERT_EQ(dialog_window_action(state, false), DialogWindowAction::open);
    state = next_dialog_state(state, E::shown);
    // Shown alone is not an answer; the program keeps waiting while the report is open.
    EXPECT_FALSE(dialog_answered(state));
    state = next_dialog_state(state, E::yes);
    ASSERT_TRUE(dialog_answered(state));
    EXPECT_EQ(state, S::answered_yes);
    // A second answer (a click after the key) changes nothing.
    EXPECT_EQ(next_dialog_state(state, E::no), S::answered_yes);
    // The program's wait ending after the answer returns to none, so a later failure starts again
    // from the top row of the table.
    state = next_dialog_state(state, E::wait_ended);
    EXPECT_EQ(state, S::none);
    EXPECT_EQ(dialog_window_action(state, false), DialogWindowAction::none);
}

TEST(DialogState, ExitRequestBeforeTheReportShowsNeverOpensItAndLateAnswersAreIgnored) {
    // Here wait_ended comes straight after asked, before shown. The state is none, so the host
    // opens no window, and a late shown or yes cannot revive the report.
    S state = next_dialog_state(S::none, E::asked);
    state = next_dialog_state(state, E::wait_ended);  // the program stops waiting
    EXPECT_EQ(dialog_window_action(state, false), DialogWindowAction::none);
    EXPECT_EQ(next_dialog_state(state, E::shown), S::none);
    EXPECT_EQ(next_dialog_state(state, E::yes), S::none);
}

TEST(DialogState, ExitRequestWhileTheReportShowsClosesItsWindow) {
    S state = next_dialog_state(next_dialog_state(S::none, E::asked), E::shown);
    // open followed by wait_ended gives none, and none with a window still open means close.
    state = next_dialog_state(state, E::wait_ended);
    EXPECT_EQ(dialog_window_action(state, true), DialogWindowAction::close);
}

}  // namespace
}  // namespace lapscheme

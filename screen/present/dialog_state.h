// The failure report's life between the program thread, which asks and waits for the
// answer, and the window thread, which shows the report and hears the user. A pure
// decision table, so every host (window or browser) follows the same rules.
#pragma once

namespace lapscheme {

enum class DialogState {
    none,          // no report wanted
    requested,     // the program asks; the report is not shown yet
    open,          // the report is shown and waits for the user
    answered_yes,  // the user answered; the program has not taken the answer yet
    answered_no,
};

enum class DialogEvent {
    asked,       // program thread: a failure is to be reported
    shown,       // window thread: the report's window opens
    yes,         // window thread: the user answers Yes
    no,          // window thread: the user answers No, or closes the report
    wait_ended,  // program thread: it took the answer, or stopped waiting (an exit request)
};

// The state after event. An event that does not fit the state (an answer to a report the
// program no longer waits for, a second show) leaves the state as it is.
DialogState next_dialog_state(DialogState state, DialogEvent event);

// Whether the program's wait for the answer is over.
inline bool dialog_answered(DialogState state) {
    return state == DialogState::answered_yes || state == DialogState::answered_no;
}

enum class DialogWindowAction { none, open, close };

// What the window thread does with the report's window, given the state and whether the
// window is open: open it when asked, close it once nobody waits for it.
DialogWindowAction dialog_window_action(DialogState state, bool window_open);

}  // namespace lapscheme

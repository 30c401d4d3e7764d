// The failure report's decision table.
#include "screen/present/dialog_state.h"

namespace lapscheme {

DialogState next_dialog_state(DialogState state, DialogEvent event) {
    switch (event) {
        case DialogEvent::asked:
            // Only a state of none starts a report; a second ask while one is requested, open or
            // answered changes nothing.
            return state == DialogState::none ? DialogState::requested : state;
        case DialogEvent::shown:
            return state == DialogState::requested ? DialogState::open : state;
        case DialogEvent::yes:
            return state == DialogState::open ? DialogState::answered_yes : state;
        case DialogEvent::no:
            return state == DialogState::open ? DialogState::answered_no : state;
        case DialogEvent::wait_ended:
            // This resets from any state, even requested or open, so dialog_window_action then
            // closes a window that is still showing.
            return DialogState::none;
    }
    return state;
}

DialogWindowAction dialog_window_action(DialogState state, bool window_open) {
    const bool wanted = state == DialogState::requested || state == DialogState::open;
    // Only requested opens the window; open with no window yields none, so a report whose window
    // has gone is not shown again.
    if (state == DialogState::requested && !window_open) return DialogWindowAction::open;
    // Answered states are not wanted, so the window closes as soon as the user answers.
    if (!wanted && window_open) return DialogWindowAction::close;
    return DialogWindowAction::none;
}

}  // namespace lapscheme

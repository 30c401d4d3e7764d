// SIGINT and SIGTERM end the run in the window as closing the window does. They may arrive
// on any thread and at any time, also while the window is being set up: the handler only
// notes the signal and wakes the event loop, which ends the run at its next round.
#pragma once

#include "screen/host/wake_pipe.h"

namespace lapscheme {

// Installs the handler for both signals.
void catch_stop_signals();

// From now on a stop signal also wakes the event loop through pipe; one that came before
// is seen at the loop's next round.
void wake_on_stop_signal(const WakePipe& pipe);

// Whether a stop signal has arrived.
bool stop_signal_received();

}  // namespace lapscheme

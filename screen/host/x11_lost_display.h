// When the X server ends, or drops the connection, every Xlib call on it fails from then on,
// and Xlib's own answer (exit() on whichever thread noticed first) runs the process's exit
// handlers: FreeGLUT tears down its windows and calls the close callback from that thread,
// which then waits for itself or for a thread blocked in Xlib. The session is gone, so
// nothing is left to tidy up: the process ends at once instead.
#pragma once

namespace lapscheme {

// From now on, the first thread to find its X connection lost writes one line to standard
// error ("lapscheme: lost the connection to display NAME ...") and ends the process with
// exit code 1, without running exit handlers; any other thread that finds it lost too waits
// for that end. SIGPIPE is ignored from then on, so that a lost server is always found
// this way. Call once, before the first connection is opened. The handler is Xlib's, one for
// all connections.
void end_process_when_display_lost();

}  // namespace lapscheme

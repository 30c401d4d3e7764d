// The end of the run. Ending the program unwinds the program thread to where the run
// was started; the window host then leaves its event loop, the headless host returns.
#pragma once

namespace lapscheme {

struct ProgramEnd {};

}  // namespace lapscheme

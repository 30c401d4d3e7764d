// The kind of sleep for a pause of the drawing.
#include "screen/present/program_sleep.h"

namespace lapscheme {

ProgramSleep program_sleep(int delay_ms) {
    if (delay_ms <= 0) return ProgramSleep::yield;
    if (delay_ms < 2 * frame_period_ms) return ProgramSleep::awake;
    return ProgramSleep::idle;
}

}  // namespace lapscheme

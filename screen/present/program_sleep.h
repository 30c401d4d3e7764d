// How the program thread sleeps through a pause of the drawing in a host with a frame thread.
// While the program sleeps the surface cannot change, and a sleep marked idle lets the frame
// thread rest (frame_rest.h); but each idle period also wakes the frame thread once to show
// what came before it, so a drawing sped up with + to pauses shorter than two frame periods
// would cost a frame conversion per element instead of one per frame period.
#pragma once

namespace lapscheme {

// The frame thread looks at the surface once a frame period.
inline constexpr int frame_period_ms = 16;

enum class ProgramSleep {
    yield,  // no pause: give the other threads the processor and go on
    awake,  // sleep, and the frame thread keeps looking once a frame period
    idle,   // sleep, and the frame thread rests until the program wakes
};

ProgramSleep program_sleep(int delay_ms);

}  // namespace lapscheme

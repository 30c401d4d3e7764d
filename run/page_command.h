// The page's own controls, which are not keys: they never reach the key queue. The web host
// hands each over as the number the page gave it; what each does to the run under way, and
// which run comes after it, is decided here.
#pragma once

#include <cstdint>
#include <optional>

#include "run/run.h"

namespace lapscheme {

enum class PageCommand : int { hold = 0, resume = 1, forward = 2, back = 3, new_numbers = 4 };

// The command of that number; none for a number the page does not send.
std::optional<PageCommand> page_command(int code);

// Choosing a coil pitch carries the pitch in its number: choose_pitch_base + the pitch.
inline constexpr int choose_pitch_base = 1000;
inline constexpr int highest_pitch_choice = 1000;  // the entry allows no longer pole pitch
// The pitch chosen by that number; none for any other number.
std::optional<int> chosen_pitch_of(int code);

// The run the page starts once the one under way has ended.
struct NextRun {
    enum class Kind { none, new_numbers, back, new_pitch };
    Kind kind = Kind::none;
    std::uint64_t back_to = 0;  // for back: the pause the new run opens at
    int pitch = 0;              // for new_pitch: the coil pitch of the new run
};

// Carries out command on the run under way; Back (when there is a pause to go back to) and
// New numbers end that run and say in next which run follows.
void obey_page_command(PageCommand command, ProgramRun& run, NextRun& next);

// A coil pitch chosen: the run under way ends and one with the same numbers follows at it.
void obey_pitch_choice(int pitch, ProgramRun& run, NextRun& next);

}  // namespace lapscheme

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

// The run the page starts once the one under way has ended.
struct NextRun {
    enum class Kind { none, new_numbers, back };
    Kind kind = Kind::none;
    std::uint64_t back_to = 0;  // for back: the pause the new run opens at
};

// Carries out command on the run under way; Back (when there is a pause to go back to) and
// New numbers end that run and say in next which run follows.
void obey_page_command(PageCommand command, ProgramRun& run, NextRun& next);

}  // namespace lapscheme

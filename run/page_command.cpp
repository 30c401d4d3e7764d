// Back, New numbers and a chosen coil pitch end the run under way through its exit request, as
// closing the window would; the page then starts the next run.
#include "run/page_command.h"

namespace lapscheme {

std::optional<PageCommand> page_command(int code) {
    if (code < static_cast<int>(PageCommand::hold) ||
        code > static_cast<int>(PageCommand::new_numbers)) {
        return std::nullopt;
    }
    return static_cast<PageCommand>(code);
}

std::optional<int> chosen_pitch_of(int code) {
    if (code <= choose_pitch_base || code > choose_pitch_base + highest_pitch_choice) {
        return std::nullopt;
    }
    return code - choose_pitch_base;
}

void obey_pitch_choice(int pitch, ProgramRun& run, NextRun& next) {
    next = NextRun{NextRun::Kind::new_pitch, 0, pitch};
    run.screen.request_exit();
}

void obey_page_command(PageCommand command, ProgramRun& run, NextRun& next) {
    switch (command) {
        case PageCommand::hold:
            run.control.hold();
            break;
        case PageCommand::resume:
            run.control.resume();
            break;
        case PageCommand::forward:
            run.control.forward();
            break;
        case PageCommand::back:
            if (const auto target = run.control.back_target()) {
                next = NextRun{NextRun::Kind::back, *target};
                run.screen.request_exit();
            }
            break;
        case PageCommand::new_numbers:
            next = NextRun{NextRun::Kind::new_numbers, 0};
            run.screen.request_exit();
            break;
    }
}

}  // namespace lapscheme

// A run opened at a pause and a run going back both skip their waits up to that pause; the
// second also replays the keys and answers given before it, and holds there by the control.
#include "run/run.h"

namespace lapscheme {

std::string pair_keys(std::string_view slots, std::string_view poles) {
    std::string keys;
    keys.append(slots).append("\r").append(poles).append("\r");
    return keys;
}

ProgramRun::ProgramRun(Host& host, const RunRequest& request) : control(host) {
    control.watch(screen);
    control.type_keys(request.typed, request.typed_feed);
    if (request.at_pause) control.open_at(*request.at_pause, request.hold_by);
    if (request.replay != nullptr) control.open_at(*request.replay, request.replay_to);
    scheme.speed_presses = request.speed_presses;
    scheme.chosen_pitch = request.pitch;
    observers.add(control);
    scheme.observer = &observers;
}

std::unique_ptr<ProgramRun> make_run(Host& host, const RunRequest& request) {
    return std::make_unique<ProgramRun>(host, request);
}

}  // namespace lapscheme

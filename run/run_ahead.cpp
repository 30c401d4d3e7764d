// The run ahead is a run like any other, built by make_run: only its host differs. The
// headless host's waits move its virtual clock on and return, so the run takes no real time
// beyond its drawing, on the page as natively.
#include "run/run_ahead.h"

#include <memory>
#include <variant>

#include "run/run.h"
#include "screen/host/headless_host.h"

namespace lapscheme {

RunAhead run_ahead(const std::string& typed, std::optional<int> pitch) {
    RunRequest request;
    request.typed = typed;
    request.pitch = pitch;
    request.at_pause = finished_scheme;
    request.hold_by = HoldBy::program_pause;
    HeadlessHost host;
    const std::unique_ptr<ProgramRun> run = make_run(host, request);
    RunAhead ahead;
    run->observers.add(ahead.record);
    run->scheme.pace_limit = run_ahead_pause_bound;
    try {
        // The run ends at the wait for a key after the drawing: no key is left to answer it.
        host.run(run->screen, [&run] { run->program(); });
    } catch (const PaceLimitReached&) {
        return RunAhead{};
    }
    ahead.pauses = run->control.pause_number();
    ahead.complete = run->control.drawing_complete();
    return ahead;
}

}  // namespace lapscheme

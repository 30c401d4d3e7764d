// The one way to build a run: the program logic on its screen services, the run control
// between them and the host, and the observers of its record, set up from what the run is
// asked to be. The window, the page, the render tool, the fuzz targets, the benchmarks and
// the tests all build their runs here; each then hands screen and program to its host's run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "run/observers.h"
#include "run/pause_target.h"
#include "run/run_control.h"
#include "run/step_log.h"
#include "scheme/winding_scheme.h"
#include "screen/services/host.h"
#include "screen/services/screen_services.h"

namespace lapscheme {

struct RunRequest {
    // Keys typed at the prompts as if by the user, such as pair_keys("36", "4").
    std::string typed;
    KeyFeed typed_feed = KeyFeed::program_thread;
    // The pace the drawing starts at, as that many presses of "+" would set it (negative: of
    // "-").
    int speed_presses = 0;
    // The coil pitch asked for, in slots; it applies where the pair allows it (otherwise the
    // coils span a whole pole pitch and the scheme says why). None: the full pitch.
    std::optional<int> pitch;
    // Opened at a pause (or at the finished scheme), and how the run stays there.
    std::optional<PauseTarget> at_pause;
    HoldBy hold_by = HoldBy::program_pause;
    // Going back: what this log gave before pause replay_to is given again, every wait up to
    // that pause skipped, and the run held there.
    const StepLog* replay = nullptr;
    std::uint64_t replay_to = 0;
};

// The two entries as typed: each number followed by Enter.
std::string pair_keys(std::string_view slots, std::string_view poles);

class ProgramRun {
  public:
    ProgramRun(Host& host, const RunRequest& request);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The whole program; ends by unwinding with ProgramEnd, as the hosts' run expects.
    void program() { scheme.run_program(); }

    RunControl control;
    ScreenServices screen{control};
    WindingScheme scheme{screen};
    // Every observer of the record; the control is the first.
    Observers observers;
};

// On the heap: the screen services are too large for the page's stack.
std::unique_ptr<ProgramRun> make_run(Host& host, const RunRequest& request);

}  // namespace lapscheme

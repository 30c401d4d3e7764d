// The render tool's screen of a pair at one of its pauses (or at the finished scheme): what a
// run held or stepped there must show.
#pragma once

#include <optional>
#include <string>

#include "run/pause_target.h"
#include "tools/render/render_run.h"

namespace lapscheme::testing {

inline render::RenderOutcome render_at(const std::string& slots, const std::string& poles,
                                       std::optional<PauseTarget> target) {
    render::RenderOptions options;
    options.slots = slots;
    options.poles = poles;
    // Nothing is saved: the outcome carries the surface.
    options.out_path = "unused.png";
    options.at_pause = target;
    return render::run_render(options);
}

}  // namespace lapscheme::testing

// A whole program run on the headless host: type the two entries, let the scheme draw
// (waits take no real time), and look at what the surface and the variables hold.
#pragma once

#include <functional>
#include <string>

#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "screen/screen_services.h"

namespace lapscheme::testing {

struct SchemeRun {
    HeadlessHost host;
    ScreenServices screen{host};
    WindingScheme scheme{screen};
    RunEnd end = RunEnd::program_ended;

    // Types slots and poles, each followed by Enter, and runs until the program ends or
    // waits for a key that is not scripted (after the drawing, before the closing prompt).
    RunEnd run(const std::string& slots, const std::string& poles) {
        host.add_typed(slots + "\r" + poles + "\r");
        end = host.run(screen, [this] { scheme.run_program(); });
        return end;
    }

    // Types typed as it stands (the entries with their Enter keys, and any keys after them)
    // and runs the whole program like run.
    RunEnd run_typed(const std::string& typed) {
        host.add_typed(typed);
        end = host.run(screen, [this] { scheme.run_program(); });
        return end;
    }

    // Types typed and runs only part of the program on a freshly opened screen, so that a
    // stage can be looked at without the stages that follow it.
    RunEnd run_part(const std::string& typed, const std::function<void(WindingScheme&)>& part) {
        host.add_typed(typed);
        end = host.run(screen, [this, &part] {
            screen.open_screen();
            part(scheme);
        });
        return end;
    }

    std::uint8_t pixel(int x, int y) const { return screen.pixel(x, y); }
};

}  // namespace lapscheme::testing

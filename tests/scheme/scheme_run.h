// A whole program run on the headless host, built as every run is (run/run.h): type the two
// entries, let the scheme draw (waits take no real time), and look at what the surface and
// the variables hold.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/run.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "screen/raster/raster.h"
#include "screen/services/screen_services.h"

namespace lapscheme::testing {

struct SchemeRun {
    HeadlessHost host;
    // A plain run: no pause to open at; the keys are typed when it starts.
    std::unique_ptr<ProgramRun> built = make_run(host, {});
    ScreenServices& screen = built->screen;
    WindingScheme& scheme = built->scheme;
    RunEnd end = RunEnd::program_ended;

    SchemeRun() = default;
    SchemeRun(const SchemeRun&) = delete;
    SchemeRun& operator=(const SchemeRun&) = delete;

    // Types slots and poles, each followed by Enter, and runs until the program ends or
    // waits for a key that is not scripted (after the drawing, before the closing prompt).
    RunEnd run(const std::string& slots, const std::string& poles) {
        built->control.type_keys(pair_keys(slots, poles));
        end = host.run(screen, [this] { built->program(); });
        return end;
    }

    // Types typed as it stands (the entries with their Enter keys, and any keys after them)
    // and runs the whole program like run.
    RunEnd run_typed(const std::string& typed) {
        built->control.type_keys(typed);
        end = host.run(screen, [this] { built->program(); });
        return end;
    }

    // Types typed and runs only part of the program on a freshly opened screen, so that a
    // stage can be looked at without the stages that follow it.
    RunEnd run_part(const std::string& typed, const std::function<void(WindingScheme&)>& part) {
        built->control.type_keys(typed);
        end = host.run(screen, [this, &part] {
            screen.open_screen();
            part(scheme);
        });
        return end;
    }

    // Runs the whole program but stops at the first paced step after the first
    // paced_steps ones, so the screen shows the drawing as it stood then. False when the
    // run ended before it reached that step.
    bool run_paced(const std::string& slots, const std::string& poles, std::uint64_t paced_steps) {
        scheme.pace_limit = paced_steps;
        try {
            run(slots, poles);
        } catch (const PaceLimitReached&) {
            return true;
        }
        return false;
    }

    std::uint8_t pixel(int x, int y) const { return screen.surface().pixel(x, y); }
};

// A figure as the pixels the screen sets for it, so tests name lines and circles by their
// arguments rather than by hand-listed pixels.
struct Pixel {
    int x;
    int y;
};

inline std::vector<Pixel> line_pixels(float x1, float y1, float x2, float y2,
                                      std::uint16_t style = 0xFFFF) {
    std::vector<Pixel> pixels;
    raster_line(x1, y1, x2, y2, style, [&](int x, int y) { pixels.push_back({x, y}); });
    return pixels;
}

inline std::vector<Pixel> circle_pixels(double x, double y, double radius) {
    std::vector<Pixel> pixels;
    raster_circle(x, y, radius, [&](int px, int py) { pixels.push_back({px, py}); });
    return pixels;
}

// The pixels of the figure that do not hold color, as "(x,y)=c" items; empty when the
// whole figure stands on the screen in that color.
inline std::string pixels_not_in_color(const ScreenServices& screen,
                                       const std::vector<Pixel>& figure, int color) {
    std::string wrong;
    for (const Pixel& p : figure) {
        const int actual = screen.surface().pixel(p.x, p.y);
        if (actual != color) {
            wrong += "(" + std::to_string(p.x) + "," + std::to_string(p.y) +
                     ")=" + std::to_string(actual) + " ";
        }
    }
    return wrong;
}

// How many pixels of the figure hold color.
inline int pixels_in_color(const ScreenServices& screen, const std::vector<Pixel>& figure,
                           int color) {
    int count = 0;
    for (const Pixel& p : figure) count += screen.surface().pixel(p.x, p.y) == color ? 1 : 0;
    return count;
}

}  // namespace lapscheme::testing

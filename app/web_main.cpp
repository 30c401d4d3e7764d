// lapscheme as a web page: the same program logic and screen services as the window,
// with the web host. The page starts a run at load and again from its "Start again" button.
#include <emscripten.h>

#include <memory>

#include "app/web_views.h"
#include "scheme/winding_scheme.h"
#include "screen/host/web_host.h"
#include "screen/screen_services.h"

namespace {

lapscheme::WebHost& web_host() {
    static lapscheme::WebHost host;
    return host;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lapscheme_start() {
    lapscheme::WebHost& host = web_host();
    // Each run starts from a fresh surface, key queue and program variables. On the heap:
    // the surface is too large for the page's stack.
    const auto screen = std::make_unique<lapscheme::ScreenServices>(host);
    const auto scheme = std::make_unique<lapscheme::WindingScheme>(*screen);
    // The "Views" panel follows what the run draws.
    const auto views = std::make_unique<lapscheme::WebViews>();
    scheme->observer = views.get();
    host.run(*screen, [&scheme] { scheme->run_program(); });
}

// Called by the page only while no run is under way (after the end of a run).
extern "C" EMSCRIPTEN_KEEPALIVE void lapscheme_place_screen(int width, int height) {
    web_host().place_screen(lapscheme::WindowSize{width, height});
}

int main() {
    lapscheme_start();
    return 0;
}

// lapscheme: draws the winding scheme of a three-phase, two-layer, full-pitch lap winding,
// element by element, in a window.
#include "scheme/winding_scheme.h"
#include "screen/host/window_host.h"
#include "screen/screen_services.h"

int main(int argc, char** argv) {
    lapscheme::WindowHost host;
    if (!host.open_display(argc, argv)) return 1;
    lapscheme::ScreenServices screen(host);
    lapscheme::WindingScheme scheme(screen);
    return host.run(screen, [&scheme] { scheme.run_program(); });
}

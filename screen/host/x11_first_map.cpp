// The first map of a window FreeGLUT creates. The program defines XMapWindow itself, which
// the dynamic linker prefers for FreeGLUT's call to Xlib's; it runs the pending step and hands
// the call on to Xlib's own XMapWindow.
#include "screen/host/x11_first_map.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace lapscheme {

namespace {

// Set only while create runs; XMapWindow takes it, so only the first map sees it.
std::atomic<const std::function<void(Display*, Window)>*> pending_before_map{nullptr};

}  // namespace

void create_with_first_map(const std::function<void()>& create,
                           const std::function<void(Display*, Window)>& before_map) {
    pending_before_map.store(&before_map);
    create();
    pending_before_map.store(nullptr);
}

}  // namespace lapscheme

extern "C" int XMapWindow(Display* display, Window window) {
    using MapWindow = int (*)(Display*, Window);
    static const auto xlib_map_window = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
    if (xlib_map_window == nullptr) {
        std::fputs("lapscheme: Xlib's XMapWindow was not found\n", stderr);
        std::exit(1);
    }
    if (const auto* before_map = lapscheme::pending_before_map.exchange(nullptr)) {
        (*before_map)(display, window);
    }
    return xlib_map_window(display, window);
}

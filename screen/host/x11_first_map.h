// FreeGLUT maps a new window inside glutCreateWindow, before its caller could give the window
// a class or correct its size hints, and a window manager, a dock or a task bar reads both
// when the window is first mapped. This unit stands in front of Xlib's XMapWindow while one
// window is created, so that the host sets them first.
#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace lapscheme {

// Runs create, which makes and maps one top-level window; before_map gets that window right
// before its first map, on the same connection. Window thread only.
void create_with_first_map(const std::function<void()>& create,
                           const std::function<void(Display*, Window)>& before_map);

}  // namespace lapscheme

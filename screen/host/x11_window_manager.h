// What FreeGLUT cannot tell a window manager or ask it: the name under which a task bar
// or a minimised window shows the program, the 4:3 aspect as size hints,
// whether the window is maximised or full screen, how large a window may be on the screen,
// and that the failure report is a fixed-size dialog of the main window. Plain Xlib calls
// on FreeGLUT's own connection, from the thread of its event loop only.
#pragma once

#include <X11/Xlib.h>

#include "screen/present/window_size.h"

namespace lapscheme {

// The class of lapscheme's windows, instance and class alike: the desktop entry's
// StartupWMClass, by which docks and task bars match a window to its menu entry.
inline constexpr const char* window_class = "lapscheme";

// Names window's class; before the window is first mapped, as a window manager reads it then.
void set_window_class(Display* display, Window window);

// The short name a task bar or an iconified window shows, while the caption names the
// program's current screen.
inline constexpr const char* icon_name = "lapscheme";

// Gives window the icon name both ways a window manager may read it: WM_ICON_NAME, and
// _NET_WM_ICON_NAME in UTF-8 (FreeGLUT sets the first to the window's first caption).
void set_icon_name(Display* display, Window window);

// Tells the window manager the client area's size as the program chose it (FreeGLUT claims
// the size it was created with as the user's choice) and the smallest one the user may
// drag the window to.
void set_size_hints(Display* display, Window window, WindowSize size, WindowSize minimum);

// Asks the window manager to keep the client area at width:height while the user drags.
void set_aspect_hints(Display* display, Window window, int width, int height);

// Whether the window manager holds the window maximised (both ways) or full screen.
bool window_manager_keeps_size(Display* display, Window window);

// The largest client area for where the window now is (window_room.h), in the window
// manager's work area (the whole screen when it names none) and with its frame.
WindowSize largest_client_area(Display* display, Window window);

// Marks dialog as a dialog of owner with a size the user cannot change, so the window
// manager gives its title bar no maximise button and more room for the caption.
void set_dialog_hints(Display* display, Window dialog, Window owner, int width, int height);

}  // namespace lapscheme

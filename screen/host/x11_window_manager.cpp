// The icon name, size hints, window states and the work area through Xlib and the EWMH
// properties.
#include "screen/host/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

#include "screen/present/window_room.h"

namespace lapscheme {

namespace {

// A property of 32-bit items (atoms, cardinals, windows); empty when it is absent.
std::vector<unsigned long> read_property(Display* display, Window window, const char* name,
                                         Atom type) {
    // Reads from offset 0 without deleting the property and asks for at most 64 items; anything
    // past that is left unread, since bytes_after is never looked at.
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long count = 0;
    unsigned long bytes_after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actual_type,
                           &actual_format, &count, &bytes_after, &data) == Success &&
        data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        if (actual_format == 32) {
            // Only format 32 is copied, so a property stored with 8- or 16-bit items comes back as
            // an empty vector, the same as an absent one.
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// Merges changes into the hints already on the window, so each setter below changes only its own
// kind. For example, set_size_hints followed by set_aspect_hints leaves PSize, PMinSize and
// PAspect all set.
void update_size_hints(Display* display, Window window, const XSizeHints& changes) {
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(display, window, &hints, &supplied);
    if (changes.flags & PAspect) {
        hints.min_aspect = changes.min_aspect;
        hints.max_aspect = changes.max_aspect;
        // The aspect then applies to the whole client area.
        hints.flags &= ~PBaseSize;
    }
    if (changes.flags & PSize) {
        hints.width = changes.width;
        hints.height = changes.height;
        // Clearing USSize leaves the size marked as the program's choice (PSize) rather than the
        // user's.
        hints.flags &= ~USSize;
    }
    if (changes.flags & PMinSize) {
        hints.min_width = changes.min_width;
        hints.min_height = changes.min_height;
    }
    if (changes.flags & PMaxSize) {
        hints.max_width = changes.max_width;
        hints.max_height = changes.max_height;
    }
    // Flags only accumulate: a kind once set stays set, apart from the PBaseSize and USSize bits
    // cleared above.
    hints.flags |= changes.flags;
    XSetWMNormalHints(display, window, &hints);
}

}  // namespace

// The same window_class goes into both res_name and res_class.
void set_window_class(Display* display, Window window) {
    XClassHint names{};
    // Xlib takes the names as char*, but only reads them.
    names.res_name = const_cast<char*>(window_class);
    names.res_class = const_cast<char*>(window_class);
    XSetClassHint(display, window, &names);
}

// The icon name is written twice: as the ICCCM WM_ICON_NAME, a Latin-1 STRING, and as the EWMH
// _NET_WM_ICON_NAME in UTF8_STRING. Both lengths come from strlen, so no terminating zero is
// stored.
void set_icon_name(Display* display, Window window) {
    XTextProperty text{};
    // Xlib takes the name as unsigned char*, but only reads it.
    text.value = reinterpret_cast<unsigned char*>(const_cast<char*>(icon_name));
    text.encoding = XA_STRING;
    text.format = 8;
    text.nitems = std::strlen(icon_name);
    XSetWMIconName(display, window, &text);
    const Atom net_icon_name = XInternAtom(display, "_NET_WM_ICON_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, net_icon_name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon_name),
                    static_cast<int>(std::strlen(icon_name)));
}

void set_size_hints(Display* display, Window window, WindowSize size, WindowSize minimum) {
    XSizeHints changes{};
    changes.flags = PSize | PMinSize;
    changes.width = size.width;
    changes.height = size.height;
    changes.min_width = minimum.width;
    changes.min_height = minimum.height;
    update_size_hints(display, window, changes);
}

// Equal minimum and maximum aspects fix the ratio at width:height. For example, 4 and 3 allow only
// 4:3 client areas, with no base size taken off since update_size_hints clears PBaseSize.
void set_aspect_hints(Display* display, Window window, int width, int height) {
    XSizeHints changes{};
    changes.flags = PAspect;
    changes.min_aspect = {width, height};
    changes.max_aspect = {width, height};
    update_size_hints(display, window, changes);
    XFlush(display);
}

// True for full screen, or for maximised both across and down. A state list holding only
// _NET_WM_STATE_MAXIMIZED_HORZ returns false.
bool window_manager_keeps_size(Display* display, Window window) {
    const Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const Atom across = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom down = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    bool maximised_across = false;
    bool maximised_down = false;
    for (const unsigned long state : read_property(display, window, "_NET_WM_STATE", XA_ATOM)) {
        if (state == full_screen) return true;
        maximised_across = maximised_across || state == across;
        maximised_down = maximised_down || state == down;
    }
    return maximised_across && maximised_down;
}

// Starts from the whole default screen and narrows it to the work area, takes off the manager's
// frame, and lets room_for_client_area size the client area from where it now sits.
WindowSize largest_client_area(Display* display, Window window) {
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    int area_left = 0;
    int area_top = 0;
    int area_width = DisplayWidth(display, screen);
    int area_height = DisplayHeight(display, screen);
    const auto work_area = read_property(display, root, "_NET_WORKAREA", XA_CARDINAL);
    // _NET_WORKAREA holds four cardinals (x, y, width, height) per desktop; only the first
    // desktop's are used, and a zero size falls back to the full screen.
    if (work_area.size() >= 4 && work_area[2] > 0 && work_area[3] > 0) {
        area_left = int(work_area[0]);
        area_top = int(work_area[1]);
        area_width = int(work_area[2]);
        area_height = int(work_area[3]);
    }
    FrameExtents frame;
    const auto extents = read_property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // Without exactly four extents the frame keeps its default value.
    if (extents.size() == 4) {
        frame = {int(extents[0]), int(extents[1]), int(extents[2]), int(extents[3])};
    }
    int client_x = 0;
    int client_y = 0;
    Window child = 0;
    // The client area's top-left corner in root coordinates; child is required by the call but not
    // used.
    XTranslateCoordinates(display, window, root, 0, 0, &client_x, &client_y, &child);
    return room_for_client_area({area_left, area_top, area_width, area_height}, frame, client_x,
                                client_y);
}

// Equal minimum and maximum sizes fix the dialog at width by height. The transient-for hint and
// the dialog window type tie it to owner as its dialog.
void set_dialog_hints(Display* display, Window dialog, Window owner, int width, int height) {
    XSizeHints changes{};
    changes.flags = PMinSize | PMaxSize;
    changes.min_width = changes.max_width = width;
    changes.min_height = changes.max_height = height;
    update_size_hints(display, dialog, changes);
    XSetTransientForHint(display, dialog, owner);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog_type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, dialog, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog_type), 1);
    XFlush(display);
}

}  // namespace lapscheme

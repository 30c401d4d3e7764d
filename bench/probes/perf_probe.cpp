// The X side of scripts/perf_window.sh: what the script cannot time well with shell tools.
//
//   perf_probe window NAME TIMEOUT_MS
//       waits for a viewable top-level window whose caption contains NAME ("" for any) and
//       prints its id
//   perf_probe first-frame START TIMEOUT_MS
//       START is the wall-clock time (seconds, as bash's EPOCHREALTIME) at which the program
//       was started; waits for a viewable top-level window that shows anything but black and
//       prints the milliseconds from START to the first such screenshot
//   perf_probe close WINDOW PID TIMEOUT_MS
//       sends the close message a window manager sends (WM_DELETE_WINDOW) and prints the
//       milliseconds until process PID has ended
//   perf_probe key-to-screen WINDOW KEYSYM TIMEOUT_MS [X Y WIDTH HEIGHT]
//       presses and releases the key through XTest and prints the milliseconds until a
//       screenshot of the window (or of the given area) differs from the one taken just
//       before the press
//   perf_probe wait-black WINDOW X Y WIDTH HEIGHT TIMEOUT_MS
//       waits until the given area of the window is all black
//   perf_probe run PROGRAM [ARGUMENTS...]
//       runs the program (no display needed) and prints its wall time in milliseconds and
//       its peak resident memory in kB; fails when the program fails
//
// Exit code 0 on success, 1 on a timeout, 2 on bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Screenshots are taken this often; each costs the X server a copy of the window.
constexpr auto poll_interval = std::chrono::microseconds(500);

Display* display = nullptr;

// A window may go away between two requests about it; that is no failure here.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

double ms_since(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Deadline {
    Clock::time_point end;
    explicit Deadline(long timeout_ms)
        : end(Clock::now() + std::chrono::milliseconds(timeout_ms)) {}
    bool passed() const { return Clock::now() >= end; }
};

std::string caption_of(Window window) {
    char* name = nullptr;
    std::string caption;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        caption = name;
        XFree(name);
    }
    return caption;
}

std::optional<Window> find_window(const std::string& name) {
    Window root_return = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) ==
        0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0) continue;
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        if (name.empty() || caption_of(children[i]).find(name) != std::string::npos) {
            found = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The window's pixels (or an area of them) as 0xRRGGBB; empty when it cannot be read.
std::optional<std::vector<unsigned long>> screenshot(Window window, int x = 0, int y = 0,
                                                     int width = -1, int height = -1) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
    if (attributes.map_state != IsViewable) return std::nullopt;
    if (width < 0) width = attributes.width;
    if (height < 0) height = attributes.height;
    if (x + width > attributes.width || y + height > attributes.height) return std::nullopt;
    XImage* image =
        XGetImage(display, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    std::vector<unsigned long> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        if (image->bits_per_pixel == 32) {
            // The usual 24-bit visual: read the row directly rather than pixel by pixel.
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                image->data + std::ptrdiff_t(row) * image->bytes_per_line);
            for (int column = 0; column < width; ++column)
                pixels.push_back(line[column] & 0xFFFFFFu);
        } else {
            for (int column = 0; column < width; ++column) {
                pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFFul);
            }
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool all_black(const std::vector<unsigned long>& pixels) {
    for (const unsigned long pixel : pixels) {
        if (pixel != 0) return false;
    }
    return true;
}

int command_window(const std::string& name, long timeout_ms) {
    const Deadline deadline(timeout_ms);
    while (!deadline.passed()) {
        if (const auto window = find_window(name)) {
            std::printf("%lu\n", *window);
            return 0;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    std::fprintf(stderr, "perf_probe: no window \"%s\" within %ld ms\n", name.c_str(), timeout_ms);
    return 1;
}

int command_first_frame(double start_s, long timeout_ms) {
    const Deadline deadline(timeout_ms);
    while (!deadline.passed()) {
        if (const auto window = find_window("")) {
            const auto pixels = screenshot(*window);
            if (pixels && !all_black(*pixels)) {
                const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
                const double now_s = std::chrono::duration<double>(since_epoch).count();
                std::printf("%.1f\n", (now_s - start_s) * 1000.0);
                return 0;
            }
        }
        std::this_thread::sleep_for(poll_interval);
    }
    std::fputs("perf_probe: no window showed anything within the time\n", stderr);
    return 1;
}

int command_close(Window window, pid_t pid, long timeout_ms) {
    // A process descriptor becomes readable when the process ends, even one that is not
    // our child, so the end is seen at once rather than at the next look.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        std::fprintf(stderr, "perf_probe: no process %d: %s\n", int(pid), std::strerror(errno));
        return 2;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const auto asked = Clock::now();
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    pollfd ended{process, POLLIN, 0};
    if (poll(&ended, 1, int(timeout_ms)) <= 0) {
        std::fprintf(stderr, "perf_probe: process %d still runs after %ld ms\n", int(pid),
                     timeout_ms);
        return 1;
    }
    std::printf("%.2f\n", ms_since(asked));
    return 0;
}

struct Area {
    int x = 0, y = 0, width = -1, height = -1;
};

int command_key_to_screen(Window window, const std::string& key_name, long timeout_ms, Area area) {
    const KeySym key = XStringToKeysym(key_name.c_str());
    const KeyCode code = key == NoSymbol ? 0 : XKeysymToKeycode(display, key);
    if (code == 0) {
        std::fprintf(stderr, "perf_probe: no key %s\n", key_name.c_str());
        return 2;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    const auto shot = [&] { return screenshot(window, area.x, area.y, area.width, area.height); };
    const auto before = shot();
    if (!before) return 1;
    const Deadline deadline(timeout_ms);
    const auto pressed = Clock::now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    while (!deadline.passed()) {
        const auto now = shot();
        if (now && *now != *before) {
            std::printf("%.2f\n", ms_since(pressed));
            return 0;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    std::fputs("perf_probe: the window did not change after the key\n", stderr);
    return 1;
}

int command_wait_black(Window window, int x, int y, int width, int height, long timeout_ms) {
    const Deadline deadline(timeout_ms);
    while (!deadline.passed()) {
        const auto pixels = screenshot(window, x, y, width, height);
        if (pixels && all_black(*pixels)) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fputs("perf_probe: the area did not turn black within the time\n", stderr);
    return 1;
}

int command_run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "perf_probe: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 2;
    const double wall_ms = ms_since(started);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "perf_probe: %s failed\n", argv[0]);
        return 1;
    }
    std::printf("%.2f %ld\n", wall_ms, usage.ru_maxrss);
    return 0;
}

int usage() {
    std::fputs(
        "usage: perf_probe window NAME TIMEOUT_MS\n"
        "       perf_probe first-frame START_EPOCH_S TIMEOUT_MS\n"
        "       perf_probe close WINDOW PID TIMEOUT_MS\n"
        "       perf_probe key-to-screen WINDOW KEYSYM TIMEOUT_MS [X Y WIDTH HEIGHT]\n"
        "       perf_probe wait-black WINDOW X Y WIDTH HEIGHT TIMEOUT_MS\n"
        "       perf_probe run PROGRAM [ARGUMENTS...]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    if (args[0] == "run") {
        if (args.size() < 2) return usage();
        return command_run({args.begin() + 1, args.end()});
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("perf_probe: cannot open the display (is DISPLAY set?)\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignore_x_errors);
    const auto number = [&](std::size_t i) { return std::strtol(args[i].c_str(), nullptr, 0); };
    const std::string& command = args[0];
    if (command == "window" && args.size() == 3) return command_window(args[1], number(2));
    if (command == "first-frame" && args.size() == 3) {
        return command_first_frame(std::strtod(args[1].c_str(), nullptr), number(2));
    }
    if (command == "close" && args.size() == 4) {
        return command_close(Window(number(1)), pid_t(number(2)), number(3));
    }
    if (command == "key-to-screen" && (args.size() == 4 || args.size() == 8)) {
        Area area;
        if (args.size() == 8) {
            area = Area{int(number(4)), int(number(5)), int(number(6)), int(number(7))};
        }
        return command_key_to_screen(Window(number(1)), args[2], number(3), area);
    }
    if (command == "wait-black" && args.size() == 7) {
        return command_wait_black(Window(number(1)), int(number(2)), int(number(3)), int(number(4)),
                                  int(number(5)), number(6));
    }
    return usage();
}

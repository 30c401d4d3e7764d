// Xvfb, the program's process, and XTest input for the real-window tests.
#include "tests/window/x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "screen/surface/surface.h"
#include "testing/cell_reader.h"

// The test process's own environment, which environment_with_display copies for each child it
// starts.
extern char** environ;

namespace lapscheme::window_testing {

namespace {

// The sleep between checks in wait_until and configures_until_quiet, which sets how finely they
// notice a change.
constexpr auto poll_interval = Millis(2);

// Windows come and go while the tests look at them; a request about a window that has
// just gone is no failure of the test.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Builds the null-terminated argv and envp pointer arrays that posix_spawnp needs, pointing into
// the caller's strings. Those strings stay alive for the whole call. posix_spawnp returns an error
// number instead of setting errno, so that number is what strerror formats into the exception.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t* actions) {
    // The exec interface takes char* but does not write through it, which is why the const_cast is
    // acceptable here.
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    // The p variant searches PATH, so bare names such as "Xvfb" or "openbox" can be given as
    // arguments[0].
    const int error = posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data());
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    }
    return pid;
}

// Copies every entry except any DISPLAY= entry, then appends the given display unless it is empty.
// For example, ":1" becomes "DISPLAY=:1". An empty display leaves the child with no DISPLAY at
// all, which is how Xvfb is started.
std::vector<std::string> environment_with_display(const std::string& display) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) environment.emplace_back(*entry);
    }
    if (!display.empty()) environment.push_back("DISPLAY=" + display);
    return environment;
}

}  // namespace

// The condition is tested before the deadline, so it runs at least once even with a zero timeout,
// and a condition already true returns at once without sleeping. The result is false only when the
// deadline passes with the condition still false.
bool wait_until(const std::function<bool()>& cond, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (cond()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
}

// --- Xvfb --------------------------------------------------------------------------------

Xvfb::Xvfb(int width, int height) {
    // Xvfb receives the write end by number through -displayfd and writes the display number on
    // it. This process reads that number from the read end.
    int ready_pipe[2];
    if (pipe(ready_pipe) != 0) throw std::runtime_error("pipe failed");
    // The read end is marked close-on-exec, and closed again in the child below, so neither Xvfb
    // nor any later child holds it.
    fcntl(ready_pipe[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Xvfb's stdout and stderr go to /dev/null, keeping its log out of the test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, ready_pipe[0]);
    // -displayfd: Xvfb picks a free display number and writes it once it accepts clients.
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(ready_pipe[1]), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                  "-noreset"},
                 environment_with_display(""), &actions);
    // Dropping this process's copy of the write end leaves Xvfb as its only holder. If Xvfb dies,
    // read then sees end of file instead of waiting out the whole deadline.
    posix_spawn_file_actions_destroy(&actions);
    close(ready_pipe[1]);

    std::string number;
    const auto deadline = Clock::now() + generous_timeout;
    // Reads until the text ends in a newline, since Xvfb writes the number followed by "\n", for
    // example "1\n". Reading in pieces of up to 16 bytes copes with the number arriving in several
    // writes.
    while (number.empty() || number.back() != '\n') {
        // The time left is recomputed on each round, so several partial reads together still stop
        // at the single deadline. A poll result of zero or less means timeout or error.
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
        pollfd ready{ready_pipe[0], POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, int(left)) <= 0) break;
        char buffer[16];
        const ssize_t count = read(ready_pipe[0], buffer, sizeof buffer);
        // A count of zero is end of file: Xvfb ended or closed the pipe without finishing the
        // line.
        if (count <= 0) break;
        number.append(buffer, std::size_t(count));
    }
    close(ready_pipe[0]);
    // Xvfb is killed and reaped before throwing, so a failed start leaves no server or zombie
    // behind.
    if (number.empty() || number.back() != '\n') {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    // Removes the newline, so "1\n" gives the display ":1".
    number.pop_back();
    display_ = ":" + number;
}

// Blocks until Xvfb has actually exited, so the display number is free once the object is gone.
Xvfb::~Xvfb() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// Sends the signal without waiting. Reaping is left to the destructor.
void Xvfb::end(int signal) const { kill(pid_, signal); }

// --- Openbox ----------------------------------------------------------------------------

Openbox::Openbox(const std::string& display, const std::string& config_file) {
    // Openbox's output is discarded in the same way as Xvfb's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> command{"openbox", "--sm-disable"};
    // The --config-file option is passed only when a path is given. Otherwise openbox uses its own
    // default.
    if (!config_file.empty()) command.insert(command.end(), {"--config-file", config_file});
    pid_ = spawn(command, environment_with_display(display), &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Ready once the check window named on the root window exists and names itself. A window
    // manager that ended before leaves its dead check window named on the root, and a program
    // started then would be told of a window that is gone.
    XSetErrorHandler(ignore_x_errors);
    // This connection is used only to poll for readiness and is closed again before the
    // constructor ends, on success or failure.
    Display* x = XOpenDisplay(display.c_str());
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    // Reads one 32-bit window id from the check property of `of`. It returns None when the
    // property is missing, of another type or format, or the window is gone. Xlib hands back
    // format-32 data as an array of long, hence the unsigned long read.
    const auto checked_window = [&](Window of) -> Window {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window named = None;
        if (XGetWindowProperty(x, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && count == 1 && format == 32) {
            named = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
        }
        // The data is freed whenever Xlib returned some, even when it was rejected above.
        if (data != nullptr) XFree(data);
        return named;
    };
    // Ready means the root names a window W and W's own property names W again, so the named
    // window is live rather than left over from an earlier manager.
    const bool ready = wait_until([&] {
        const Window named = checked_window(DefaultRootWindow(x));
        // A request about a window that is gone answers with an error, ignored here, and no
        // property.
        return named != None && checked_window(named) == named;
    });
    XCloseDisplay(x);
    // Openbox is killed and reaped before throwing, as Xvfb is above.
    if (!ready) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("openbox did not start (is the openbox package installed?)");
    }
}

// Waits for openbox to exit so nothing outlives the object.
Openbox::~Openbox() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// --- Process -----------------------------------------------------------------------------

Process::Process(const std::string& path, const std::string& display,
                 const std::vector<std::string>& args) {
    // mkstemp replaces the XXXXXX in place and creates an empty file. The descriptor is closed at
    // once because the child reopens the file by path.
    char error_path[] = "/tmp/lapscheme-window-test-XXXXXX";
    const int error_fd = mkstemp(error_path);
    if (error_fd < 0) throw std::runtime_error("mkstemp failed");
    close(error_fd);
    error_path_ = error_path;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stderr is redirected, truncated into the file, so error_output can read it later.
    // stdout is inherited.
    posix_spawn_file_actions_addopen(&actions, 2, error_path, O_WRONLY | O_TRUNC, 0);
    // Taken just before the spawn, paired with ended_, which wait_exit sets when the exit is seen.
    started_ = Clock::now();
    std::vector<std::string> command{path};
    command.insert(command.end(), args.begin(), args.end());
    pid_ = spawn(command, environment_with_display(display), &actions);
    posix_spawn_file_actions_destroy(&actions);
}

// A process whose exit was not collected is killed and reaped. The error file is removed in every
// case.
Process::~Process() {
    if (!exit_code_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(error_path_.c_str());
}

// Once collected, the exit code is returned again without a second waitpid, since the child is
// already reaped. It returns nullopt if the process is still running at the timeout.
std::optional<int> Process::wait_exit(Millis timeout) {
    if (exit_code_) return exit_code_;
    wait_until(
        [this] {
            int status = 0;
            // With WNOHANG, waitpid returns 0 while the child still runs, and the condition stays
            // false.
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            ended_ = Clock::now();
            // A normal exit gives its status. Death by a signal gives 128 plus the signal number,
            // as shells do, so SIGKILL (9) gives 137.
            exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        timeout);
    return exit_code_;
}

// Reads the whole file, so a call while the process runs returns whatever it has written so far.
std::string Process::error_output() const {
    std::ifstream file(error_path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// --- Image -------------------------------------------------------------------------------

bool Image::write_ppm(const std::string& path) const {
    // Writes a binary PPM: a P6 header, then three bytes R, G, B per pixel in row order, so
    // 0x1A2B3C becomes 1A 2B 3C. The result is false if opening or any write failed.
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (const std::uint32_t pixel : rgb) {
        const char bytes[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
        file.write(bytes, 3);
    }
    return bool(file);
}

// The form is "caption" WIDTHxHEIGHT+X+Y, for example "\"demo\" 640x480+10+20".
std::string describe(const std::optional<WindowInfo>& window) {
    if (!window) return "no window";
    return "\"" + window->caption + "\" " + std::to_string(window->width) + "x" +
           std::to_string(window->height) + "+" + std::to_string(window->x) + "+" +
           std::to_string(window->y);
}

// An empty result means the pictures match. A size mismatch is reported without comparing pixels.
// Otherwise every differing pixel is counted, and the first in row order is named, giving for
// example "3 pixels differ, first at (5, 0): FF0000 instead of 000000".
std::string describe_difference(const RgbPicture& expected, const RgbPicture& actual) {
    if (expected.width != actual.width || expected.height != actual.height) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               " instead of " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height);
    }
    std::size_t differing = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (expected.at(x, y) == actual.at(x, y)) continue;
            // The post-increment makes this test true only for the first difference found.
            if (differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): %06X instead of %06X", x, y,
                              actual.at(x, y), expected.at(x, y));
                first = text;
            }
        }
    }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ, " + first;
}

// --- XClient -----------------------------------------------------------------------------

XClient::XClient(const std::string& display) {
    // The handler is process-wide and set before connecting, so errors about vanished windows on
    // this connection are ignored.
    XSetErrorHandler(ignore_x_errors);
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot connect to " + display);
    int event_base, error_base, major, minor;
    // XTEST is required because every key, click and drag below is faked through it.
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        throw std::runtime_error("the X server has no XTEST extension");
    }
}

XClient::~XClient() { XCloseDisplay(display_); }

// Returns nullopt when the window's attributes cannot be read, for example because it has gone.
// The x and y are the window's origin in root coordinates, and the caption is empty when WM_NAME
// is unset.
std::optional<WindowInfo> XClient::window_info(Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
    WindowInfo info;
    info.id = window;
    info.width = attributes.width;
    info.height = attributes.height;
    info.viewable = attributes.map_state == IsViewable;
    Window child;
    // Translating (0, 0) to the root gives the screen position even when the window sits inside a
    // parent such as a manager's frame.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &info.x, &info.y,
                          &child);
    char* name = nullptr;
    if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
        info.caption = name;
        XFree(name);
    }
    return info;
}

// Lists the direct children of the root in the server's stacking order, bottom first. Children
// that vanish between the query and window_info are skipped. Under a reparenting window manager
// these are frames; find_managed_window reaches the program's own windows instead.
std::vector<WindowInfo> XClient::top_level_windows() {
    std::vector<WindowInfo> windows;
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return windows;
    }
    for (unsigned i = 0; i < count; ++i) {
        if (auto info = window_info(children[i])) windows.push_back(*info);
    }
    if (children != nullptr) XFree(children);
    return windows;
}

// The first viewable match in that order wins, so of two matches the lower one is returned.
std::optional<WindowInfo> XClient::find_window(const std::function<bool(const WindowInfo&)>& pick) {
    for (const auto& info : top_level_windows()) {
        if (info.viewable && pick(info)) return info;
    }
    return std::nullopt;
}

// XSync makes the focus change reach the server before the next input is faked.
void XClient::focus(Window window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

// Only queues the fake event. press and type flush and sync afterwards.
void XClient::key_event(KeyCode code, bool down) {
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
}

// Modifiers go down in the given order and come up in reverse around one press and release of the
// key. With {Control_L, Shift_L} and a, the order is Ctrl down, Shift down, a down, a up, Shift
// up, Ctrl up.
void XClient::press(KeySym key, const std::vector<KeySym>& modifiers) {
    for (const KeySym modifier : modifiers) key_event(XKeysymToKeycode(display_, modifier), true);
    const KeyCode code = XKeysymToKeycode(display_, key);
    key_event(code, true);
    key_event(code, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        key_event(XKeysymToKeycode(display_, *it), false);
    }
    XSync(display_, False);
}

// Return, BackSpace, Escape and Tab come from their control characters. Every other byte is taken
// as a Latin-1 keysym, whose value equals its character code, so 'a' is 0x61. A character with no
// key on the current map throws.
void XClient::type(std::string_view text) {
    for (const char c : text) {
        KeySym key;
        switch (c) {
            case '\r':
                key = XK_Return;
                break;
            case '\b':
                key = XK_BackSpace;
                break;
            case '\x1b':
                key = XK_Escape;
                break;
            case '\t':
                key = XK_Tab;
                break;
            default:
                key = KeySym(static_cast<unsigned char>(c));  // Latin-1 keysyms are ASCII
        }
        const KeyCode code = XKeysymToKeycode(display_, key);
        if (code == 0) throw std::runtime_error(std::string("no key types '") + c + "'");
        // Shift is held when the key's level 0 is another keysym and its level 1 is this one. For
        // 'A' the key has 'a' at level 0 and 'A' at level 1, so Shift is pressed; for 'a' it is
        // not.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != key &&
                             XkbKeycodeToKeysym(display_, code, 0, 1) == key;
        press(key, shifted ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{});
    }
}

// The position is relative to the window and is translated to root coordinates, because XTest
// moves the pointer in screen terms. Then button 1 is pressed and released there.
void XClient::click(Window window, int x, int y) {
    Window child;
    int root_x = 0, root_y = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

// Sends the WM_DELETE_WINDOW protocol message that a window manager sends when its close button is
// used. With an empty event mask it goes to the client that created the window.
void XClient::request_close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

void XClient::resize(Window window, int width, int height) {
    XResizeWindow(display_, window, unsigned(width), unsigned(height));
    XSync(display_, False);
}

// An override-redirect window of the same size is mapped over the target, then destroyed, so the
// target's area is exposed again. Nothing happens if the target is gone.
void XClient::cover_and_uncover(Window window, std::uint32_t color) {
    const auto info = window_info(window);
    if (!info) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // placed exactly where asked, window manager or not
    attributes.background_pixel = color;  // a TrueColor visual of 24 bits: 0xRRGGBB
    const int screen = DefaultScreen(display_);
    const Window cover =
        XCreateWindow(display_, RootWindow(display_, screen), info->x, info->y,
                      unsigned(info->width), unsigned(info->height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    XSync(display_, False);
    // The cover stays mapped for 200 ms before it is removed.
    std::this_thread::sleep_for(Millis(200));
    XDestroyWindow(display_, cover);
    XSync(display_, False);
}

void XClient::move(Window window, int x, int y) {
    XMoveWindow(display_, window, x, y);
    XSync(display_, False);
}

// Reads the window's contents and returns nullopt for a window that is gone or has no area. Pixels
// are kept as their low 24 bits, which on Xvfb's 24-bit screen are 0xRRGGBB. They are stored
// row-major, so in a 100-wide image the pixel (3, 2) is at index 203.
std::optional<Image> XClient::screenshot(Window window) {
    const auto info = window_info(window);
    if (!info || info->width <= 0 || info->height <= 0) return std::nullopt;
    XImage* shot = XGetImage(display_, window, 0, 0, unsigned(info->width), unsigned(info->height),
                             AllPlanes, ZPixmap);
    if (shot == nullptr) return std::nullopt;
    Image image;
    image.width = info->width;
    image.height = info->height;
    image.rgb.resize(std::size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.rgb[std::size_t(y) * image.width + x] =
                std::uint32_t(XGetPixel(shot, x, y)) & 0xFFFFFFu;
        }
    }
    XDestroyImage(shot);
    return image;
}

// Does the same as screenshot but for a rectangle of the root window given in screen coordinates.
// It makes no size check before the request.
std::optional<Image> XClient::screenshot_screen(int x, int y, int width, int height) {
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), x, y, unsigned(width),
                             unsigned(height), AllPlanes, ZPixmap);
    if (shot == nullptr) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(std::size_t(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            image.rgb[std::size_t(row) * width + column] =
                std::uint32_t(XGetPixel(shot, column, row)) & 0xFFFFFFu;
        }
    }
    XDestroyImage(shot);
    return image;
}

// Reads the window manager's _NET_CLIENT_LIST from the root: the programs' own windows rather than
// frames, up to 1024 of them. It returns the first viewable match in list order, or nullopt when
// the list is missing or nothing matches.
std::optional<WindowInfo> XClient::find_managed_window(
    const std::function<bool(const WindowInfo&)>& pick) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    XGetWindowProperty(display_, DefaultRootWindow(display_), clients, 0, 1024, False, XA_WINDOW,
                       &type, &format, &count, &after, &data);
    std::optional<WindowInfo> found;
    if (data != nullptr) {
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            const auto info = window_info(Window(windows[i]));
            if (info && info->viewable && pick(*info)) found = info;
        }
        XFree(data);
    }
    return found;
}

// Returns the pair (res_name, res_class), with an empty string for any part the window does not
// set.
std::pair<std::string, std::string> XClient::class_hint(Window window) {
    std::pair<std::string, std::string> names;
    XClassHint hint{};
    if (XGetClassHint(display_, window, &hint) != 0) {
        if (hint.res_name != nullptr) names.first = hint.res_name;
        if (hint.res_class != nullptr) names.second = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return names;
}

// Reads up to 1024 32-bit units, so at most 4096 bytes, of the named property. Only 8-bit
// properties are returned, together with their type name, for example STRING. A missing property
// reports type None and gives nullopt.
std::optional<TextProperty> XClient::text_property(Window window, const char* name) {
    const Atom property = XInternAtom(display_, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success) {
        return std::nullopt;
    }
    std::optional<TextProperty> read;
    if (type != None && format == 8 && data != nullptr) {
        char* type_name = XGetAtomName(display_, type);
        // With format 8, count is a byte count, so the string keeps any embedded zero bytes.
        read = TextProperty{type_name, std::string(reinterpret_cast<const char*>(data), count)};
        XFree(type_name);
    }
    if (data != nullptr) XFree(data);
    return read;
}

// Returns nullopt when the window has no WM_NORMAL_HINTS property.
std::optional<XSizeHints> XClient::normal_hints(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0) return std::nullopt;
    return hints;
}

// Returns _NET_FRAME_EXTENTS as left, right, top and bottom border widths. Values the manager has
// not set stay zero.
std::array<int, 4> XClient::frame_extents(Window window) {
    std::array<int, 4> extents{};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    XGetWindowProperty(display_, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                       &after, &data);
    if (data != nullptr) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count && i < 4; ++i) extents[i] = int(values[i]);
        XFree(data);
    }
    return extents;
}

// Sends the EWMH state request to the root with both maximise atoms, so both directions are added
// or removed together. The substructure masks route it to the window manager listening on the
// root.
void XClient::set_maximised(Window window, bool maximised) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximised ? 1 : 0;  // add or remove
    event.xclient.data.l[1] = long(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = long(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

// Coordinates are on the screen, and screen -1 means the pointer's current screen. After the
// press, each of the steps moves one share of the way, 20 ms apart, using integer division, so the
// last step lands exactly on the target; 0 to 100 in 3 steps gives 33, 66, 100. With steps zero or
// less the button is released where it was pressed.
void XClient::drag(int from_x, int from_y, int to_x, int to_y, int steps) {
    XTestFakeMotionEvent(display_, -1, from_x, from_y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    for (int step = 1; step <= steps; ++step) {
        std::this_thread::sleep_for(Millis(20));
        XTestFakeMotionEvent(display_, -1, from_x + (to_x - from_x) * step / steps,
                             from_y + (to_y - from_y) * step / steps, CurrentTime);
        XSync(display_, False);
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

// Asks for this window's ConfigureNotify events on this connection, which replaces any mask this
// client set on it before. The sync then drains events already queued, so a following
// configures_until_quiet counts only new ones.
void XClient::watch_configures(Window window) {
    XSelectInput(display_, window, StructureNotifyMask);
    XSync(display_, False);
    XEvent event;
    while (XCheckTypedWindowEvent(display_, window, ConfigureNotify, &event)) {
    }
}

// Counts ConfigureNotify events of any window on this connection until none has come for `quiet`.
// With quiet at 100 ms, it stops 100 ms after the last event, and in any case after 1 s.
int XClient::configures_until_quiet(Millis quiet) {
    int count = 0;
    auto last = Clock::now();
    // An exchange that never ends is cut off after a while, by then counted far too many.
    const auto give_up = last + 10 * quiet;
    while (Clock::now() - last < quiet && Clock::now() < give_up) {
        XEvent event;
        if (XCheckTypedEvent(display_, ConfigureNotify, &event)) {
            ++count;
            last = Clock::now();
        } else {
            std::this_thread::sleep_for(poll_interval);
        }
    }
    return count;
}

// Creates a grey top-level window whose minimum and maximum sizes equal its size, marks it as
// transient for owner and as a dialog, then maps it. The caller destroys it with destroy_window.
Window XClient::create_dialog_like(const std::string& caption, Window owner, int width,
                                   int height) {
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0,
                                              unsigned(width), unsigned(height), 0, 0, 0xAAAAAA);
    XStoreName(display_, window, caption.c_str());
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display_, window, &hints);
    XSetTransientForHint(display_, window, owner);
    const Atom type = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display_, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    XMapWindow(display_, window);
    XSync(display_, False);
    return window;
}

void XClient::destroy_window(Window window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

// --- Reading text back -------------------------------------------------------------------

std::string read_screen_text(const Image& image, int row, int column, int count, int color) {
    // Row and column are 1-based cells. Row 2, column 3 starts at pixel (2 × cell_width,
    // cell_height), with palette entry color as the foreground and entry 0 as the background.
    return testing::text_in_picture(image, cell_width * (column - 1), cell_height * (row - 1),
                                    count, palette_rgb[std::size_t(color)], palette_rgb[0]);
}

}  // namespace lapscheme::window_testing

// What the real-window tests need to use the program as a person does: an Xvfb display of
// their own, the program started on it, key presses and clicks through XTest, the close
// message a window manager sends, and screenshots to read the screen back.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/cell_reader.h"
#include "testing/png_reader.h"

namespace lapscheme::window_testing {

using Millis = std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Long enough for a slow, loaded machine; the tests never depend on speed.
inline constexpr Millis generous_timeout{30000};

// Looks at cond every few milliseconds until it holds (true) or timeout passes (false).
bool wait_until(const std::function<bool()>& cond, Millis timeout = generous_timeout);

// An X server without a window manager, on the first free display number.
class Xvfb {
  public:
    // A screen of width by height pixels; throws std::runtime_error when it does not start.
    explicit Xvfb(int width = 1024, int height = 768);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }
    // Sends signal to the server and returns at once: SIGKILL ends it as a crash does,
    // SIGTERM as an orderly shutdown. The destructor reaps it. Close every XClient of this
    // display first: Xlib ends a process whose connection is lost.
    void end(int signal) const;

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// openbox, Debian's window manager, managing display until destroyed.
class Openbox {
  public:
    // With config_file, openbox reads its settings from there instead of its defaults.
    explicit Openbox(const std::string& display,
                     const std::string& config_file = {});  // throws when it does not start
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

  private:
    pid_t pid_ = -1;
};

// A program started with DISPLAY set to display (unset when display is empty); its
// standard error goes to a file that the test can read.
class Process {
  public:
    Process(const std::string& path, const std::string& display,
            const std::vector<std::string>& args = {});
    ~Process();  // kills the program if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    // The exit code once the program has ended (128 + signal when killed); empty when it
    // still runs after timeout.
    std::optional<int> wait_exit(Millis timeout = generous_timeout);
    // When wait_exit saw the program end.
    Clock::time_point ended() const { return ended_; }
    std::string error_output() const;

  private:
    pid_t pid_ = -1;
    std::optional<int> exit_code_;
    std::string error_path_;
    Clock::time_point started_;
    Clock::time_point ended_;
};

using testing::read_png;
using testing::RgbPicture;

// A screenshot: 0xRRGGBB per pixel, top row first.
struct Image : RgbPicture {
    // Writes a binary PPM, to look at when a test fails.
    bool write_ppm(const std::string& path) const;
};

// How two pictures differ: empty when they are equal pixel for pixel.
std::string describe_difference(const RgbPicture& expected, const RgbPicture& actual);

struct WindowInfo {
    Window id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

// A window property of 8-bit text as the X server holds it.
struct TextProperty {
    std::string type;
    std::string text;
};

// A window's caption and geometry for a failure message, or "no window".
std::string describe(const std::optional<WindowInfo>& window);

class XClient {
  public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    std::vector<WindowInfo> top_level_windows();
    // The first viewable top-level window for which pick holds.
    std::optional<WindowInfo> find_window(const std::function<bool(const WindowInfo&)>& pick);
    // Empty once the window is gone.
    std::optional<WindowInfo> window_info(Window window);

    void focus(Window window);
    // Each character as a key press and release (Shift added where the character needs it);
    // '\r' is Enter, '\b' Backspace, '\x1b' Esc.
    void type(std::string_view text);
    void press(KeySym key, const std::vector<KeySym>& modifiers = {});
    // A left click at (x, y) inside window.
    void click(Window window, int x, int y);
    // The message a window manager sends when the user closes a window.
    void request_close(Window window);
    void resize(Window window, int width, int height);
    // Lays a window of color 0xRRGGBB over window and takes it away again: the covered
    // window gets an Expose and must draw itself again.
    void cover_and_uncover(Window window, std::uint32_t color);
    void move(Window window, int x, int y);
    // The window's client area; empty when the window is gone.
    std::optional<Image> screenshot(Window window);
    // A part of the whole screen, window manager's frames included.
    std::optional<Image> screenshot_screen(int x, int y, int width, int height);

    // Under a window manager: the first managed window for which pick holds.
    std::optional<WindowInfo> find_managed_window(
        const std::function<bool(const WindowInfo&)>& pick);
    // The window's WM_CLASS: its instance name and its class; empty texts when it has none.
    std::pair<std::string, std::string> class_hint(Window window);
    // A text property of the window by name (such as WM_ICON_NAME), with the name of its
    // type (STRING, UTF8_STRING); empty when the window has no such property.
    std::optional<TextProperty> text_property(Window window, const char* name);
    // The window's WM_NORMAL_HINTS; empty when it has none.
    std::optional<XSizeHints> normal_hints(Window window);
    // The manager's frame around window: left, right, top and bottom, in pixels.
    std::array<int, 4> frame_extents(Window window);
    // Asks the window manager to maximise window both ways, or to restore it.
    void set_maximised(Window window, bool maximised);
    // A left-button drag with the mouse, in steps, in screen coordinates.
    void drag(int from_x, int from_y, int to_x, int to_y, int steps);
    // From now on, counts the configure events window gets.
    void watch_configures(Window window);
    // The configure events of the watched window since the watch began (or the last
    // count), until none came for quiet; counting stops after ten times quiet.
    int configures_until_quiet(Millis quiet);
    // A window of the given size and caption that the manager treats as the failure report
    // is treated: a fixed-size dialog of owner. Destroyed with destroy_window.
    Window create_dialog_like(const std::string& caption, Window owner, int width, int height);
    void destroy_window(Window window);

  private:
    void key_event(KeyCode code, bool down);
    Display* display_ = nullptr;
};

// The caption of the program's main window, once its header is drawn.
inline constexpr std::string_view scheme_caption = "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING";

using testing::text_in_picture;

// The text of count cells of the program's screen from row, column (both from 1) on, as
// far as it is drawn in color index color on color 0.
std::string read_screen_text(const Image& image, int row, int column, int count, int color);

}  // namespace lapscheme::window_testing

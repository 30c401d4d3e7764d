// What the real-window tests need to use the program as a person does: an Xvfb display of
// their own, the program started on it, key presses and clicks through XTest, the close
// message a window manager sends, and screenshots to read the screen back.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    Xvfb();  // throws std::runtime_error when it does not start
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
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

// A screenshot: 0xRRGGBB per pixel, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
    // Writes a binary PPM, to look at when a test fails.
    bool write_ppm(const std::string& path) const;
};

// A PNG as 0xRRGGBB pixels (an indexed PNG through its palette); empty when unreadable.
std::optional<Image> read_png(const std::string& path);

// How two pictures differ: empty when they are equal pixel for pixel.
std::string describe_difference(const Image& expected, const Image& actual);

struct WindowInfo {
    Window id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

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
    // The window's client area; empty when the window is gone.
    std::optional<Image> screenshot(Window window);

  private:
    void key_event(KeyCode code, bool down);
    Display* display_ = nullptr;
};

// The caption of the program's main window, once its header is drawn.
inline constexpr std::string_view scheme_caption = "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING";

// Reads back count text cells whose glyphs are drawn in foreground on black, from pixel
// (left, top) on: the printable character each cell shows, '?' for anything else.
std::string read_cells(const Image& image, int left, int top, int count, std::uint32_t foreground,
                       std::uint32_t background);
// The text of count cells of the program's screen from row, column (both from 1) on, as
// far as it is drawn in color index color on color 0.
std::string read_screen_text(const Image& image, int row, int column, int count, int color);

}  // namespace lapscheme::window_testing

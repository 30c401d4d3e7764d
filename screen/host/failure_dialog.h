// The Yes/No report of a failed program step. Linux has no system message box, so the
// report is a small FreeGLUT window of its own, drawn with the program's 8x16 font. The
// layout and the picture are pure functions, so tests can read back what the window shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/failure.h"

namespace lapscheme {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// The first text line starts here; each line is one row of 8x16 character cells.
inline constexpr int dialog_text_left_px = 16;
inline constexpr int dialog_text_top_px = 16;

struct FailureDialogLayout {
    int width = 0;
    int height = 0;
    std::vector<std::string> lines;  // the report's text, split at its line feeds
    PixelRect yes;
    PixelRect no;
};

// caption: the title, which the window manager shows whole only in a window wide enough.
FailureDialogLayout layout_failure_dialog(const std::string& text, const std::string& caption = "");

// The dialog's picture: width * height pixels 0xAARRGGBB, top row first.
std::vector<std::uint32_t> draw_failure_dialog(const FailureDialogLayout& layout);

// Y and Enter answer Yes, N and Esc answer No; other keys leave the dialog open.
std::optional<bool> dialog_answer_for_key(unsigned char key);

// The dialog window. Window thread only; one dialog at a time.
class FailureDialog {
  public:
    // Opens the report of failure, its caption and text, as a dialog of the X window owner_window,
    // with its centre at (centre_x, centre_y) on the screen. answered runs once, when the user
    // clicks a button, types an answer key or closes the window (No). Leaves the dialog as
    // FreeGLUT's current window.
    void open(const Failure& failure, unsigned long owner_window, int centre_x, int centre_y,
              std::function<void(bool)> answered);
    // Closes the window without an answer.
    void close();
    bool is_open() const { return window_ != 0; }

  private:
    static void on_display();
    static void on_reshape(int width, int height);
    static void on_keyboard(unsigned char key, int x, int y);
    static void on_mouse(int button, int state, int x, int y);
    static void on_close();
    void answer(bool yes);

    int window_ = 0;
    FailureDialogLayout layout_;
    std::vector<std::uint32_t> picture_bottom_up_;  // in OpenGL's row order
    std::function<void(bool)> answered_;
    const PixelRect* pressed_button_ = nullptr;
};

}  // namespace lapscheme

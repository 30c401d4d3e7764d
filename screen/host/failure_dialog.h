// The Yes/No report of a failed program step. Linux has no system message box, so the
// report is a small FreeGLUT window of its own, drawn with the program's 8x16 font; its
// layout, picture and answer keys are the pure rules of screen/present/failure_report.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/present/failure_report.h"
#include "screen/services/failure.h"

namespace lapscheme {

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

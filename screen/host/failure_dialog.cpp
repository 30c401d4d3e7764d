// The failure report's window: layout, picture and the FreeGLUT callbacks.
#include "screen/host/failure_dialog.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>

#include "screen/host/x11_first_map.h"
#include "screen/host/x11_window_manager.h"

namespace lapscheme {

namespace {

// The static FreeGLUT callbacks take no user pointer, so they reach the dialog through this
// pointer, which open sets; each callback also compares glutGetWindow() with the dialog's window,
// so events for any other window are ignored.
FailureDialog* active_dialog = nullptr;

}  // namespace

void FailureDialog::open(const Failure& failure, unsigned long owner_window, int centre_x,
                         int centre_y, std::function<void(bool)> answered) {
    // draw_failure_dialog gives rows from the top down, but glDrawPixels reads them from the
    // bottom up. Row y therefore goes to row height-1-y: with a height of 100, row 0 becomes row
    // 99.
    layout_ = layout_failure_dialog(failure_text(failure), failure_caption(failure));
    const auto picture = draw_failure_dialog(layout_);
    picture_bottom_up_.resize(picture.size());
    for (int y = 0; y < layout_.height; ++y) {
        std::copy_n(
            picture.begin() + std::ptrdiff_t(y) * layout_.width, layout_.width,
            picture_bottom_up_.begin() + std::ptrdiff_t(layout_.height - 1 - y) * layout_.width);
    }
    // A press left from an earlier dialog must not complete a click in this one, so it is cleared.
    answered_ = std::move(answered);
    pressed_button_ = nullptr;
    active_dialog = this;

    glutInitWindowSize(layout_.width, layout_.height);
    // The window is centred on the given point and clamped to the screen's top-left edge. With
    // centre_x 100 and width 300, the left edge would be -50, so it becomes 0.
    glutInitWindowPosition(std::max(0, centre_x - layout_.width / 2),
                           std::max(0, centre_y - layout_.height / 2));
    // window_ is set inside the lambda, which captures by reference, so it holds the new window's
    // number once this returns.
    create_with_first_map([&] { window_ = glutCreateWindow(failure_caption(failure).c_str()); },
                          set_window_class);
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_keyboard);
    glutMouseFunc(on_mouse);
    glutCloseFunc(on_close);
    // glutCreateWindow has just made the dialog the current window, so the current GLX drawable
    // here is the dialog's own X window.
    set_dialog_hints(glXGetCurrentDisplay(), static_cast<Window>(glXGetCurrentDrawable()),
                     static_cast<Window>(owner_window), layout_.width, layout_.height);
}

void FailureDialog::close() {
    if (window_ == 0) return;
    const int window = window_;
    window_ = 0;  // the close callback that follows is ours, not the user's
    // Dropping the callback makes sure close never gives an answer, even through the close
    // callback that FreeGLUT may run next.
    answered_ = nullptr;
    glutDestroyWindow(window);
}

void FailureDialog::answer(bool yes) {
    if (window_ == 0) return;
    // The callback is moved out before close, which clears answered_. It then runs with window_
    // already 0, so is_open is false and any further key or click is ignored.
    auto answered = std::move(answered_);
    close();
    if (answered) answered(yes);
}

void FailureDialog::on_display() {
    FailureDialog* dialog = active_dialog;
    if (dialog == nullptr || glutGetWindow() != dialog->window_) return;
    // The viewport's y is counted from the bottom. With a 200-pixel window and a 150-pixel
    // picture, the viewport starts at y 50, which puts the picture at the top.
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The picture's top-left corner at the window's top-left corner.
    glViewport(0, height - dialog->layout_.height, dialog->layout_.width, dialog->layout_.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, dialog->layout_.width, 0, dialog->layout_.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2i(0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV reads each 32-bit pixel as alpha, red, green and
    // blue from the high byte down, whatever the machine's byte order.
    glDrawPixels(dialog->layout_.width, dialog->layout_.height, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, dialog->picture_bottom_up_.data());
    glutSwapBuffers();
}

void FailureDialog::on_reshape(int width, int height) {
    FailureDialog* dialog = active_dialog;
    if (dialog == nullptr || glutGetWindow() != dialog->window_) return;
    // The report keeps its size, as a message box does.
    if (width != dialog->layout_.width || height != dialog->layout_.height) {
        // The reshape this asks for reports the layout's own size, so the callback that follows
        // does nothing.
        glutReshapeWindow(dialog->layout_.width, dialog->layout_.height);
    }
}

void FailureDialog::on_keyboard(unsigned char key, int, int) {
    FailureDialog* dialog = active_dialog;
    if (dialog == nullptr || glutGetWindow() != dialog->window_) return;
    if (const auto yes = dialog_answer_for_key(key)) dialog->answer(*yes);
}

void FailureDialog::on_mouse(int button, int state, int x, int y) {
    FailureDialog* dialog = active_dialog;
    if (dialog == nullptr || glutGetWindow() != dialog->window_ || button != GLUT_LEFT_BUTTON) {
        return;
    }
    const PixelRect* under = nullptr;
    if (dialog->layout_.yes.contains(x, y)) under = &dialog->layout_.yes;
    // No is checked second, so it wins wherever both rectangles contain the point.
    if (dialog->layout_.no.contains(x, y)) under = &dialog->layout_.no;
    if (state == GLUT_DOWN) {
        // A press outside both buttons records nullptr, so no release can count as a click.
        dialog->pressed_button_ = under;
        return;
    }
    // A click counts when the button is released over the button it was pressed on.
    if (under != nullptr && under == dialog->pressed_button_) {
        dialog->answer(under == &dialog->layout_.yes);
    }
    dialog->pressed_button_ = nullptr;
}

void FailureDialog::on_close() {
    FailureDialog* dialog = active_dialog;
    if (dialog == nullptr || glutGetWindow() != dialog->window_) return;
    // The user closed the report's window: that is No, as Esc is. FreeGLUT destroys the
    // window itself after this callback.
    auto answered = std::move(dialog->answered_);
    // FreeGLUT destroys the window itself, so only window_ is cleared. A later close() then does
    // nothing, and is_open reports false.
    dialog->window_ = 0;
    if (answered) answered(false);
}

}  // namespace lapscheme

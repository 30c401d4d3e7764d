// The window host's FreeGLUT and X11 side: the event loop, the threads and the end of the
// run; the waits of the program thread are in window_host_waits.cpp, the drawing in
// gl_presenter. What FreeGLUT cannot do, and what stands in for it:
// - Break and Pause never reach its key callbacks: x11_break_pause watches them on a second
//   Xlib connection.
// - It has no message box: failure_dialog is a second window drawn with the program's font.
// - Its functions may only be called on the thread of its event loop: other threads hand
//   requests over under mutex_ and wake the loop through a pipe.
// - glutMainLoop watches nothing but the X connection and its timers: the loop here runs
//   FreeGLUT's rounds (glutMainLoopEvent) and sleeps in poll() on the X connection and that
//   pipe, so a signal, a frame or a request wakes it at once and nothing wakes it otherwise.
// - It maps a new window before its caller can name the window's class or icon or correct
//   the size it claims the user chose: x11_first_map lets the host do all three before the
//   first map.
// - Xlib's answer to a lost X connection, exit() on whichever thread noticed it, runs
//   FreeGLUT's exit handler among the running threads: x11_lost_display ends the process
//   at once instead.
// - It cannot give the window manager size hints nor read the window's state (maximised,
//   full screen) or the work area: x11_window_manager does, with Xlib on FreeGLUT's own
//   connection, from this thread.
// The rules live in pure units: frame_loop and frame_slots (the frame thread's loop and the
// hand-off of frames), frame_rest and program_sleep (when the frame thread sleeps),
// dialog_state (the failure report's states), client_area with window_size and window_fit
// (the window's size, also against a window manager), frame_placement (where the frame
// lands in the window) and window_redraws with redraw_plan (which rows to upload and show,
// and when to draw twice). This file only gathers FreeGLUT's events and applies their
// answers.
#include "screen/host/window_host.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "screen/entry/key_names.h"
#include "screen/host/frame_loop.h"
#include "screen/host/glut_keys.h"
#include "screen/host/stop_signal.h"
#include "screen/host/x11_break_pause.h"
#include "screen/host/x11_first_map.h"
#include "screen/host/x11_lost_display.h"
#include "screen/host/x11_window_manager.h"
#include "screen/present/frame_placement.h"
#include "screen/present/program_sleep.h"
#include "screen/services/program_end.h"

namespace lapscheme {

namespace {

constexpr int start_height = 400;

WindowHost* the_host = nullptr;

void on_glut_error(const char* format, va_list arguments) {
    std::fputs("lapscheme: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputs(" (is an X server with OpenGL running?)\n", stderr);
    // exit() would run FreeGLUT's exit handler, which closes the windows and calls the
    // close callback while the other threads still run.
    std::fflush(stderr);
    std::_Exit(1);
}

void on_glut_warning(const char*, va_list) {}

}  // namespace

// --- Start and end ---------------------------------------------------------------------

WindowHost::WindowHost()
    : area_({screen_width, start_height}),
      frame_rest_(std::chrono::milliseconds(frame_period_ms)) {}

WindowHost::~WindowHost() {
    if (watcher_display_ != nullptr) XCloseDisplay(watcher_display_);
}

bool WindowHost::open_display(int& argc, char** argv) {
    // From the start: a stop signal while the window is being set up ends the run as soon
    // as the event loop begins, instead of killing the process.
    catch_stop_signals();
    // The key watcher's connection is made from its own thread later; Xlib must know.
    XInitThreads();
    // Also a server that ends while the window is being set up.
    end_process_when_display_lost();
    // glutInit ends the process itself when it finds no display; ask first.
    const char* name = std::getenv("DISPLAY");
    watcher_display_ = XOpenDisplay(nullptr);
    if (watcher_display_ == nullptr) {
        if (name == nullptr || *name == '\0') {
            std::fputs("lapscheme: no display found (is DISPLAY set?)\n", stderr);
        } else {
            std::fprintf(stderr, "lapscheme: cannot open display %s (is an X server running?)\n",
                         name);
        }
        return false;
    }
    // Mesa's software renderer hands each draw to helper threads and waits for them: for
    // the band of a few dozen rows an element changes, waking them costs more than drawing
    // the band on this thread. A renderer setting the user made stays as it is.
    setenv("LP_NUM_THREADS", "0", 0);
    glutInitErrorFunc(on_glut_error);
    glutInitWarningFunc(on_glut_warning);
    glutInit(&argc, argv);
    return true;
}

void WindowHost::run(ScreenServices& screen, const std::function<void()>& program) {
    screen_ = &screen;
    the_host = this;

    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(screen_width, start_height);
    // Without a window manager FreeGLUT would place the window at (-1, -1).
    glutInitWindowPosition(0, 0);
    create_with_first_map(
        [this] { main_window_ = glutCreateWindow("Untitled"); },
        [](Display* display, Window window) {
            set_window_class(display, window);
            set_icon_name(display, window);
            set_size_hints(display, window, {screen_width, start_height}, readable_minimum_size);
        });
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_keyboard);
    glutSpecialFunc(on_special);
    glutCloseFunc(on_close);
    if (start_fullscreen_) glutFullScreen();
    manager_.keeps_size = start_fullscreen_;

    // FreeGLUT names neither its connection nor the window; the GL context knows both.
    x_display_ = glXGetCurrentDisplay();
    x_window_ = glXGetCurrentDrawable();
    presenter_.open(x_display_, x_window_);

    watcher_ = std::make_unique<BreakPauseWatcher>(
        watcher_display_, x_window_, [this] { screen_->request_pause(); },
        [this] { screen_->request_exit(); });
    watcher_display_ = nullptr;  // the watcher owns it now

    // A stop signal that came before is seen at the loop's first round.
    wake_on_stop_signal(wake_pipe_);

    frame_thread_ = std::thread([this] { frame_loop(); });
    program_thread_ = std::thread([this, &program] { program_loop(program); });
    // Named, so that per-thread figures (top -H, /proc) say which is which.
    pthread_setname_np(frame_thread_.native_handle(), "frames");
    pthread_setname_np(program_thread_.native_handle(), "program");
    feed_typed_keys();

    event_loop();
}

void WindowHost::event_loop() {
    const int x_connection = ConnectionNumber(x_display_);
    for (;;) {
        // FreeGLUT leaves some work asked for in a callback (a new window size, a window
        // to destroy) to its next round: go round until one does nothing of ours.
        do {
            acted_ = false;
            glutMainLoopEvent();
            serve_loop();
        } while (acted_);
        // Events Xlib has already read would not wake poll().
        if (XPending(x_display_) > 0) continue;
        pollfd sources[2] = {{x_connection, POLLIN, 0}, {wake_pipe_.read_fd(), POLLIN, 0}};
        if (poll(sources, 2, -1) < 0 && errno != EINTR) {
            std::perror("lapscheme: poll");
            end_process();
        }
        wake_pipe_.drain();
    }
}

void WindowHost::stop_threads() {
    // The program thread stops at the end of its current step; a report it waits on
    // counts as No.
    screen_->request_exit();
    {
        std::lock_guard lock(mutex_);
        loop_ended_ = true;
    }
    wake_.notify_all();
    if (program_thread_.joinable()) program_thread_.join();
    frame_rest_.stop();
    if (frame_thread_.joinable()) frame_thread_.join();
    watcher_.reset();
}

void WindowHost::end_process() {
    stop_threads();
    // Leaving FreeGLUT's loop would first tear down its windows and the OpenGL context,
    // which takes about 10 ms; the end of the process releases all of that at once.
    std::fflush(nullptr);
    std::_Exit(0);
}

void WindowHost::program_loop(const std::function<void()>& program) {
    try {
        program();
    } catch (const ProgramEnd&) {
    }
    program_done_.store(true, std::memory_order_release);
    nudge_window();
}

void WindowHost::nudge_window() { wake_pipe_.wake(); }

// --- Frame thread ----------------------------------------------------------------------

void WindowHost::frame_loop() {
    run_frame_loop(frame_rest_, screen_->surface(), frames_, [this] { nudge_window(); });
}

// --- Window thread ---------------------------------------------------------------------

void WindowHost::on_display() {
    if (the_host != nullptr) the_host->display();
}

void WindowHost::on_reshape(int width, int height) {
    WindowHost* host = the_host;
    if (host == nullptr) return;
    host->area_.resized({width, height});
    host->acted_ = true;
    glutPostRedisplay();
}

void WindowHost::on_keyboard(unsigned char key, int, int) {
    if (the_host != nullptr) the_host->screen_->key_pressed(key_from_character(key));
}

void WindowHost::on_special(int key, int, int) {
    if (the_host == nullptr) return;
    if (const auto entry = key_from_special(key)) the_host->screen_->key_pressed(*entry);
}

void WindowHost::on_close() {
    WindowHost* host = the_host;
    if (host == nullptr) return;
    host->end_process();
}

void WindowHost::feed_typed_keys() {
    if (key_feed_) key_feed_();
}

void WindowHost::serve_loop() {
    if (stop_signal_received()) screen_->request_exit();
    if (program_done_.load(std::memory_order_acquire)) end_process();
    feed_typed_keys();
    serve_requests();
    if (screen_->take_surface_size_changed()) area_.surface_size_changed();
    // FreeGLUT does not redraw a covered window; a new frame is still taken and uploaded.
    if (frames_.has_new_frame() || area_.changes_pending()) present(area_.changes_pending());
}

void WindowHost::display() {
    if (program_done_.load(std::memory_order_acquire)) end_process();
    if (glutGetWindow() != main_window_) return;
    // An expose, a resize or a redraw FreeGLUT asked for: the back buffer may hold nothing.
    present(true);
    serve_requests();
}

void WindowHost::present(bool whole_window) {
    acted_ = true;
    glutSetWindow(main_window_);
    if (screen_->take_surface_size_changed()) area_.surface_size_changed();
    RowBand new_rows;
    const std::uint32_t* frame = frames_.take_new_frame(new_rows);
    if (frame != nullptr || area_.changes_pending()) apply_size_rules();
    const WindowSize size = area_.size();
    const FramePlacement shown = place_frame(size, screen_->scaling());
    const WindowRedraw redraw =
        redraws_.next(new_rows, whole_window, presenter_.shows_bands(), size, shown);
    presenter_.present(frame, redraw, shown, size);
}

void WindowHost::apply_size_rules() {
    const Scaling scaling = screen_->scaling();
    if (scaling != Scaling::none && !aspect_hints_set_) {
        // Told the aspect, the window manager keeps 4:3 during a drag by itself.
        set_aspect_hints(x_display_, x_window_, screen_width, screen_height);
        aspect_hints_set_ = true;
    }
    // The window manager's view changes only with the window's size (or the screen's).
    if (area_.changes_pending()) {
        manager_.keeps_size = start_fullscreen_ || window_manager_keeps_size(x_display_, x_window_);
        manager_.largest_client = largest_client_area(x_display_, x_window_);
    }
    if (const auto resize = area_.apply_size_rules(scaling, manager_)) {
        glutReshapeWindow(resize->width, resize->height);
        set_size_hints(x_display_, x_window_, *resize, readable_minimum_size);
    }
}

void WindowHost::serve_requests() {
    std::optional<std::string> caption;
    DialogWindowAction action = DialogWindowAction::none;
    Failure dialog_failure;
    {
        std::lock_guard lock(mutex_);
        caption.swap(caption_request_);
        action = dialog_window_action(dialog_state_, dialog_.is_open());
        if (action == DialogWindowAction::open) {
            dialog_state_ = next_dialog_state(dialog_state_, DialogEvent::shown);
            dialog_failure = dialog_failure_;
        }
    }
    glutSetWindow(main_window_);
    if (caption) glutSetWindowTitle(caption->c_str());
    if (caption || action != DialogWindowAction::none) acted_ = true;
    if (action == DialogWindowAction::open) {
        const int centre_x = glutGet(GLUT_WINDOW_X) + area_.size().width / 2;
        const int centre_y = glutGet(GLUT_WINDOW_Y) + area_.size().height / 2;
        dialog_.open(dialog_failure, x_window_, centre_x, centre_y,
                     [this](bool yes) { dialog_event(yes ? DialogEvent::yes : DialogEvent::no); });
    } else if (action == DialogWindowAction::close) {
        // The program stopped waiting for the answer (an exit request).
        dialog_.close();
    }
    glutSetWindow(main_window_);
}

void WindowHost::dialog_event(DialogEvent event) {
    {
        std::lock_guard lock(mutex_);
        dialog_state_ = next_dialog_state(dialog_state_, event);
    }
    wake_.notify_all();
}

}  // namespace lapscheme

// The window host. What FreeGLUT cannot do, and what stands in for it:
// - Break and Pause never reach its key callbacks: x11_break_pause watches them on a second
//   Xlib connection.
// - It has no message box: failure_dialog is a second window drawn with the program's font.
// - Its functions may only be called on the thread of its event loop: other threads hand
//   requests over under mutex_ and wake the loop through a pipe.
// - glutMainLoop watches nothing but the X connection and its timers: the loop here runs
//   FreeGLUT's rounds (glutMainLoopEvent) and sleeps in poll() on the X connection and that
//   pipe, so a signal, a frame or a request wakes it at once and nothing wakes it otherwise.
// - It maps a new window before its caller can name the window's class or correct the size
//   it claims the user chose: x11_first_map lets the host do both before the first map.
// - Xlib's answer to a lost X connection, exit() on whichever thread noticed it, runs
//   FreeGLUT's exit handler among the running threads: x11_lost_display ends the process
//   at once instead.
// - It cannot give the window manager size hints nor read the window's state (maximised,
//   full screen) or the work area: x11_window_manager does, with Xlib on FreeGLUT's own
//   connection, from this thread.
// The rules live in pure units beside the screen services: frame_loop and frame_slots (the
// frame thread's loop and the hand-off of frames), frame_rest (when the frame thread
// sleeps), dialog_state (the failure report's states), client_area with window_size and
// window_fit (the window's size, also against a window manager),
// frame_placement (where the frame lands in the window) and redraw_plan (which rows to
// upload and show). This file only gathers FreeGLUT's events and applies their answers.
#include "screen/host/window_host.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "screen/entry/key_names.h"
#include "screen/host/glut_keys.h"
#include "screen/host/window_host_impl.h"
#include "screen/host/x11_first_map.h"
#include "screen/host/x11_lost_display.h"
#include "screen/host/x11_window_manager.h"
#include "screen/present/frame_placement.h"
#include "screen/services/program_end.h"

namespace lapscheme {

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point process_start = Clock::now();

// The frame thread looks at the surface once a frame period.
constexpr auto frame_period = std::chrono::milliseconds(16);
// Sleeps at least this long let the frame thread rest too (the surface cannot change).
constexpr int idle_sleep_min_ms = 32;

constexpr int start_height = 400;

WindowHostImpl* the_host = nullptr;
// Set by SIGINT or SIGTERM, which may arrive on any thread; lock-free atomics are safe to
// use in a signal handler, and so is the pipe's write.
std::atomic<bool> stop_signal_received{false};
std::atomic<const WakePipe*> stop_signal_pipe{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<const WakePipe*>::is_always_lock_free);

void on_stop_signal(int) {
    stop_signal_received.store(true, std::memory_order_relaxed);
    if (const WakePipe* pipe = stop_signal_pipe.load(std::memory_order_relaxed)) pipe->wake();
}

// Whether the space-separated extension list names extension.
bool lists_extension(const char* list, std::string_view extension) {
    std::string_view rest = list != nullptr ? list : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == extension) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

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

WindowHostImpl::WindowHostImpl() : area_({screen_width, start_height}), frame_rest_(frame_period) {}

WindowHostImpl::~WindowHostImpl() {
    if (watcher_display_ != nullptr) XCloseDisplay(watcher_display_);
}

bool WindowHostImpl::open_display(int& argc, char** argv) {
    // From the start: a stop signal while the window is being set up ends the run as soon
    // as the event loop begins, instead of killing the process.
    struct sigaction stop {};
    stop.sa_handler = on_stop_signal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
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

void WindowHostImpl::run(ScreenServices& screen, const std::function<void()>& program) {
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
            set_size_hints(display, window, {screen_width, start_height}, readable_minimum_size);
        });
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_keyboard);
    glutSpecialFunc(on_special);
    glutCloseFunc(on_close);
    if (start_fullscreen_) glutFullScreen();
    manager_.keeps_size = start_fullscreen_;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screen_width, screen_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);

    const auto window = static_cast<Window>(glXGetCurrentDrawable());
    x_display_ = glXGetCurrentDisplay();
    x_window_ = window;
    if (lists_extension(glXQueryExtensionsString(x_display_, DefaultScreen(x_display_)),
                        "GLX_MESA_copy_sub_buffer")) {
        copy_sub_buffer_ = reinterpret_cast<decltype(copy_sub_buffer_)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    }

    watcher_ = std::make_unique<BreakPauseWatcher>(
        watcher_display_, window, [this] { screen_->request_pause(); },
        [this] { screen_->request_exit(); });
    watcher_display_ = nullptr;  // the watcher owns it now

    // A stop signal that came before is seen at the loop's first round.
    stop_signal_pipe.store(&wake_pipe_);

    frame_thread_ = std::thread([this] { frame_loop(); });
    program_thread_ = std::thread([this, &program] { program_loop(program); });
    // Named, so that per-thread figures (top -H, /proc) say which is which.
    pthread_setname_np(frame_thread_.native_handle(), "frames");
    pthread_setname_np(program_thread_.native_handle(), "program");
    feed_typed_keys();

    event_loop();
}

void WindowHostImpl::event_loop() {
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

void WindowHostImpl::stop_threads() {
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

void WindowHostImpl::end_process() {
    stop_threads();
    // Leaving FreeGLUT's loop would first tear down its windows and the OpenGL context,
    // which takes about 10 ms; the end of the process releases all of that at once.
    std::fflush(nullptr);
    std::_Exit(0);
}

void WindowHostImpl::program_loop(const std::function<void()>& program) {
    try {
        program();
    } catch (const ProgramEnd&) {
    }
    program_done_.store(true, std::memory_order_release);
    nudge_window();
}

void WindowHostImpl::nudge_window() { wake_pipe_.wake(); }

// --- Frame thread ----------------------------------------------------------------------

void WindowHostImpl::frame_loop() {
    run_frame_loop(frame_rest_, screen_->surface(), frames_, [this] { nudge_window(); });
}

WindowHostImpl::IdleProgram::IdleProgram(WindowHostImpl& host) : host_(host) {
    host_.frame_rest_.program_idle_begins();
}

WindowHostImpl::IdleProgram::~IdleProgram() { host_.frame_rest_.program_idle_ends(); }

// --- Window thread ---------------------------------------------------------------------

void WindowHostImpl::on_display() {
    if (the_host != nullptr) the_host->display();
}

void WindowHostImpl::on_reshape(int width, int height) {
    WindowHostImpl* host = the_host;
    if (host == nullptr) return;
    host->area_.resized({width, height});
    host->acted_ = true;
    glutPostRedisplay();
}

void WindowHostImpl::on_keyboard(unsigned char key, int, int) {
    if (the_host != nullptr) the_host->screen_->key_pressed(key_from_character(key));
}

void WindowHostImpl::on_special(int key, int, int) {
    if (the_host == nullptr) return;
    if (const auto entry = key_from_special(key)) the_host->screen_->key_pressed(*entry);
}

void WindowHostImpl::on_close() {
    WindowHostImpl* host = the_host;
    if (host == nullptr) return;
    host->end_process();
}

void WindowHostImpl::serve_loop() {
    if (stop_signal_received.load(std::memory_order_relaxed)) screen_->request_exit();
    if (program_done_.load(std::memory_order_acquire)) end_process();
    feed_typed_keys();
    serve_requests();
    if (screen_->take_surface_size_changed()) area_.surface_size_changed();
    // FreeGLUT does not redraw a covered window; a new frame is still taken and uploaded.
    if (frames_.has_new_frame() || area_.changes_pending()) present(area_.changes_pending());
}

void WindowHostImpl::display() {
    if (program_done_.load(std::memory_order_acquire)) end_process();
    if (glutGetWindow() != main_window_) return;
    // An expose, a resize or a redraw FreeGLUT asked for: the back buffer may hold nothing.
    present(true);
    serve_requests();
}

void WindowHostImpl::present(bool whole_window) {
    acted_ = true;
    glutSetWindow(main_window_);
    if (screen_->take_surface_size_changed()) area_.surface_size_changed();
    RowBand new_rows;
    const std::uint32_t* frame = frames_.take_new_frame(new_rows);
    if (frame != nullptr || area_.changes_pending()) apply_size_rules();
    const WindowSize size = area_.size();
    const FramePlacement shown = place_frame(size, screen_->scaling());
    // A frame placed or sampled differently covers other pixels: draw all of it again.
    const bool moved = !last_shown_ || last_shown_->x != shown.x || last_shown_->y != shown.y ||
                       last_shown_->width != shown.width || last_shown_->height != shown.height ||
                       last_shown_->smooth != shown.smooth;
    last_shown_ = shown;
    const RedrawPlan plan =
        plan_redraw({new_rows, whole_window || moved, copy_sub_buffer_ != nullptr, size.width,
                     size.height, shown.x, shown.y, shown.width, shown.height, shown.smooth});
    if (frame != nullptr && !plan.upload.empty()) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, plan.upload.top, screen_width, plan.upload.height(),
                        GL_RGBA, GL_UNSIGNED_BYTE,
                        frame + std::size_t(plan.upload.top) * screen_width);
    }
    if (plan.show == RedrawPlan::Show::nothing) return;
    const bool band = plan.show == RedrawPlan::Show::band;
    draw_frame(shown, band ? &plan.band : nullptr);
    // A band is drawn whole (cleared and textured) and only it is copied to the front
    // buffer, so whatever the back buffer holds elsewhere never shows. The whole window goes
    // through a swap. Only a swap brings the GL's idea of the window's size up to date: what
    // is drawn after a resize but before the first swap lands in a back buffer of the old
    // size, cut off. So the first whole redraw at a new size is drawn and swapped twice.
    if (band) {
        copy_sub_buffer_(x_display_, x_window_, plan.band.x, plan.band.y, plan.band.width,
                         plan.band.height);
        return;
    }
    glutSwapBuffers();
    if (swapped_size_.width != size.width || swapped_size_.height != size.height) {
        swapped_size_ = size;
        draw_frame(shown, nullptr);
        glutSwapBuffers();
    }
}

void WindowHostImpl::apply_size_rules() {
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

void WindowHostImpl::draw_frame(const FramePlacement& shown, const ClientRect* band) {
    const int width = area_.size().width;
    const int height = area_.size().height;
    const GLint filter = shown.smooth ? GL_LINEAR : GL_NEAREST;

    glViewport(0, 0, width, height);
    if (band != nullptr) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(band->x, band->y, band->width, band->height);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const int left = shown.x;
    const int top = shown.y;
    const int right = shown.x + shown.width;
    const int bottom = shown.y + shown.height;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(left, top);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(right, top);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(right, bottom);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(left, bottom);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (band != nullptr) glDisable(GL_SCISSOR_TEST);
}

void WindowHostImpl::serve_requests() {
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

void WindowHostImpl::dialog_event(DialogEvent event) {
    {
        std::lock_guard lock(mutex_);
        dialog_state_ = next_dialog_state(dialog_state_, event);
    }
    wake_.notify_all();
}

// --- Host, on the program thread -------------------------------------------------------

std::int64_t WindowHostImpl::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - process_start)
        .count();
}

void WindowHostImpl::sleep_ms(int delay_ms) {
    if (delay_ms <= 0) {
        std::this_thread::yield();
        return;
    }
    std::optional<IdleProgram> idle;
    if (delay_ms >= idle_sleep_min_ms) idle.emplace(*this);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(delay_ms),
                   [this] { return screen_->exit_requested(); });
}

void WindowHostImpl::wait_for_key_ms(int) {
    const IdleProgram idle(*this);
    std::unique_lock lock(mutex_);
    // Only a key or an exit request ends the wait; both wake it, so it never looks by itself.
    wake_.wait(lock, [this] { return screen_->exit_requested() || !screen_->key_queue_empty(); });
}

void WindowHostImpl::wait_while_paused() {
    const IdleProgram idle(*this);
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !screen_->paused() || screen_->exit_requested(); });
}

void WindowHostImpl::wake() {
    // Taking the lock orders this after a sleeper's test of its condition.
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
}

void WindowHostImpl::set_caption(const std::string& caption) {
    {
        std::lock_guard lock(mutex_);
        caption_request_ = caption;
    }
    nudge_window();
}

bool WindowHostImpl::ask_continue(const Failure& failure) {
    std::unique_lock lock(mutex_);
    if (loop_ended_ || screen_->exit_requested()) return false;
    dialog_failure_ = failure;
    dialog_state_ = next_dialog_state(dialog_state_, DialogEvent::asked);
    lock.unlock();
    nudge_window();
    const IdleProgram idle(*this);
    lock.lock();
    wake_.wait(lock, [this] {
        return dialog_answered(dialog_state_) || loop_ended_ || screen_->exit_requested();
    });
    const bool yes = dialog_state_ == DialogState::answered_yes;
    const bool window_still_open = !dialog_answered(dialog_state_);
    dialog_state_ = next_dialog_state(dialog_state_, DialogEvent::wait_ended);
    lock.unlock();
    // An exit request ended the wait: the window thread closes the report unanswered.
    if (window_still_open) nudge_window();
    return yes;
}

// --- The front that app/main.cpp sees ----------------------------------------------------

WindowHost::WindowHost() : impl_(std::make_unique<WindowHostImpl>()) {}
WindowHost::~WindowHost() = default;
bool WindowHost::open_display(int& argc, char** argv) { return impl_->open_display(argc, argv); }
void WindowHost::run(ScreenServices& screen, const std::function<void()>& program) {
    impl_->run(screen, program);
}
void WindowHost::set_start_fullscreen(bool fullscreen) { impl_->set_start_fullscreen(fullscreen); }
void WindowHost::set_key_feed(std::function<void()> feed) { impl_->set_key_feed(std::move(feed)); }
std::int64_t WindowHost::now_ms() { return impl_->now_ms(); }
void WindowHost::sleep_ms(int delay_ms) { impl_->sleep_ms(delay_ms); }
void WindowHost::wait_for_key_ms(int delay_ms) { impl_->wait_for_key_ms(delay_ms); }
void WindowHost::wait_while_paused() { impl_->wait_while_paused(); }
void WindowHost::wake() { impl_->wake(); }
void WindowHost::set_caption(const std::string& caption) { impl_->set_caption(caption); }
bool WindowHost::ask_continue(const Failure& failure) { return impl_->ask_continue(failure); }
void WindowHost::entry_refused(std::string_view prompt, char key) {
    if (entry_refused_handler_) entry_refused_handler_(prompt, key);
}

}  // namespace lapscheme

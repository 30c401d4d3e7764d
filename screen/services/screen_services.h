// The one object the program logic draws on and reads keys from: a front over the surface
// (the 640 by 480 pixels of 16 colors), the rules of its 80 by 30 text cells, the key
// queue, and the guard of failures, exit requests and pauses between program steps; besides
// timed waits, number entry, lines and circles, and the Yes/No report of a failed step.
//
// Every operation runs on the program thread. A failure makes the rest of its program step
// do nothing (each operation returns at once while one is pending) and is reported at the
// end of the step: an operation ends its own step; the program logic's `Checked` values
// end theirs with the statement that holds them (see scheme/arithmetic.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/entry/key_queue.h"
#include "screen/services/failure.h"
#include "screen/services/host.h"
#include "screen/services/source_line.h"
#include "screen/services/step_guard.h"
#include "screen/surface/surface.h"
#include "screen/text/text_grid.h"

namespace lapscheme {

class ScreenServices {
  public:
    explicit ScreenServices(Host& host);
    ScreenServices(const ScreenServices&) = delete;
    ScreenServices& operator=(const ScreenServices&) = delete;

    // --- Surface, window, keys, waits (screen_services.cpp) ---------------------------
    void open_screen();
    void set_window_scaling(Scaling scaling);
    void set_title(const std::string& caption);
    // The oldest queued key as its key text (one character, or NUL and a scan code), or
    // the empty text. Yields the processor first; never waits for a key.
    std::string poll_key();
    // One slice of a wait for a key: sleeps about 10 ms unless a key arrives (key_wait.cpp).
    void wait_key_slice();
    // 0 to 2147483.647 seconds; anything else is failure 5 and no wait.
    void wait_seconds(double seconds, SourceLine where = SourceLine::current());

    // --- Failures ----------------------------------------------------------------------
    // Makes a failure pending; `where` names the failed program step for "Line:".
    void raise_failure(int code, SourceLine where) { guard_.raise_failure(code, where); }
    bool failure_pending() const { return guard_.failure_pending(); }
    // The end of a program step: reports a pending failure (Yes continues, No ends the
    // run), then ends the run if an exit was requested and holds it while paused.
    void end_step() { guard_.end_step(); }
    // The number "Line:" shows for a failure raised at `where`.
    static int step_number(const SourceLine& where) { return StepGuard::step_number(where); }
    // The guard itself, for the program logic's values that raise and end steps on their
    // own (scheme/arithmetic.h) without seeing the rest of the screen.
    StepGuard& step_guard() { return guard_; }
    const StepGuard& step_guard() const { return guard_; }

    // --- Text cells (text_output.cpp) --------------------------------------------------------
    // Integer arguments arrive as the program computed them and are rounded to the
    // nearest integer, ties to even, here.
    void set_cursor(double row, double column, SourceLine where = SourceLine::current());
    void set_color(double index, SourceLine where = SourceLine::current());
    void print_text(std::string_view text);
    void new_line();
    void next_zone();
    // Shows "Press any key to continue" on row 30, waits for a fresh key other than "+" or
    // "-" and ends the run.
    [[noreturn]] void finish();

    // --- Number entry (number_entry.cpp) -----------------------------------------------------
    float read_number(std::string_view prompt);

    // --- Lines and circles (raster_drawing.cpp) ----------------------------------------------
    void draw_line(float x1, float y1, float x2, float y2, std::optional<int> color = {},
                   std::optional<std::uint16_t> style = {});
    void draw_circle(double x, double y, double radius, std::optional<int> color = {});

    // --- Other threads and hosts -------------------------------------------------------
    // Window thread: a key press. Ends the hold of a paused program instead of queueing:
    // the Right arrow steps it forward to its next pause, any other key resumes it.
    void key_pressed(KeyEntry key);
    // Any thread: close, Ctrl+Break, SIGINT/SIGTERM.
    void request_exit() { guard_.request_exit(); }
    bool exit_requested() const { return guard_.exit_requested(); }
    // Window thread: Pause suspends the program thread at the end of its current step.
    void request_pause() { guard_.request_pause(); }
    bool paused() const { return guard_.paused(); }
    // Any thread: a held program draws on to its next pause and is held there again, as
    // the Right arrow does; false when it was not held.
    bool step_forward() { return guard_.step_forward(); }
    bool stepping() const { return guard_.stepping(); }
    bool key_queue_empty() const { return keys_.empty(); }
    // Window thread (the producer): true when a key pressed now would be lost.
    bool key_queue_full() const { return keys_.full(); }

    Scaling scaling() const { return scaling_.load(std::memory_order_acquire); }
    // True once after open_screen, so the window host brings the window to 640 by 480.
    bool take_surface_size_changed() {
        return surface_size_changed_.exchange(false, std::memory_order_acq_rel);
    }

    // The pixels: the frame thread converts them, tests and tools read them back.
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    // --- Reading the text state back (tests; the record's cell of a printed number) ----
    int cursor_row() const { return grid_.row(); }
    int cursor_column() const { return grid_.column(); }
    bool wrap_pending() const { return grid_.wrap_pending(); }
    int current_color() const { return grid_.color(); }

  private:
    bool skip_failed_step() { return guard_.skip_failed_step(); }
    // poll_key without ending the step, for loops inside one operation.
    std::string next_key_text();

    Host& host_;
    Surface surface_;
    TextGrid grid_;
    KeyQueue keys_;
    StepGuard guard_;
    std::atomic<bool> surface_size_changed_{false};
    std::atomic<Scaling> scaling_{Scaling::none};
};

}  // namespace lapscheme

// The one object the program logic draws on and reads keys from: the 640 by 480 surface
// of 16 colors with its 80 by 30 text cells, the key queue, timed waits, number entry,
// lines and circles, and the Yes/No report of a failed program step.
//
// Every operation runs on the program thread. A failure makes the rest of its program step
// do nothing (each operation returns at once while one is pending) and is reported at the
// end of the step: an operation ends its own step; the program logic's `Checked` values
// end theirs with the statement that holds them (see scheme/arithmetic.h).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "screen/drawing_record.h"
#include "screen/failure.h"
#include "screen/host.h"
#include "screen/key_queue.h"
#include "screen/row_band.h"
#include "screen/source_line.h"

namespace lapscheme {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int text_rows = 30;
inline constexpr int text_columns = 80;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

using Surface = std::array<std::uint8_t, screen_width * screen_height>;

// The standard 16-color VGA text palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

enum class Scaling { none, stretch, smooth };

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
    void raise_failure(int code, SourceLine where);
    bool failure_pending() const { return pending_failure_ != 0; }
    // The end of a program step: reports a pending failure (Yes continues, No ends the
    // run), then ends the run if an exit was requested and holds it while paused.
    void end_step();
    // The number "Line:" shows for a failure raised at `where`.
    static int step_number(const SourceLine& where);

    // --- Text cells (text_output.cpp) --------------------------------------------------
    // Integer arguments arrive as the program computed them and are rounded to the
    // nearest integer, ties to even, here.
    void set_cursor(double row, double column, SourceLine where = SourceLine::current());
    void set_color(double index, SourceLine where = SourceLine::current());
    void print_text(std::string_view text);
    // The output of print_text without its wrap check (number entry's prompt and echo).
    void print_text_unchecked(std::string_view text);
    void new_line();
    void next_zone();
    // Shows "Press any key to continue" on row 30, waits for a fresh key and ends the run.
    [[noreturn]] void finish();

    // --- Number entry (number_entry.cpp) -----------------------------------------------
    float read_number(std::string_view prompt);

    // --- Lines and circles (raster.cpp) ------------------------------------------------
    void draw_line(float x1, float y1, float x2, float y2, std::optional<int> color = {},
                   std::optional<std::uint16_t> style = {});
    void draw_circle(double x, double y, double radius, std::optional<int> color = {});

    // --- Other threads and hosts -------------------------------------------------------
    // Window thread: a key press. Resumes a paused program instead of queueing.
    void key_pressed(KeyEntry key);
    // Any thread: close, Ctrl+Break, SIGINT/SIGTERM.
    void request_exit();
    bool exit_requested() const { return exit_requested_.load(std::memory_order_acquire); }
    // Window thread: Pause suspends the program thread at the end of its current step.
    void request_pause();
    bool paused() const { return paused_.load(std::memory_order_acquire); }
    bool key_queue_empty() const { return keys_.empty(); }
    // Window thread (the producer): true when a key pressed now would be lost.
    bool key_queue_full() const { return keys_.full(); }

    Scaling scaling() const { return scaling_.load(std::memory_order_acquire); }
    // True once after open_screen, so the window host brings the window to 640 by 480.
    bool take_surface_size_changed() {
        return surface_size_changed_.exchange(false, std::memory_order_acq_rel);
    }
    // Counts changes of the surface, so frames are converted only when something changed.
    std::uint64_t surface_generation() const {
        return surface_generation_.load(std::memory_order_acquire);
    }
    // Frame thread: brings a 640 * 480 frame of pixels in rgba_pixel's byte order up to date.
    // Converts the rows changed since the last call, and also the rows in stale (those the
    // frame missed while other frames took the changes). Returns the rows changed since the
    // last call, which every other frame and the window's texture still lack.
    RowBand convert_frame_rows(std::uint32_t* frame, RowBand stale);

    // Tells observer of every operation that changes pixels from now on (nullptr: none).
    // Without one, recording costs one test of a pointer per operation.
    void observe_drawing(DrawingObserver* observer) { drawing_observer_ = observer; }

    // --- Reading the state back (tests, hosts, tools) ----------------------------------
    std::uint8_t pixel(int x, int y) const;
    Surface copy_surface() const;
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    bool wrap_pending() const { return wrap_pending_; }
    int current_color() const { return current_color_; }

  private:
    // Every write to the surface goes through these, under surface_mutex_, or adds the rows
    // it wrote to changed_rows_ itself.
    void put_pixel(int x, int y, int color);   // caller holds the lock; x, y on the surface
    void surface_changed();                    // caller holds the lock
    void draw_glyph(unsigned char character);  // at the cursor, in the current color
    void output_text(std::string_view text);   // printing without the wrap check
    void line_feed();
    void report_failure();
    // The guard at the start of each operation: while a failure is pending the rest of its
    // step does nothing, so this ends the step and returns true, and the operation returns.
    bool skip_failed_step();
    void hold_while_paused();
    // poll_key without ending the step, for loops inside one operation.
    std::string next_key_text();
    // Puts a copy taken by copy_surface back (number entry's redraw).
    void restore_surface(const Surface& copy);
    void record(const DrawingOperation& operation) {
        if (drawing_observer_ != nullptr) drawing_observer_->drawn(operation);
    }

    Host& host_;
    DrawingObserver* drawing_observer_ = nullptr;
    mutable std::mutex surface_mutex_;
    Surface surface_{};
    // Rows written since the frame thread last converted; at first no frame holds any row.
    RowBand changed_rows_ = RowBand::rows(0, screen_height);
    std::atomic<std::uint64_t> surface_generation_{0};
    std::atomic<bool> surface_size_changed_{false};
    std::atomic<Scaling> scaling_{Scaling::none};

    int current_color_ = 15;
    int cursor_row_ = 1;
    int cursor_column_ = 1;
    bool wrap_pending_ = false;
    int scroll_top_ = 1;
    int scroll_bottom_ = 29;

    KeyQueue keys_;
    std::atomic<bool> exit_requested_{false};
    // Set by Pause, cleared by the next key or an exit request; the host's wake() follows
    // every clear, so a host that waits for it sees the change.
    std::atomic<bool> paused_{false};

    int pending_failure_ = 0;
    int pending_failure_step_ = 0;
};

}  // namespace lapscheme

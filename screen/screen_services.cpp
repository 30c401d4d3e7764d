// The surface with its palette, the window settings, the key queue, timed waits and the
// failure report of ScreenServices: everything the text, entry and drawing operations
// build on.
#include "screen/screen_services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "screen/palette_convert.h"
#include "screen/program_end.h"

namespace lapscheme {

namespace {

// The longest wait a program may ask for, in seconds.
constexpr double longest_wait_seconds = 2147483.647;
// One sleep of the host at the most; a longer wait sleeps again.
constexpr std::int64_t longest_sleep_ms = 1000 * 1000 * 1000;

// One queued key as the program sees it: its character, or NUL and the scan code for a
// key that gives no character.
std::string key_text(KeyEntry key) {
    if (key.character == 0 && key.scan_code != 0) {
        return std::string{'\0', static_cast<char>(key.scan_code)};
    }
    return std::string(1, static_cast<char>(key.character));
}

}  // namespace

ScreenServices::ScreenServices(Host& host) : host_(host) {}

void ScreenServices::open_screen() {
    if (skip_failed_step()) return;
    {
        std::lock_guard lock(surface_mutex_);
        surface_.fill(0);
        changed_rows_ = RowBand::rows(0, screen_height);
        surface_changed();
    }
    record(AreaCleared{0, 0, screen_width, screen_height, 0});
    current_color_ = 15;
    cursor_row_ = 1;
    cursor_column_ = 1;
    wrap_pending_ = false;
    scroll_top_ = 1;
    scroll_bottom_ = text_rows - 1;
    surface_size_changed_.store(true, std::memory_order_release);
    end_step();
}

void ScreenServices::set_window_scaling(Scaling scaling) {
    if (skip_failed_step()) return;
    scaling_.store(scaling, std::memory_order_release);
    end_step();
}

void ScreenServices::set_title(const std::string& caption) {
    if (skip_failed_step()) return;
    host_.set_caption(caption);
    end_step();
}

std::string ScreenServices::next_key_text() {
    host_.sleep_ms(0);
    KeyEntry key;
    if (!keys_.pop(key)) return {};
    return key_text(key);
}

std::string ScreenServices::poll_key() {
    if (skip_failed_step()) return {};
    std::string text = next_key_text();
    end_step();
    return text;
}

void ScreenServices::wait_seconds(double seconds, SourceLine where) {
    if (skip_failed_step()) return;
    // The negated test also refuses a NaN.
    if (!(seconds >= 0 && seconds <= longest_wait_seconds)) {
        raise_failure(illegal_function_call, where);
        end_step();
        return;
    }
    // The whole wait is one sleep: the host wakes it at once when the window is closed, so
    // it need not be cut into short slices to notice that, and an idle program costs
    // next to nothing. It lasts the whole milliseconds of the pause, at least one.
    const double target_ms = seconds * 1000;
    if (target_ms > 0) {
        const std::int64_t wait_ms =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(target_ms));
        const std::int64_t end_ms = host_.now_ms() + wait_ms;
        // A key press also wakes the sleep; the wait goes on to its end.
        for (std::int64_t left_ms = wait_ms; left_ms > 0; left_ms = end_ms - host_.now_ms()) {
            host_.sleep_ms(static_cast<int>(std::min<std::int64_t>(left_ms, longest_sleep_ms)));
            if (exit_requested()) throw ProgramEnd{};
        }
    }
    end_step();
}

void ScreenServices::raise_failure(int code, SourceLine where) {
    // The first failure of a step is the one reported.
    if (pending_failure_ != 0) return;
    pending_failure_ = code;
    pending_failure_step_ = step_number(where);
}

void ScreenServices::end_step() {
    if (pending_failure_ != 0) report_failure();
    if (exit_requested()) throw ProgramEnd{};
    hold_while_paused();
}

int ScreenServices::step_number(const SourceLine& where) { return static_cast<int>(where.line()); }

bool ScreenServices::skip_failed_step() {
    if (!failure_pending()) return false;
    end_step();
    return true;
}

void ScreenServices::report_failure() {
    const bool go_on = host_.ask_continue(failure_of(pending_failure_, pending_failure_step_));
    pending_failure_ = 0;
    pending_failure_step_ = 0;
    if (!go_on) throw ProgramEnd{};
}

void ScreenServices::hold_while_paused() {
    // The host waits: a browser page has no second thread to wait on.
    while (paused() && !exit_requested()) host_.wait_while_paused();
    if (exit_requested()) throw ProgramEnd{};
}

void ScreenServices::key_pressed(KeyEntry key) {
    // The key that ends a pause only resumes; it is not queued.
    if (!paused_.exchange(false, std::memory_order_acq_rel)) {
        keys_.push(key);  // lost when the queue is full
    }
    host_.wake();
}

void ScreenServices::request_exit() {
    exit_requested_.store(true, std::memory_order_release);
    paused_.store(false, std::memory_order_release);
    host_.wake();
}

void ScreenServices::request_pause() { paused_.store(true, std::memory_order_release); }

RowBand ScreenServices::convert_frame_rows(std::uint32_t* frame, RowBand stale) {
    std::lock_guard lock(surface_mutex_);
    const RowBand changed = changed_rows_;
    changed_rows_ = {};
    const RowBand rows = changed.joined(stale).clamped(screen_height);
    if (!rows.empty()) {
        const std::size_t first = static_cast<std::size_t>(rows.top) * screen_width;
        convert_to_rgba(surface_.data() + first, frame + first,
                        static_cast<std::size_t>(rows.height()) * screen_width);
    }
    return changed;
}

std::uint8_t ScreenServices::pixel(int x, int y) const {
    std::lock_guard lock(surface_mutex_);
    return surface_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)];
}

Surface ScreenServices::copy_surface() const {
    std::lock_guard lock(surface_mutex_);
    return surface_;
}

void ScreenServices::put_pixel(int x, int y, int color) {
    surface_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(color & 15);
    changed_rows_.add_row(y);
}

void ScreenServices::surface_changed() {
    surface_generation_.fetch_add(1, std::memory_order_release);
}

}  // namespace lapscheme

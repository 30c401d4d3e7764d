// The surface with its palette, the window settings, the key queue, timed waits and the
// failure report of ScreenServices: everything the text, entry and drawing operations
// build on.
#include "screen/screen_services.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "screen/palette_convert.h"
#include "screen/program_end.h"

namespace lapscheme {

namespace {

// The longest wait a program may ask for, in seconds.
constexpr double longest_wait_seconds = 2147483.647;
// A long wait sleeps in slices this long, so that a close request ends it quickly.
constexpr int wait_slice_ms = 9;

std::string failure_message(int code) {
    switch (code) {
        case illegal_function_call:
            return "Illegal function call";
        case overflow:
            return "Overflow";
        case subscript_out_of_range:
            return "Subscript out of range";
        default:
            return "Unprintable error";
    }
}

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
    if (failure_pending()) {
        end_step();
        return;
    }
    {
        std::lock_guard lock(surface_mutex_);
        surface_.fill(0);
        surface_changed();
    }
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
    if (failure_pending()) {
        end_step();
        return;
    }
    scaling_.store(scaling, std::memory_order_release);
    end_step();
}

void ScreenServices::set_title(const std::string& caption) {
    if (failure_pending()) {
        end_step();
        return;
    }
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
    if (failure_pending()) {
        end_step();
        return {};
    }
    std::string text = next_key_text();
    end_step();
    return text;
}

void ScreenServices::wait_seconds(double seconds, std::source_location where) {
    if (failure_pending()) {
        end_step();
        return;
    }
    // The negated test also refuses a NaN.
    if (!(seconds >= 0 && seconds <= longest_wait_seconds)) {
        raise_failure(illegal_function_call, where);
        end_step();
        return;
    }
    const std::int64_t start_ms = host_.now_ms();
    const double target_ms = seconds * 1000;
    // The clock is read again after every sleep, as a sleep may end early.
    for (;;) {
        const auto elapsed_ms = static_cast<double>(host_.now_ms() - start_ms);
        if (elapsed_ms >= target_ms) break;
        std::int64_t remaining_ms = static_cast<std::int64_t>(std::trunc(target_ms - elapsed_ms));
        if (remaining_ms < 1) remaining_ms = 1;
        if (remaining_ms >= 10) {
            host_.sleep_ms(wait_slice_ms);
            if (exit_requested()) throw ProgramEnd{};
            continue;
        }
        // The last piece sleeps once; a key press that wakes it early does not shorten it.
        const std::int64_t end_ms = host_.now_ms() + remaining_ms;
        for (std::int64_t left_ms = remaining_ms; left_ms > 0; left_ms = end_ms - host_.now_ms()) {
            host_.sleep_ms(static_cast<int>(left_ms));
            if (exit_requested()) throw ProgramEnd{};
        }
        break;
    }
    end_step();
}

void ScreenServices::raise_failure(int code, std::source_location where) {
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

int ScreenServices::step_number(const std::source_location& where) {
    return static_cast<int>(where.line());
}

void ScreenServices::report_failure() {
    const int code = pending_failure_;
    const std::string caption = "Unhandled Error #" + std::to_string(code);
    const std::string text = "Line:" + std::to_string(pending_failure_step_) + "\n" +
                             failure_message(code) + "\n" + "Continue?";
    const bool go_on = host_.ask_continue(caption, text);
    pending_failure_ = 0;
    pending_failure_step_ = 0;
    if (!go_on) throw ProgramEnd{};
}

void ScreenServices::hold_while_paused() {
    std::unique_lock lock(pause_mutex_);
    pause_changed_.wait(lock, [this] { return !paused_ || exit_requested(); });
    lock.unlock();
    if (exit_requested()) throw ProgramEnd{};
}

void ScreenServices::key_pressed(KeyEntry key) {
    bool resumed = false;
    {
        std::lock_guard lock(pause_mutex_);
        if (paused_) {
            paused_ = false;
            resumed = true;
        }
    }
    if (resumed) {
        // The key that ends a pause only resumes; it is not queued.
        pause_changed_.notify_all();
    } else {
        keys_.push(key);  // lost when the queue is full
    }
    host_.wake();
}

void ScreenServices::request_exit() {
    exit_requested_.store(true, std::memory_order_release);
    {
        std::lock_guard lock(pause_mutex_);
        paused_ = false;
    }
    pause_changed_.notify_all();
    host_.wake();
}

void ScreenServices::request_pause() {
    std::lock_guard lock(pause_mutex_);
    paused_ = true;
}

void ScreenServices::convert_frame(std::uint32_t* frame) const {
    std::lock_guard lock(surface_mutex_);
    convert_through_palette(surface_.data(), frame, surface_.size());
}

std::uint8_t ScreenServices::pixel(int x, int y) const {
    std::lock_guard lock(surface_mutex_);
    return surface_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)];
}

Surface ScreenServices::copy_surface() const {
    std::lock_guard lock(surface_mutex_);
    return surface_;
}

void ScreenServices::put_pixel(int x, int y, int colour) {
    surface_[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(colour & 15);
}

void ScreenServices::surface_changed() {
    surface_generation_.fetch_add(1, std::memory_order_release);
}

}  // namespace lapscheme

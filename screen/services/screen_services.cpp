// The window settings, the key queue and timed waits of ScreenServices.
#include "screen/services/screen_services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "screen/text/text_writer.h"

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

ScreenServices::ScreenServices(Host& host) : host_(host), guard_(host) {}

void ScreenServices::open_screen() {
    if (skip_failed_step()) return;
    {
        auto edit = surface_.edit();
        edit.fill(background_color);
        edit.drawn(AreaCleared{0, 0, screen_width, screen_height, background_color});
    }
    grid_.reset();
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
    // A program stepping forward one element is held at this pause instead of waiting it:
    // the user looks at the screen for as long as they like, and the next element follows
    // the next key at once.
    if (guard_.hold_at_pause()) {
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
            guard_.end_if_exit_requested();
        }
    }
    end_step();
}

void ScreenServices::key_pressed(KeyEntry key) {
    // The key that ends a hold only resumes, or steps; it is not queued.
    if (!guard_.take_held_key(key)) {
        keys_.push(key);  // lost when the queue is full
    }
    host_.wake();
}

}  // namespace lapscheme

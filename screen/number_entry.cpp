// Number entry: the user types a number after a prompt, with Backspace as the only
// editing; every keystroke is checked at once, so the entry text on the screen is always a
// number or the beginning of one.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "screen/entry_check.h"
#include "screen/program_end.h"
#include "screen/screen_services.h"

namespace lapscheme {

namespace {

constexpr std::size_t longest_entry = 255;
// The key queue is polled in slices this long, so a closed window ends the entry quickly.
constexpr int key_poll_ms = 10;
constexpr int bell_pause_ms = 250;
constexpr int tab_width = 8;

constexpr char enter_key = 13;
constexpr char backspace_key = 8;
constexpr char tab_key = 9;
constexpr char bell_key = 7;

// Line and form feeds and the cursor-movement control characters do nothing here.
bool is_ignored_control(char c) { return c == 10 || c == 11 || c == 12 || (c >= 28 && c <= 31); }

}  // namespace

void ScreenServices::restore_surface(const Surface& copy) {
    std::lock_guard lock(surface_mutex_);
    // Only the rows that differ count as changed: usually the one text row of the entry.
    for (int y = 0; y < screen_height; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * screen_width;
        if (std::memcmp(surface_.data() + first, copy.data() + first, screen_width) != 0) {
            changed_rows_.add_row(y);
        }
    }
    surface_ = copy;
    surface_changed();
    record(ScreenRestored{});
}

float ScreenServices::read_number(std::string_view prompt) {
    if (skip_failed_step()) return 0;
    {
        std::lock_guard lock(surface_mutex_);
        output_text(prompt);
        surface_changed();
    }
    const int entry_row = cursor_row_;
    const int entry_column = cursor_column_;
    const bool entry_wrap_pending = wrap_pending_;
    const Surface screen_with_prompt = copy_surface();
    record(ScreenSaved{});
    std::string entry;

    // The entry cursor is the cursor's cell with every pixel exclusive-or the current
    // color; doing it twice puts the cell back.
    const auto toggle_entry_cursor = [&] {
        std::lock_guard lock(surface_mutex_);
        const int left = cell_width * (cursor_column_ - 1);
        const int top = cell_height * (cursor_row_ - 1);
        for (int y = top; y < top + cell_height; ++y) {
            for (int x = left; x < left + cell_width; ++x) {
                const auto index =
                    static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
                put_pixel(x, y, surface_[index] ^ current_color_);
            }
        }
        surface_changed();
        record(CellInverted{cursor_row_, cursor_column_, current_color_});
    };
    const auto echo = [&](std::string_view text) {
        std::lock_guard lock(surface_mutex_);
        output_text(text);
        surface_changed();
    };
    // The prompt belongs to the copy, so only the entry text needs printing again.
    const auto redraw = [&] {
        restore_surface(screen_with_prompt);
        cursor_row_ = entry_row;
        cursor_column_ = entry_column;
        wrap_pending_ = entry_wrap_pending;
        echo(entry);
    };
    // False when the character is refused.
    const auto type_character = [&](char c) {
        if (entry.size() >= longest_entry) return false;
        entry.push_back(c);
        echo(std::string_view(&entry.back(), 1));
        if (!check_entry(entry).acceptable) {
            entry.pop_back();
            redraw();
            return false;
        }
        return true;
    };

    for (;;) {
        toggle_entry_cursor();
        std::string key;
        // Keys without a character (arrows, function keys) come as two characters.
        while (key.size() != 1) {
            host_.wait_for_key_ms(key_poll_ms);
            if (exit_requested()) throw ProgramEnd{};
            key = next_key_text();
        }
        toggle_entry_cursor();

        const char c = key[0];
        if (c == enter_key) break;
        if (c == backspace_key) {
            if (!entry.empty()) {
                entry.pop_back();
                redraw();
            }
        } else if (c == tab_key) {
            // Each space is refused, so the count is fixed before the first is typed.
            const std::size_t spaces = tab_width - entry.size() % tab_width;
            bool refused = false;
            for (std::size_t i = 0; i < spaces; ++i) refused = !type_character(' ') || refused;
            if (refused) host_.entry_refused(prompt, c);
        } else if (c == bell_key) {
            host_.sleep_ms(bell_pause_ms);
        } else if (!is_ignored_control(c)) {
            if (!type_character(c)) host_.entry_refused(prompt, c);
        }
    }

    const float value = check_entry(entry).value;
    {
        std::lock_guard lock(surface_mutex_);
        // Like new_line: a pending wrap is consumed by this line feed, not added to it.
        wrap_pending_ = false;
        line_feed();
        surface_changed();
    }
    end_step();
    return value;
}

}  // namespace lapscheme

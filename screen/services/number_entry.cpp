// Number entry: the user types a number after a prompt, with Backspace as the only
// editing; every keystroke is checked at once, so the entry text on the screen is always a
// number or the beginning of one.
#include <cstddef>
#include <string>
#include <string_view>

#include "screen/entry/entry_check.h"
#include "screen/services/screen_services.h"
#include "screen/text/text_writer.h"

namespace lapscheme {

namespace {

constexpr std::size_t longest_entry = 255;
// A round of the wait for a key: the time it takes on the headless host's virtual clock
// (the window host sleeps until a key or a close request arrives).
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

float ScreenServices::read_number(std::string_view prompt) {
    if (skip_failed_step()) return 0;
    {
        auto edit = surface_.edit();
        write_text(edit, grid_, prompt);
    }
    const int entry_row = grid_.row();
    const int entry_column = grid_.column();
    const bool entry_wrap_pending = grid_.wrap_pending();
    const Pixels screen_with_prompt = surface_.copy();
    surface_.edit().drawn(ScreenSaved{});
    std::string entry;
    host_.entry_changed(prompt, entry);

    // The entry cursor is the cursor's cell with every pixel exclusive-or the current
    // color; doing it twice puts the cell back.
    const auto toggle_entry_cursor = [&] {
        auto edit = surface_.edit();
        toggle_cell(edit, grid_);
    };
    const auto echo = [&](std::string_view text) {
        auto edit = surface_.edit();
        write_text(edit, grid_, text);
    };
    // The prompt belongs to the copy, so only the entry text needs printing again.
    const auto redraw = [&] {
        {
            auto edit = surface_.edit();
            edit.restore(screen_with_prompt);
            edit.drawn(ScreenRestored{});
        }
        grid_.place(entry_row, entry_column, entry_wrap_pending);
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
            guard_.end_if_exit_requested();
            key = next_key_text();
        }
        toggle_entry_cursor();

        const char c = key[0];
        if (c == enter_key) break;
        const std::string before = entry;
        if (c == backspace_key) {
            if (!entry.empty()) {
                entry.pop_back();
                redraw();
            }
        } else if (c == tab_key) {
            // Each space is refused, so the count is fixed before the first is typed.
            const std::size_t spaces = tab_width - entry.size() % tab_width;
            bool any_refused = false;
            for (std::size_t i = 0; i < spaces; ++i) {
                any_refused = !type_character(' ') || any_refused;
            }
            if (any_refused) host_.entry_refused(prompt, c);
        } else if (c == bell_key) {
            host_.sleep_ms(bell_pause_ms);
        } else if (!is_ignored_control(c)) {
            if (!type_character(c)) host_.entry_refused(prompt, c);
        }
        if (entry != before) host_.entry_changed(prompt, entry);
    }

    const float value = check_entry(entry).value;
    {
        auto edit = surface_.edit();
        // Like new_line: a pending wrap is consumed by this line feed, not added to it.
        grid_.take_wrap();
        write_line_feed(edit, grid_);
    }
    end_step();
    return value;
}

}  // namespace lapscheme

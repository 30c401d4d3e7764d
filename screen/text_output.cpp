// The 80 by 30 grid of text cells over the surface: the cursor, the current color,
// printing with its wrapping, line feeds and scrolling, print zones and the closing prompt.
#include <cmath>
#include <cstring>
#include <string_view>

#include "screen/font.h"
#include "screen/program_end.h"
#include "screen/screen_services.h"

namespace lapscheme {

namespace {

// The color of the blank pixels of a printed cell and of rows cleared by scrolling.
constexpr int background_color = 0;
// Print zones are 14 columns wide; the last one that can start fits 14 columns.
constexpr int zone_width = 14;
constexpr int last_zone_column = text_columns - 13;
// The closing prompt polls for its key in slices this long.
constexpr int prompt_poll_ms = 100;

// An integer argument as the program gives it: rounded to the nearest integer, ties to
// even. True when the result lies in first..last (a NaN never does).
bool round_into(double value, int first, int last, int& result) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= first && rounded <= last)) return false;
    result = static_cast<int>(rounded);
    return true;
}

}  // namespace

void ScreenServices::set_cursor(double row, double column, SourceLine where) {
    if (skip_failed_step()) return;
    int new_row = 0;
    int new_column = 0;
    if (round_into(row, 1, text_rows, new_row) && round_into(column, 1, text_columns, new_column)) {
        cursor_row_ = new_row;
        cursor_column_ = new_column;
        wrap_pending_ = false;
    } else {
        raise_failure(illegal_function_call, where);
    }
    end_step();
}

void ScreenServices::set_color(double index, SourceLine where) {
    if (skip_failed_step()) return;
    int color = 0;
    if (round_into(index, 0, 15, color)) {
        current_color_ = color;
    } else {
        raise_failure(illegal_function_call, where);
    }
    end_step();
}

void ScreenServices::print_text(std::string_view text) {
    if (skip_failed_step()) return;
    {
        std::lock_guard lock(surface_mutex_);
        // A text that would run past column 80 starts on a new line, unless it starts in
        // column 1 and so could not fit any better.
        const auto length = static_cast<std::ptrdiff_t>(text.size());
        if (!wrap_pending_ && cursor_column_ > 1 && (cursor_column_ - 1) + length > text_columns) {
            line_feed();
        }
        output_text(text);
        surface_changed();
    }
    end_step();
}

void ScreenServices::print_text_unchecked(std::string_view text) {
    if (skip_failed_step()) return;
    {
        std::lock_guard lock(surface_mutex_);
        output_text(text);
        surface_changed();
    }
    end_step();
}

void ScreenServices::new_line() {
    if (skip_failed_step()) return;
    {
        std::lock_guard lock(surface_mutex_);
        // A pending wrap is consumed by this line feed, not added to it.
        wrap_pending_ = false;
        line_feed();
        surface_changed();
    }
    end_step();
}

void ScreenServices::next_zone() {
    if (skip_failed_step()) return;
    {
        std::lock_guard lock(surface_mutex_);
        if (wrap_pending_) {
            wrap_pending_ = false;
            line_feed();
        } else {
            for (;;) {
                output_text(" ");
                if (cursor_column_ == 1) break;
                if ((cursor_column_ - 1) % zone_width == 0 && cursor_column_ <= last_zone_column) {
                    break;
                }
                if (cursor_column_ >= text_columns) break;
            }
        }
        surface_changed();
    }
    end_step();
}

void ScreenServices::finish() {
    // finish has no arguments, so nothing of its own can have failed; a failure left
    // pending is still reported before the prompt.
    if (failure_pending()) end_step();
    {
        std::lock_guard lock(surface_mutex_);
        // Row 30 alone scrolls, so the line feed clears it and leaves rows 1 to 29 alone.
        scroll_top_ = text_rows;
        scroll_bottom_ = text_rows;
        cursor_row_ = text_rows;
        cursor_column_ = 1;
        wrap_pending_ = false;
        line_feed();
        output_text("Press any key to continue");
        surface_changed();
    }
    // Keys typed before the prompt was shown do not answer it.
    while (!next_key_text().empty()) {
    }
    for (;;) {
        host_.wait_for_key_ms(prompt_poll_ms);
        if (exit_requested()) throw ProgramEnd{};
        if (!next_key_text().empty()) throw ProgramEnd{};
    }
}

void ScreenServices::draw_glyph(unsigned char character) {
    const int left = cell_width * (cursor_column_ - 1);
    const int top = cell_height * (cursor_row_ - 1);
    const auto& glyph = vga_font[character];
    for (int y = 0; y < cell_height; ++y) {
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < cell_width; ++x) {
            const bool set = (bits & (0x80u >> x)) != 0;
            put_pixel(left + x, top + y, set ? current_color_ : background_color);
        }
    }
    record(CellPrinted{cursor_row_, cursor_column_, character, current_color_});
}

void ScreenServices::output_text(std::string_view text) {
    if (text.empty()) return;
    if (wrap_pending_) {
        wrap_pending_ = false;
        line_feed();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        draw_glyph(static_cast<unsigned char>(text[i]));
        ++cursor_column_;
        if (cursor_column_ > text_columns) {
            if (i + 1 < text.size()) {
                line_feed();
            } else {
                // The cursor stays in the last column until the next output needs a line.
                cursor_column_ = text_columns;
                wrap_pending_ = true;
            }
        }
    }
}

void ScreenServices::line_feed() {
    ++cursor_row_;
    cursor_column_ = 1;
    if (cursor_row_ <= scroll_bottom_) return;
    // The rows below the top of the scroll area move up one text row; its bottom row
    // becomes blank.
    const std::size_t row_bytes = static_cast<std::size_t>(cell_height) * screen_width;
    std::uint8_t* area = surface_.data() + static_cast<std::size_t>(scroll_top_ - 1) * row_bytes;
    const std::size_t moved_rows = static_cast<std::size_t>(scroll_bottom_ - scroll_top_);
    std::memmove(area, area + row_bytes, moved_rows * row_bytes);
    std::memset(area + moved_rows * row_bytes, background_color, row_bytes);
    changed_rows_.add(RowBand::rows(cell_height * (scroll_top_ - 1), cell_height * scroll_bottom_));
    cursor_row_ = scroll_bottom_;
    record(RowsScrolled{scroll_top_, scroll_bottom_});
}

}  // namespace lapscheme

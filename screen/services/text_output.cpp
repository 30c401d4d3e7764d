// The text operations of ScreenServices: the cursor, the current color, printing with its
// wrapping, line feeds, print zones and the closing prompt, placed by the text grid's rules
// and drawn through the surface.
#include <string_view>

#include "screen/entry/closing_key.h"
#include "screen/services/program_end.h"
#include "screen/services/screen_services.h"
#include "screen/text/text_writer.h"

namespace lapscheme {

namespace {

// A round of the closing prompt's wait for its key on the headless host's virtual clock
// (the window host sleeps until a key or a close request arrives).
constexpr int prompt_poll_ms = 100;

}  // namespace

void ScreenServices::set_cursor(double row, double column, SourceLine where) {
    if (skip_failed_step()) return;
    if (!grid_.set_cursor(row, column)) raise_failure(illegal_function_call, where);
    end_step();
}

void ScreenServices::set_color(double index, SourceLine where) {
    if (skip_failed_step()) return;
    if (!grid_.set_color(index)) raise_failure(illegal_function_call, where);
    end_step();
}

void ScreenServices::print_text(std::string_view text) {
    if (skip_failed_step()) return;
    {
        auto edit = surface_.edit();
        if (grid_.wraps_before(text.size())) write_line_feed(edit, grid_);
        write_text(edit, grid_, text);
    }
    end_step();
}

void ScreenServices::new_line() {
    if (skip_failed_step()) return;
    {
        auto edit = surface_.edit();
        // A pending wrap is consumed by this line feed, not added to it.
        grid_.take_wrap();
        write_line_feed(edit, grid_);
    }
    end_step();
}

void ScreenServices::next_zone() {
    if (skip_failed_step()) return;
    {
        auto edit = surface_.edit();
        if (grid_.take_wrap()) {
            write_line_feed(edit, grid_);
        } else {
            do {
                write_text(edit, grid_, " ");
            } while (!grid_.at_zone_stop());
        }
    }
    end_step();
}

void ScreenServices::finish() {
    // finish has no arguments, so nothing of its own can have failed; a failure left
    // pending is still reported before the prompt.
    if (failure_pending()) end_step();
    {
        auto edit = surface_.edit();
        // Row 30 alone scrolls, so the line feed clears it and leaves rows 1 to 29 alone.
        grid_.enter_closing_row();
        write_line_feed(edit, grid_);
        write_text(edit, grid_, "Press any key to continue");
    }
    // Keys typed before the prompt was shown do not answer it.
    while (!next_key_text().empty()) {
    }
    for (;;) {
        host_.wait_for_key_ms(prompt_poll_ms);
        guard_.end_if_exit_requested();
        // The speed keys do not end the run: they may still come from a held "+".
        if (answers_closing_wait(next_key_text())) throw ProgramEnd{};
    }
}

}  // namespace lapscheme

// Parameter entry: the number of slots and of poles, the quantities of the winding that
// follow from them, shown on the third text row, and the layout constants that place the
// pole columns and slot rows of the drawing stages.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "scheme/coil_pitch.h"
#include "scheme/entry_prompts.h"
#include "scheme/winding_scheme.h"
#include "screen/text/number_text.h"

namespace lapscheme {

namespace {

// Where the slot tables and phase paths start, by the slots per pole per phase.
struct TableOffsets {
    double slots_per_pole_phase;
    double col_offset;
    double row_offset;
};

constexpr std::array<TableOffsets, 8> table_offsets = {{
    {1, 2, 2},
    {2, 4, 2},
    {3, 4, 4},
    {4, 5, -1},
    {5, 5, 7},
    {6, 5, 5},
    {7, 5, 3},
    {8, 5, 2},
}};

// The most pole columns less one, and the most slot rows of a pole column, that a scheme is
// drawn with. Every loop of the scheme then ends within about two million rounds (two slot
// tables of 1001 pole columns with 1000 rows each), far below the 2^24 where a
// single-precision counter stops advancing.
constexpr double largest_count_drawn = 1000;

constexpr std::string_view no_winding_reason =
    "No winding: Z / p' must be a finite number (p' not 0).";
constexpr std::string_view too_large_reason =
    "Too many to draw: p' and Z / p' must not exceed 1000.";
// A refusal is printed this wide, so the next one, or the blank after the last, covers it:
// " reason Type both again. ".
constexpr std::size_t refusal_width =
    1 + std::max(no_winding_reason.size(), too_large_reason.size()) + 1 + both_again.size() + 1;

constexpr const char* short_pitch_caption = "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING";

// Blank cells over the two entries of row 3, from the " Z=" prompt to the end of the row.
const std::string entry_row_eraser(74, ' ');

void enter_slots_and_poles(WindingScheme& scheme) {
    ScreenServices& screen = scheme.screen;
    screen.set_color(14);
    screen.set_cursor(3, 7);
    scheme.slot_count = screen.read_number(slots_prompt);
    screen.set_cursor(3, 22);
    scheme.pole_count = screen.read_number(poles_prompt);
}

// Why the entered pair cannot be drawn; empty when it can.
std::string_view refusal_of(const WindingScheme& scheme) {
    const Single pitch = scheme.slot_count / scheme.pole_count;
    // A coil pitch that is positive infinite or not a number (no poles) would keep the rows
    // of the slot tables coming for ever.
    if (std::isnan(pitch.value()) || (std::isinf(pitch.value()) && pitch.value() > 0)) {
        return no_winding_reason;
    }
    // Beyond the largest count the pole columns or slot rows would run for days at best, and
    // from 2^24 on for ever.
    if (scheme.pole_count > largest_count_drawn || pitch > largest_count_drawn) {
        return too_large_reason;
    }
    return {};
}

void refuse_entries(WindingScheme& scheme, std::string_view reason) {
    ScreenServices& screen = scheme.screen;
    scheme.entry_refusal = reason;
    std::string text = " " + std::string(reason) + " " + std::string(both_again) + " ";
    text.resize(refusal_width, ' ');
    screen.set_color(12);
    screen.set_cursor(4, 1);
    screen.print_text(text);
    screen.set_cursor(3, 7);
    screen.print_text(entry_row_eraser);
    scheme.report(PairRefused{scheme.slot_count.value(), scheme.pole_count.value(), reason});
}

void clear_refusal(WindingScheme& scheme) {
    ScreenServices& screen = scheme.screen;
    scheme.entry_refusal.clear();
    screen.set_cursor(4, 1);
    screen.print_text(std::string(refusal_width, ' '));
}

}  // namespace

void WindingScheme::enter_parameters() {
    enter_slots_and_poles(*this);
    if (!refusal_of(*this).empty()) {
        do {
            refuse_entries(*this, refusal_of(*this));
            enter_slots_and_poles(*this);
        } while (!refusal_of(*this).empty());
        clear_refusal(*this);
    }

    phase_count = 3;
    coil_pitch = slot_count / pole_count;
    slots_per_pole_phase = coil_pitch / phase_count;
    // A chosen coil pitch applies only where the pair allows it; otherwise every coil spans
    // a whole pole pitch.
    coil_span = coil_pitch;
    pitch_refusal.clear();
    if (chosen_pitch) {
        pitch_refusal = coil_pitch_refusal(*chosen_pitch, slot_count, pole_count);
        if (pitch_refusal.empty()) coil_span = *chosen_pitch;
    }
    // The header named the full pitch before the numbers were known.
    if (coil_span < coil_pitch) screen.set_title(short_pitch_caption);

    screen.set_color(11);
    screen.set_cursor(3, 37);
    screen.print_text(" y1=");
    screen.next_zone();
    screen.print_text(number_text(coil_span.value()) + " ");
    screen.new_line();
    screen.set_cursor(3, 52);
    screen.print_text(" z=");
    screen.print_text(number_text(coil_pitch.value()) + " ");
    screen.next_zone();
    screen.set_cursor(3, 67);
    screen.print_text(" m = ");
    screen.print_text(number_text(slots_per_pole_phase.value()) + " ");
    screen.new_line();

    // Any slots per pole per phase that is not a whole number from 1 to 8 leaves both
    // offsets at 0.
    for (const TableOffsets& offsets : table_offsets) {
        if (slots_per_pole_phase == offsets.slots_per_pole_phase) {
            table_col_offset = offsets.col_offset;
            table_row_offset = offsets.row_offset;
        }
    }

    // The pole columns share about 74 text columns; about 22 text rows hold the slot
    // rows of a pole column and the gaps between its phase belts.
    col_step = round(74 / (pole_count + 1));
    row_step = round(22 / (coil_pitch + 2));
}

}  // namespace lapscheme

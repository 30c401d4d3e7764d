// The spine of the run: the stages in their fixed order, the end of the run, and the
// pacing step that every drawing stage takes between its elements.
#include <cstddef>
#include <string>

#include "scheme/winding_scheme.h"
#include "screen/entry/closing_key.h"

namespace lapscheme {

namespace {

// As many spaces as the speed hint has characters, to wipe it from row 2.
const std::string speed_hint_eraser(66, ' ');

}  // namespace

void WindingScheme::run_program() {
    screen.open_screen();
    screen.set_window_scaling(Scaling::smooth);
    draw_header();
    enter_parameters();
    report(ParametersEntered{slot_count, pole_count, coil_pitch, slots_per_pole_phase, coil_span});
    step_delay = 1;
    // The same halvings and doublings as the speed keys make.
    for (int press = 0; press < speed_presses; ++press) step_delay = step_delay / 2;
    for (int press = 0; press > speed_presses; --press) step_delay = step_delay + step_delay;
    stage = Stage::slot_tables;
    draw_slot_tables();
    stage = Stage::conductor_pattern;
    draw_conductor_pattern();
    if (coil_span < coil_pitch) draw_bottom_layer_pattern();
    stage = Stage::phase_paths;
    draw_phase_paths();
    report(DrawingComplete{});
    stage = Stage::closing;

    // The scheme is complete: the speed keys do nothing any more.
    screen.set_color(11);
    screen.set_cursor(2, 8);
    screen.print_text(speed_hint_eraser);
    screen.new_line();
    // Keys typed ahead while the scheme was drawn (the rest of a held "+") do not answer
    // the wait: only a key pressed once the scheme is complete goes on to the closing
    // prompt, and not a speed key either. Between polls the thread sleeps rather than spin
    // while the user looks at the finished scheme.
    while (!screen.poll_key().empty()) {
    }
    while (!answers_closing_wait(screen.poll_key())) screen.wait_key_slice();
    screen.finish();
}

void WindingScheme::count_round() {
    ++loop_rounds;
    if (round_limit != 0 && loop_rounds > round_limit) throw RoundLimitReached{};
}

void WindingScheme::pace_step() {
    // A step beyond the limit of a bounded run takes no key and waits nothing.
    ++paced_steps[static_cast<std::size_t>(stage)];
    ++total_paced_steps;
    if (pace_limit != 0 && total_paced_steps > pace_limit) throw PaceLimitReached{};

    speed_key = screen.poll_key();
    if (speed_key == "-") step_delay = step_delay + step_delay;
    if (speed_key == "+") step_delay = step_delay / 2;
    report(PauseMade{total_paced_steps, stage, step_delay});
    screen.wait_seconds(step_delay);
}

}  // namespace lapscheme

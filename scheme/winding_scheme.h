// The program logic: the winding scheme of a three-phase, two-layer lap winding, full
// pitch or with a chosen shorter coil pitch, drawn element by element. One flat set of
// program variables, shared by the stages; each stage is a member function in its own file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scheme/arithmetic.h"
#include "scheme/scheme_record.h"
#include "screen/services/screen_services.h"
#include "screen/services/source_line.h"

namespace lapscheme {

// Thrown by pace_step when a run reaches its limit of paced steps (tests that look at the
// drawing as it stood after so many elements).
struct PaceLimitReached {};
// Thrown when a run reaches its limit of loop rounds (lapscheme-render's --max-steps): every
// paced element is one round, and so is every round of a loop that paces nothing.
struct RoundLimitReached {};

class WindingScheme {
  public:
    explicit WindingScheme(ScreenServices& services)
        : screen(services), guard(services.step_guard()) {}

    // The whole run; ends by unwinding with ProgramEnd.
    void run_program();

    // Stages, in the order run_program calls them.
    void draw_header();                // header.cpp
    void enter_parameters();           // parameters.cpp
    void draw_slot_tables();           // slot_tables.cpp
    void draw_conductor_pattern();     // conductor_pattern.cpp
    void draw_bottom_layer_pattern();  // bottom_layer_pattern.cpp
    void draw_phase_paths();           // phase_paths.cpp
    void draw_step_element();          // path_elements.cpp
    void draw_wrapped_element();       // path_elements.cpp
    void draw_arrow();                 // path_elements.cpp

    // For the primed entry at pole_col and slot_row: twin_row, twin_col and twin_belt, the
    // place of the top-layer entry whose phase and direction it has (bottom_layer_pattern.cpp).
    void find_twin();

    // One pacing step: a key from the queue, "-" doubles and "+" halves the pause, then
    // the pause (program_flow.cpp).
    void pace_step();
    // Counts one round of a loop of the stages, against the limit of a bounded run.
    void count_round();
    // Where the slot number just printed stands: the cell of its first digit, from where the
    // cursor stopped after it (slot_tables.cpp).
    TextCell printed_number_cell() const;

    // Tells the observer, if there is one, what was just drawn.
    void report(const RecordEntry& entry) {
        if (observer != nullptr) observer->drawn(entry);
    }

    // The phase whose path is being drawn, and where the walk's current point stands in
    // the slot tables (phase_paths.cpp).
    Phase phase_drawn() const;
    TablePlace walk_place() const;
    // Where W's wrap-around copy of a place stands: one revolution, pole_count pole columns,
    // further left (path_elements.cpp).
    TablePlace wrapped_left(TablePlace place) const;
    void report_path(PathPart part, const TablePlace& from, const TablePlace& to,
                     bool wrapped = false, std::string label = {}) {
        report(PathPartDrawn{phase_drawn(), part, {from, {}}, {to, {}}, wrapped, std::move(label)});
    }
    // A terminal label; the end labels are printed once the next phase has begun.
    void report_label(Phase of, const TablePlace& place, std::string label, bool wrapped = false) {
        report(PathPartDrawn{
            of, PathPart::terminal_label, {place, {}}, {place, {}}, wrapped, std::move(label)});
    }

    // The explicit rounding of the program (failure 6 outside the integer range).
    Checked round(double x, SourceLine where = SourceLine::current()) {
        return round_checked(guard, x, where);
    }

    ScreenServices& screen;
    // The failures, exit requests and pauses between program steps, which the program
    // variables and the explicit rounding answer to.
    StepGuard& guard;

    // --- Program variables: all single precision, 0 when the run starts ----------------
    // Each is bound to the step guard, so that a failed step stores nothing.
    // Pacing.
    Single step_delay{guard};
    std::string speed_key;
    // Entered and derived (parameters.cpp).
    Single slot_count{guard}, pole_count{guard}, phase_count{guard}, coil_pitch{guard},
        slots_per_pole_phase{guard};
    Single table_col_offset{guard}, table_row_offset{guard}, col_step{guard}, row_step{guard};
    // Slots from a coil's top-layer side to its bottom-layer side (y): coil_pitch at full pitch.
    Single coil_span{guard};
    // Working values of the drawing stages.
    Single pole_col{guard}, slot_row{guard}, slot_no{guard}, belt{guard}, ink{guard},
        cell_col{guard}, cell_row{guard}, pix_x{guard}, pix_y{guard};
    Single pattern_col_offset{guard}, pattern_row_offset{guard};
    Single phase{guard}, phase_col_shift{guard}, phase_row_shift{guard}, coil_point_no{guard},
        coil_no{guard}, coil_side{guard};
    Single zig_sign{guard}, seg_x1{guard}, seg_y1{guard}, seg_x2{guard}, seg_y2{guard},
        path_step{guard}, dir_sign{guard}, odd_count{guard};
    Single path_row{guard}, layer_flag{guard}, bulge_sign{guard}, mid_x{guard}, mid_y{guard},
        head_len{guard};
    Single barb1_angle{guard}, barb2_angle{guard}, barb1_x{guard}, barb1_y{guard}, barb2_x{guard},
        barb2_y{guard}, wrap_dx{guard};
    // Coils shorter than a pole pitch: where a bottom-layer entry's twin stands, the runs of
    // bottom-layer symbols, and where a coil of U's first group returns.
    Single twin_row{guard}, twin_col{guard}, twin_belt{guard}, twin_symbol_no{guard};
    Single run_first_row{guard}, run_rows{guard}, run_ink{guard}, run_symbol_no{guard};
    Single return_row{guard}, return_col{guard}, return_belt{guard};
    PointArray path_x, path_y;

    // --- Bookkeeping for tools and tests ----------------------------------------------
    Stage stage = Stage::setup;
    // Why the pair entered last was refused, as row 4 says it ("Too many to draw: ..."),
    // without the request to type both again; empty once a pair is taken.
    std::string entry_refusal;
    std::array<std::uint64_t, static_cast<int>(Stage::count)> paced_steps{};
    std::uint64_t total_paced_steps = 0;
    std::uint64_t pace_limit = 0;  // 0: no limit
    std::uint64_t loop_rounds = 0;
    std::uint64_t round_limit = 0;  // 0: no limit
    // The pace the drawing starts at, as that many presses of "+" would set it (negative:
    // of "-"), given by a link to the page without going through the key queue.
    int speed_presses = 0;
    // The coil pitch in slots the caller chose, if any. It applies when the accepted pair
    // allows it (see coil_pitch.h); otherwise the scheme is drawn at full pitch and
    // pitch_refusal says why.
    std::optional<int> chosen_pitch;
    std::string pitch_refusal;
    SchemeObserver* observer = nullptr;  // told of every element drawn; none by default
    // The phase of the run of bottom-layer entries being gathered, for its symbol's record.
    std::optional<Phase> run_phase;
    // The table place of the walk's previous point, for the piece that joins it to the next.
    TablePlace previous_walk_place;
};

}  // namespace lapscheme

// The program logic: the winding scheme of a three-phase, two-layer, full-pitch lap
// winding, drawn element by element. One flat set of program variables, shared by the
// stages; each stage is a member function in its own file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scheme/arithmetic.h"
#include "screen/screen_services.h"
#include "screen/source_line.h"

namespace lapscheme {

// The stages that pace their elements, for counting paced steps.
enum class Stage { setup, slot_tables, conductor_pattern, phase_paths, closing, count };

// Thrown by pace_step when a run reaches its limit of paced steps (lapscheme-render).
struct PaceLimitReached {};

class WindingScheme {
  public:
    explicit WindingScheme(ScreenServices& services) : screen(services) {}

    // The whole run; ends by unwinding with ProgramEnd.
    void run_program();

    // Stages, in the order run_program calls them.
    void draw_header();             // header.cpp
    void enter_parameters();        // parameters.cpp
    void draw_slot_tables();        // slot_tables.cpp
    void draw_conductor_pattern();  // conductor_pattern.cpp
    void draw_phase_paths();        // phase_paths.cpp
    void draw_step_element();       // path_elements.cpp
    void draw_wrapped_element();    // path_elements.cpp
    void draw_arrow();              // path_elements.cpp

    // One pacing step: a key from the queue, "-" doubles and "+" halves the pause, then
    // the pause (program_flow.cpp).
    void pace_step();

    // The explicit rounding of the program (failure 6 outside the integer range).
    Checked round(double x, SourceLine where = SourceLine::current()) {
        return round_checked(screen, x, where);
    }

    ScreenServices& screen;

    // --- Program variables: all single precision, 0 when the run starts ----------------
    // Pacing.
    Single step_delay;
    std::string speed_key;
    // Entered and derived (parameters.cpp).
    Single slot_count, pole_count, phase_count, coil_pitch, slots_per_pole_phase;
    Single table_col_offset, table_row_offset, col_step, row_step;
    // Working values of the drawing stages.
    Single pole_col, slot_row, slot_no, belt, ink, cell_col, cell_row, pix_x, pix_y;
    Single pattern_col_offset, pattern_row_offset;
    Single phase, phase_col_shift, phase_row_shift, coil_point_no, coil_no, coil_side;
    Single zig_sign, seg_x1, seg_y1, seg_x2, seg_y2, path_step, dir_sign, odd_count;
    Single path_row, layer_flag, bulge_sign, mid_x, mid_y, head_len;
    Single barb1_angle, barb2_angle, barb1_x, barb1_y, barb2_x, barb2_y, wrap_dx;
    PointArray path_x, path_y;

    // --- Bookkeeping for tools and tests ----------------------------------------------
    Stage stage = Stage::setup;
    std::array<std::uint64_t, static_cast<int>(Stage::count)> paced_steps{};
    std::uint64_t total_paced_steps = 0;
    std::uint64_t pace_limit = 0;  // 0: no limit
};

}  // namespace lapscheme

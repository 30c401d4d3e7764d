// Which coil pitches a pair of slots and poles allows: a coil may be shorter than a pole pitch
// only in a balanced three-phase integral-slot winding, and by less than one phase belt. A
// pure rule, for the winding program and for the options of both programs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lapscheme {

// Why slots and poles give no balanced three-phase integral-slot winding: no slots, a number
// of poles that is not a positive even number, or slots per pole per phase that are not a
// whole number. Empty when they give one.
std::string balanced_winding_problem(double slot_count, double pole_count);

// The coil pitches y, in slots, with pole pitch - slots per pole per phase < y <= pole pitch:
// the full pitch first, then down. Empty for a pair that is no balanced winding.
std::vector<int> allowed_coil_pitches(double slot_count, double pole_count);

// Empty when pitch is one of the allowed coil pitches; otherwise why not, in words that do not
// say where the pitch came from: "36 slots and 4 poles take a coil pitch of 7, 8 or 9 slots",
// or "a coil pitch can be chosen only for a balanced three-phase integral-slot winding" for a
// pair that is none (balanced_winding_problem says why).
std::string coil_pitch_problem(int pitch, double slot_count, double pole_count);

// Empty when pitch is one of the allowed coil pitches; otherwise the one-line reason in the
// words of the command line, e.g.
// "--pitch 10 is not a coil pitch for 36 slots and 4 poles: choose 7, 8 or 9".
std::string coil_pitch_refusal(int pitch, double slot_count, double pole_count);

// What a run started from the command line says once the pair is accepted, in one line: the
// refusal of --pitch where the pair does not allow it (the coils then span a whole pole
// pitch), otherwise why the pair is no balanced winding; empty when there is nothing to say.
std::string pair_note(double slot_count, double pole_count, std::optional<int> chosen_pitch);

}  // namespace lapscheme

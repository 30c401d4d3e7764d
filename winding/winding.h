// A balanced two-layer winding as data, laid out by the star of slots: every conductor's phase
// and direction, every coil, the coil groups and each phase's path. Pure and exact: built from
// whole numbers of slots and poles and the coil span, never from what was drawn.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "winding/phase.h"

namespace lapscheme::winding {

struct Conductor {
    int slot = 0;  // from 1
    Layer layer = Layer::top;
    Phase phase = Phase::u;
    int direction = 1;  // +1: current into the page (a cross), -1: out of it (a dot)
    friend bool operator==(const Conductor&, const Conductor&) = default;
};

// A coil leaves from the top layer of its slot and returns in the bottom layer y slots on.
struct Coil {
    int top_slot = 0;
    int bottom_slot = 0;
    Phase phase = Phase::u;
    int direction = 1;  // of its top-layer side
};

// Consecutive coils whose top-layer sides share a sixth of the star of slots.
struct CoilGroup {
    Phase phase = Phase::u;
    int polarity = 1;                // the sixth's direction
    std::vector<std::size_t> coils;  // indices into Winding::coils, in slot order round the machine
    int first_slot() const;
    std::size_t coil_count() const { return coils.size(); }
};

// A phase's coil groups in series, from its start terminal: its first group of positive
// polarity, then its other groups in slot order round the machine; the groups of negative
// polarity are walked backwards, so every group adds to the phase's EMF.
struct PhasePath {
    Phase phase = Phase::u;
    std::vector<std::size_t> groups;  // indices into Winding::groups
};

struct Winding {
    int slot_count = 0;
    int pole_count = 0;
    int coil_span = 0;           // y, slots from a coil's top-layer side to its bottom-layer side
    std::vector<Conductor> top;  // slot s at index s - 1
    std::vector<Conductor> bottom;   // slot s at index s - 1
    std::vector<Coil> coils;         // the coil leaving slot s at index s - 1
    std::vector<CoilGroup> groups;   // in slot order of their first coil
    std::array<PhasePath, 3> paths;  // U, V, W

    const Conductor& conductor(int slot, Layer layer) const;
    const PhasePath& path(Phase phase) const { return paths[static_cast<std::size_t>(phase)]; }
};

// The machine's periodicity: how many times the winding repeats round the machine.
int periodicity(int slot_count, int pole_count);

// Whether whole Z and p' give a balanced three-phase two-layer winding: p' even and positive,
// at least one slot per pole per phase, and Z / (3 t) whole with t the periodicity.
bool balanced(int slot_count, int pole_count);

// The winding of a balanced pair with coils of span y (1 <= y < Z); none otherwise.
std::optional<Winding> wind(int slot_count, int pole_count, int coil_span);

}  // namespace lapscheme::winding

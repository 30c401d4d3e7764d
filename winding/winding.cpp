/*
 * Lays out a balanced two-layer winding from Z, p' and the span y. wind() checks the pair with
 * balanced() and gives each slot's top conductor and coil the phase and direction of its sixth. It
 * puts the reversed return side in the bottom layer y slots on. It then groups consecutive coils
 * by sixth and derives each phase's path from those groups; the groups must come first, since
 * paths index into them.
 */
#include "winding/winding.h"

#include <numeric>

#include "winding/slots.h"
#include "winding/star_of_slots.h"

namespace lapscheme::winding {

namespace {

std::vector<CoilGroup> group_coils(const Winding& winding) {
    std::vector<CoilGroup> groups;
    int last_sector = -1;
    for (const Coil& coil : winding.coils) {
        const int sector = sector_index(coil.top_slot, winding.slot_count, winding.pole_count);
        // A new group starts at each change of sixth, not of phase, and takes the phase and
        // polarity of its first coil. Coil indices equal top_slot - 1 because coils[s - 1] is the
        // coil leaving slot s.
        if (sector != last_sector) {
            groups.push_back({coil.phase, coil.direction, {}});
            last_sector = sector;
        }
        groups.back().coils.push_back(static_cast<std::size_t>(coil.top_slot - 1));
    }
    // A group cut by slot 1 is one group: its coils from the last slots come first.
    const int first_sector = sector_index(1, winding.slot_count, winding.pole_count);
    if (groups.size() > 1 && last_sector == first_sector) {
        CoilGroup& last = groups.back();
        last.coils.insert(last.coils.end(), groups.front().coils.begin(),
                          groups.front().coils.end());
        groups.front() = std::move(last);
        groups.pop_back();
    }
    return groups;
}

PhasePath path_of(Phase phase, const std::vector<CoilGroup>& groups) {
    PhasePath path{phase, {}};
    std::size_t start = groups.size();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The phase's first positive group is its start terminal; with no such group the path
        // stays empty.
        if (groups[g].phase == phase && groups[g].polarity > 0) {
            start = g;
            break;
        }
    }
    if (start == groups.size()) return path;
    // Walks once round all groups from start, wrapping past the last, so that the phase's groups
    // come in slot order.
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const std::size_t g = (start + k) % groups.size();
        if (groups[g].phase == phase) path.groups.push_back(g);
    }
    return path;
}

}  // namespace

int CoilGroup::first_slot() const {
    return coils.empty() ? 0 : static_cast<int>(coils.front()) + 1;
}

const Conductor& Winding::conductor(int slot, Layer layer) const {
    const auto& conductors = layer == Layer::top ? top : bottom;
    return conductors[static_cast<std::size_t>(slot - 1)];
}

int periodicity(int slot_count, int pole_count) { return std::gcd(slot_count, pole_count / 2); }

bool balanced(int slot_count, int pole_count) {
    if (slot_count <= 0 || pole_count <= 0 || pole_count % 2 != 0) return false;
    if (slot_count < 3 * pole_count) return false;
    // For example, Z = 24, p' = 4 gives t = gcd(24, 2) = 2, and 24 is a multiple of 6, so the pair
    // is balanced. Z = 10, p' = 2 fails because 10 is not a multiple of 3.
    return slot_count % (3 * periodicity(slot_count, pole_count)) == 0;
}

std::optional<Winding> wind(int slot_count, int pole_count, int coil_span) {
    if (!balanced(slot_count, pole_count) || coil_span < 1 || coil_span >= slot_count) {
        return std::nullopt;
    }
    Winding winding;
    winding.slot_count = slot_count;
    winding.pole_count = pole_count;
    winding.coil_span = coil_span;
    const auto slots = static_cast<std::size_t>(slot_count);
    winding.top.resize(slots);
    winding.bottom.resize(slots);
    winding.coils.resize(slots);
    for (int slot = 1; slot <= slot_count; ++slot) {
        const Sector sixth = top_layer_sector(slot, slot_count, pole_count);
        // Stepping by y maps the slots one-to-one round the machine, so each bottom entry is
        // written exactly once. For example, Z = 24, y = 5 returns slot 22's coil in slot 3.
        const int return_slot = static_cast<int>(slot_after(slot, coil_span, slot_count));
        winding.top[static_cast<std::size_t>(slot - 1)] = {slot, Layer::top, sixth.phase,
                                                           sixth.direction};
        winding.bottom[static_cast<std::size_t>(return_slot - 1)] = {return_slot, Layer::bottom,
                                                                     sixth.phase, -sixth.direction};
        winding.coils[static_cast<std::size_t>(slot - 1)] = {slot, return_slot, sixth.phase,
                                                             sixth.direction};
    }
    winding.groups = group_coils(winding);
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        winding.paths[static_cast<std::size_t>(phase)] = path_of(phase, winding.groups);
    }
    return winding;
}

}  // namespace lapscheme::winding

/*
 * Maps a slot to its sixth of the star of slots in whole-number arithmetic, and maps a sixth to
 * its phase and current direction.
 */
#include "winding/star_of_slots.h"

#include <array>

namespace lapscheme::winding {

int sector_index(int slot, int slot_count, int pole_count) {
    // In whole numbers: the spoke's turn, (s - 1) * p'/2 slot pitches modulo Z, in sixths.
    const long long pole_pairs = pole_count / 2;
    const long long turn = ((slot - 1) * pole_pairs) % slot_count;
    // The index is the floor of six times the turn's fraction of Z, from 0 to 5. For example, Z =
    // 24, p' = 4, slot 7 gives turn 12, index 3, U-.
    return static_cast<int>(6 * turn / slot_count);
}

Sector sector(int index) {
    static constexpr std::array<Sector, 6> sixths = {{{Phase::u, 1},
                                                      {Phase::w, -1},
                                                      {Phase::v, 1},
                                                      {Phase::u, -1},
                                                      {Phase::w, 1},
                                                      {Phase::v, -1}}};
    return sixths[static_cast<std::size_t>(index % 6)];
}

Sector top_layer_sector(int slot, int slot_count, int pole_count) {
    return sector(sector_index(slot, slot_count, pole_count));
}

}  // namespace lapscheme::winding

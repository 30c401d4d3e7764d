#include "winding/slots.h"

#include <cmath>

namespace lapscheme::winding {

double slot_after(double slot, double steps, double slot_count) {
    // The inner remainder keeps the sign of a step back; the outer one brings it round.
    return std::fmod(std::fmod(slot - 1 + steps, slot_count) + slot_count, slot_count) + 1;
}

}  // namespace lapscheme::winding

// Counting slots round the machine: slot Z is followed by slot 1 again. The one rule of where
// a coil that leaves a slot returns (its span y slots on), for the winding, the views built
// from the drawing and the questions.
#pragma once

namespace lapscheme::winding {

// The slot `steps` slots on from `slot` (back for negative steps), counted round a machine of
// slot_count slots numbered from 1. Whole numbers give whole numbers exactly; the slot tables
// of an odd pair number their slots with fractions, and those are counted the same way.
double slot_after(double slot, double steps, double slot_count);

}  // namespace lapscheme::winding

// "The scheme as a table" for a reader that cannot see the screen: one row a slot with the
// phase and current direction of its top and bottom layer, as the slot tables and conductor
// symbols drawn so far give them (the winding model's rule, not a second one). Phases are
// named by letter, so color is never the only cue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "views/winding_model.h"

namespace lapscheme::views {

// One layer of a slot: written in the tables, its phase as the record names it (none for a
// belt of no phase) and its sign once the symbols give it (0 before).
struct LayerCell {
    std::optional<Phase> phase;
    int sign = 0;
    friend bool operator==(const LayerCell&, const LayerCell&) = default;
};

struct SchemeTableRow {
    double slot = 0;
    std::optional<LayerCell> top;  // none before the tables hold the slot in that layer
    std::optional<LayerCell> bottom;
    friend bool operator==(const SchemeTableRow&, const SchemeTableRow&) = default;
};

// The rows of every slot written so far, by slot.
std::vector<SchemeTableRow> scheme_table(const WindingModel& model);

// A cell in words: "U, plus", "W, minus", "U" before its symbol, "no phase", or empty.
std::string cell_words(const std::optional<LayerCell>& cell);

// A cell in short, for a printed table: "+U" (current into the page), "\u2212W" (out of it,
// a minus sign), "V" before its symbol, "?" for no phase, or empty.
std::string cell_mark(const std::optional<LayerCell>& cell);

// "plus" for current into the page (a cross), "minus" out of it (a dot), empty for 0.
std::string sign_words(int sign);

// The pair and the coil pitch, e.g. "36 slots, 4 poles, coil pitch 9 slots (full pitch)";
// empty before the pair is entered.
std::string table_caption(const WindingModel& model);

}  // namespace lapscheme::views

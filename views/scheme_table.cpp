/*
 * Builds the table of the scheme and renders its cells as words and short marks, plus a caption
 * for the pair. scheme_table walks the model's conductors once. It keeps the rows sorted by slot
 * and inserts a row the first time a slot appears. It then writes the top or bottom cell according
 * to the conductor's layer.
 */
#include "views/scheme_table.h"

#include <algorithm>

namespace lapscheme::views {

std::vector<SchemeTableRow> scheme_table(const WindingModel& model) {
    std::vector<SchemeTableRow> rows;
    for (const Conductor& c : model.conductors) {
        // Binary search on rows kept sorted, so conductors at slots 3, 1, 2 give rows in the order
        // 1, 2, 3.
        auto row =
            std::lower_bound(rows.begin(), rows.end(), c.slot,
                             [](const SchemeTableRow& r, double slot) { return r.slot < slot; });
        // Inserts only when the slot is absent. The returned iterator points at the row to fill.
        if (row == rows.end() || row->slot != c.slot) row = rows.insert(row, {c.slot, {}, {}});
        // The model keeps one conductor a slot and layer: the first entry written there.
        (c.layer == Layer::top ? row->top : row->bottom) = LayerCell{c.phase, c.sign};
    }
    return rows;
}

std::string sign_words(int sign) {
    if (sign > 0) return "plus";
    if (sign < 0) return "minus";
    return "";
}

std::string cell_words(const std::optional<LayerCell>& cell) {
    if (!cell) return "";
    // A cell without a phase shows no sign, even when one is set.
    if (!cell->phase) return "no phase";
    std::string words(1, letter_of(*cell->phase));
    if (cell->sign != 0) words += ", " + sign_words(cell->sign);
    return words;
}

std::string cell_mark(const std::optional<LayerCell>& cell) {
    if (!cell) return "";
    if (!cell->phase) return "?";
    const std::string letter(1, letter_of(*cell->phase));
    if (cell->sign > 0) return "+" + letter;
    if (cell->sign < 0) return "\u2212" + letter;
    return letter;
}

std::string table_caption(const WindingModel& model) {
    if (!model.entered) return "";
    std::string caption = plain_number(model.slot_count) + " slots, " +
                          plain_number(model.pole_count) + " poles, coil pitch " +
                          plain_number(model.coil_span) + " slots";
    if (model.short_pitch) {
        caption += " (short pitch; pole pitch " + plain_number(model.pole_pitch) + " slots)";
    } else {
        caption += " (full pitch)";
    }
    return caption;
}

}  // namespace lapscheme::views

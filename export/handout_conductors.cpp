/*
 * Turns the record's printed slot numbers and the winding model into the handout's two readings of
 * phase that survive a grey print: belt letters beside the scheme, and a banded table of every
 * slot's marks. number_rows gathers the rows from the record. belt_names joins them with the
 * model's conductor phases layer by layer, and merges the layers where they agree. draw_belt_names
 * places the letters at the scheme's scale. draw_conductor_table indexes rows up to the layout's
 * slots_shown, so that count must not exceed rows.size().
 */
#include "export/handout_conductors.h"

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

#include "export/handout_legend.h"
#include "export/views_drawing.h"
#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

// One layer's belts in the first pole column, top down.
std::vector<BeltName> belts_of_layer(const std::vector<NumberRow>& rows,
                                     const std::map<std::pair<Layer, double>, Phase>& phases,
                                     Layer layer) {
    // Pairs of (row, phase) for this layer's numbers in pole column 1. A number whose (layer,
    // slot) has no phase in the map is dropped.
    std::vector<std::pair<int, Phase>> column;
    for (const NumberRow& number : rows) {
        if (number.pole_column != 1 || number.layer != layer) continue;
        const auto phase = phases.find({layer, number.slot});
        if (phase != phases.end()) column.emplace_back(number.row, phase->second);
    }
    std::sort(column.begin(), column.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BeltName> names;
    // A belt is a run of neighbours in sorted order with the same phase, whatever gaps lie between
    // their rows. For example, rows 3, 4, 5 of U and then 6, 7 of V give two belts.
    for (std::size_t first = 0; first < column.size();) {
        std::size_t last = first;
        while (last + 1 < column.size() && column[last + 1].second == column[first].second) {
            ++last;
        }
        // Rows 3 to 5 give a middle of 4.0, so middle_y is 3.5 cell heights.
        const double middle_row = (column[first].first + column[last].first) / 2.0;
        names.push_back({(middle_row - 0.5) * cell_height, column[first].second,
                         layer == Layer::top ? BeltLayers::top : BeltLayers::bottom});
        first = last + 1;
    }
    return names;
}

// Centred on x: the table's entries stand in the middle of their columns.
void centred_at(cairo_t* cr, double x, double y, const std::string& text) {
    // The x_advance, not the ink width, sets the centre, so the pen's full advance is halved.
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    show_text_at(cr, x - extents.x_advance / 2, y, text);
}

}  // namespace

// Only SlotNumberWritten entries that carry a cell give a row; every other entry is skipped.
std::vector<NumberRow> number_rows(std::span<const RecordEntry> record) {
    std::vector<NumberRow> rows;
    for (const RecordEntry& entry : record) {
        const auto* number = std::get_if<SlotNumberWritten>(&entry);
        if (number != nullptr && number->cell) {
            rows.push_back(
                {number->cell->row, number->place.layer, number->slot, number->place.pole_column});
        }
    }
    return rows;
}

std::vector<BeltName> belt_names(const std::vector<NumberRow>& rows,
                                 const views::WindingModel& model) {
    // Keyed by (layer, slot): a later conductor with the same key overwrites an earlier one, and a
    // conductor without a phase leaves no entry.
    std::map<std::pair<Layer, double>, Phase> phases;
    for (const views::Conductor& conductor : model.conductors) {
        if (conductor.phase) phases[{conductor.layer, conductor.slot}] = *conductor.phase;
    }
    std::vector<BeltName> top = belts_of_layer(rows, phases, Layer::top);
    std::vector<BeltName> bottom = belts_of_layer(rows, phases, Layer::bottom);
    const auto same_place_and_phase = [](const BeltName& a, const BeltName& b) {
        return a.middle_y == b.middle_y && a.phase == b.phase;
    };
    // The four-iterator std::equal also needs equal lengths. When both layers give the same belts,
    // one name each is marked both. Two empty lists count as equal and return empty.
    if (std::equal(top.begin(), top.end(), bottom.begin(), bottom.end(), same_place_and_phase)) {
        for (BeltName& name : top) name.layers = BeltLayers::both;
        return top;
    }
    // The layers differ, so every top belt comes first, then every bottom belt, each keeping its
    // own layer.
    top.insert(top.end(), bottom.begin(), bottom.end());
    return top;
}

std::string belt_name_text(const BeltName& name) {
    std::string text(1, views::letter_of(name.phase));
    // Only a bottom-only belt is primed; a belt of both layers shows the plain letter.
    if (name.layers == BeltLayers::bottom) text += "\u2032";
    return text;
}

void draw_belt_names(cairo_t* cr, const HandoutLayout& layout, const std::vector<BeltName>& names,
                     const Inks& inks) {
    choose_prose_font(cr, handout_heading_pt, true);
    const PageBox& column = layout.belt_names;
    // The bottom layer's letters left, the top layer's right, as a row shows its primed
    // number left of the plain one; a letter for both layers stands in the middle.
    for (const BeltName& name : names) {
        set_ink_of(cr, inks, color_of_phase(name.phase));
        // Quarter, three quarters or half of the column's width, from its left edge.
        const double x = name.layers == BeltLayers::bottom ? column.left + column.width * 0.25
                         : name.layers == BeltLayers::top  ? column.left + column.width * 0.75
                                                           : column.left + column.width * 0.5;
        // middle_y is in screen pixels, so scheme_scale turns it into points below the scheme's
        // top.
        const double y = layout.scheme.top + name.middle_y * layout.scheme_scale;
        // The baseline drops 0.35 of the font size so that the letter's middle sits near middle_y.
        centred_at(cr, x, y + handout_heading_pt * 0.35, belt_name_text(name));
    }
}

std::string conductor_table_heading(std::size_t slots_shown, std::size_t slots) {
    std::string heading =
        "Every conductor: its phase, + for current into the page (\u2297), \u2212 out of it "
        "(\u2299)";
    // The heading admits the cut only when fewer slots fit than the model has.
    if (slots_shown < slots) {
        heading += "; slots 1 to " + std::to_string(slots_shown) + " of " + std::to_string(slots) +
                   ", the page has no room for more";
    }
    return heading;
}

int widest_table_entry(const std::vector<views::SchemeTableRow>& rows) {
    int widest = 2;  // a mark: a sign and a letter
    for (const views::SchemeTableRow& row : rows) {
        // Grows with the longest slot number: slot 108 makes it 3.
        widest = std::max(widest, static_cast<int>(views::plain_number(row.slot).size()));
    }
    return widest;
}

void draw_conductor_table(cairo_t* cr, const ConductorTableLayout& table,
                          const std::vector<views::SchemeTableRow>& rows, const Inks& inks) {
    // Zero bands, as with no slots, draws nothing at all, not even the heading.
    if (table.bands == 0) return;
    const PageBox& box = table.box;
    set_ink_of(cr, inks, handout_ink_color);
    choose_prose_font(cr, handout_text_pt, true);
    show_text_at(cr, box.left, box.top + handout_text_pt,
                 conductor_table_heading(static_cast<std::size_t>(table.slots_shown), rows.size()));
    const auto shown = static_cast<std::size_t>(table.slots_shown);
    for (int band = 0; band < table.bands; ++band) {
        // Band 2 starts two band heights and two gaps below the heading.
        const double band_top =
            box.top + table.heading_height + band * (table.band_height() + table.band_gap);
        // Each line's baseline a fifth of a line above its foot.
        const auto baseline = [&](int line) { return band_top + table.line_height * (line + 0.8); };
        choose_prose_font(cr, handout_text_pt, false);
        set_ink_of(cr, inks, handout_faint_color);
        show_text_at(cr, box.left, baseline(0), "slot");
        set_ink_of(cr, inks, handout_ink_color);
        show_text_at(cr, box.left, baseline(1), "top");
        show_text_at(cr, box.left, baseline(2), "bottom");
        // The numbers and marks are set in the monospaced font; the line names stay in the prose
        // font.
        cairo_select_font_face(cr, views_font_family, CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, handout_text_pt);
        // With 12 slots a band, band 1 covers indices 12 up to min(shown, 24).
        const std::size_t first = static_cast<std::size_t>(band * table.slots_per_band);
        const std::size_t end =
            std::min(shown, first + static_cast<std::size_t>(table.slots_per_band));
        for (std::size_t i = first; i < end; ++i) {
            const views::SchemeTableRow& row = rows[i];
            // The centre of column i − first, right of the line names.
            const double x = box.left + table.label_width +
                             table.column_width * (static_cast<double>(i - first) + 0.5);
            set_ink_of(cr, inks, handout_faint_color);
            centred_at(cr, x, baseline(0), views::plain_number(row.slot));
            for (const auto& [cell, line] : {std::pair{row.top, 1}, {row.bottom, 2}}) {
                const bool phased = cell && cell->phase;
                set_ink_of(cr, inks, phased ? color_of_phase(*cell->phase) : handout_ink_color);
                centred_at(cr, x, baseline(line), views::cell_mark(cell));
            }
        }
    }
}

}  // namespace lapscheme::render

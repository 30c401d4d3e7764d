// The phase and current of every conductor on the handout, in a form a grey print keeps
// (black and dark blue, U's and W's inks, print as nearly the same grey): the letter of each
// phase belt of both layers beside the scheme, and under it a table of every slot's top and
// bottom layer. Both read the winding model, never a color of the drawing.
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <vector>

#include "export/handout_layout.h"
#include "screen/surface/light_palette.h"
#include "views/scheme_table.h"
#include "views/winding_model.h"

namespace lapscheme::render {

// A slot number's text row (1 to 30) on the screen, in its table and pole column.
struct NumberRow {
    int row = 0;
    Layer layer = Layer::top;
    double slot = 0;
    double pole_column = 0;
};

// Every slot number of both layers in the record, on the row where it was printed (none
// where the tables ran off the grid and scrolled it away).
std::vector<NumberRow> number_rows(std::span<const RecordEntry> record);

enum class BeltLayers {
    both,  // the bottom layer's belt lies where the top layer's does, of the same phase
    top,   // with short coils the layers' belts differ: each is named on its own
    bottom,
};

// A phase's letter beside the rows of one belt in the first pole column.
struct BeltName {
    double middle_y = 0;  // screen pixels
    Phase phase = Phase::u;
    BeltLayers layers = BeltLayers::both;
    friend bool operator==(const BeltName&, const BeltName&) = default;
};

// Rows in the first pole column of one phase, one after the other, make a belt; a layer's
// belts named once for both layers where they are the same.
std::vector<BeltName> belt_names(const std::vector<NumberRow>& rows,
                                 const views::WindingModel& model);

// "U", or "U′" for a belt of the bottom layer alone, as its numbers are primed.
std::string belt_name_text(const BeltName& name);

// The letters in the layout's column left of the scheme, in their phases' inks.
void draw_belt_names(cairo_t* cr, const HandoutLayout& layout, const std::vector<BeltName>& names,
                     const Inks& inks);

// The table's heading, then its bands: the slots, the top layer's marks ("+U", "−W") and
// the bottom layer's, a column a slot.
std::string conductor_table_heading(std::size_t slots_shown, std::size_t slots);
void draw_conductor_table(cairo_t* cr, const ConductorTableLayout& table,
                          const std::vector<views::SchemeTableRow>& rows, const Inks& inks);

// The widest entry of the table, in characters: a slot number or a mark.
int widest_table_entry(const std::vector<views::SchemeTableRow>& rows);

}  // namespace lapscheme::render

// What the program draws, told as it draws it: each element of the scheme says what it is
// (a slot number in a table, a conductor symbol, a piece of a phase's path with the slots it
// joins) and each pause says which pause it is. The stages report to a SchemeObserver; the
// SchemeRecord keeps the whole sequence for the views, the GIF's frames and stepping.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "winding/phase.h"

namespace lapscheme {

// The stages that pace their elements, for counting paced steps.
enum class Stage { setup, slot_tables, conductor_pattern, phase_paths, closing, count };

// The pair the drawing is made for, once both entries were accepted.
struct ParametersEntered {
    double slot_count = 0;
    double pole_count = 0;
    double coil_pitch = 0;            // slots, Z / p'
    double slots_per_pole_phase = 0;  // m
    // Slots from a coil's top-layer side to its bottom-layer side, y: the chosen coil pitch
    // where one applies, otherwise the pole pitch (full pitch).
    double coil_span = 0;
};

// A place in a slot table: the layer, the pole column (from 1) and the row of the table,
// counting the empty rows between phase belts as the phase paths count them.
struct TablePlace {
    Layer layer = Layer::top;
    double pole_column = 0;
    double table_row = 0;
    friend bool operator==(const TablePlace&, const TablePlace&) = default;
};

// A text cell of the screen: row 1 to 30, column 1 to 80.
struct TextCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const TextCell&, const TextCell&) = default;
};

// A slot number written into the top (plain) or bottom (primed) table.
struct SlotNumberWritten {
    TablePlace place;
    double slot_row = 0;  // the row within the pole column, from 1
    double belt = 0;      // 1, 2 or 3 within the pole pitch
    // The phase of the coil side it holds, as its color shows it: its belt's, or with short
    // coils on the bottom layer its twin's; none for a belt of no phase.
    std::optional<Phase> phase;
    double slot = 0;  // the number written
    // Where its first digit stands, as the screen printed it; none where the line feed after
    // it scrolled the text up.
    std::optional<TextCell> cell;
};

// A conductor symbol: the current of that belt in that pole column. With coils shorter than
// a pole pitch the bottom layer has symbols of its own: one for each run of primed entries of
// one phase and direction within a pole column, beside the run's first entry.
enum class Current { into_page, out_of_page };  // a cross, a dot
struct ConductorDrawn {
    double pole_column = 0;
    double belt = 0;             // on the bottom layer: the belt of the table where the run begins
    std::optional<Phase> phase;  // as its color shows it; none for a belt of no phase
    Current current = Current::into_page;
    Layer layer = Layer::top;
    // Bottom layer only: the run's first slot row within the pole column (from 1) and how
    // many slot rows it covers.
    double first_slot_row = 0;
    double slot_rows = 0;
};

enum class PathPart {
    terminal_label,     // U1 ... W2 beside one slot entry
    coil,               // a coil of U's first group, drawn from inside
    series_connection,  // the diagonal that joins two coils of that group
    coil_tip,           // the arrow tip at the end of that group's last coil
    marker,             // the circle around a slot entry that the walk reaches
    coil_group_arrow,   // a whole coil group, from its first slot to its last
    end_connection,     // the connection between two consecutive coil groups
};

// One end of a path part: where it stands in the tables and, once recorded, the slot number
// that the table holds there (none where the tables hold nothing).
struct PathEnd {
    TablePlace place;
    std::optional<double> slot;
};

// A piece of a phase's path. A wrapped piece is W's copy one revolution further left: it
// stands for the same slots as the piece it copies.
struct PathPartDrawn {
    Phase phase = Phase::u;
    PathPart part = PathPart::marker;
    PathEnd from;
    PathEnd to;
    bool wrapped = false;
    std::string label;  // for a terminal label
};

// The program makes a pause between elements: the number-th of the run, counted from 1.
// The screen as it stands now is what this pause shows.
struct PauseMade {
    std::uint64_t number = 0;
    Stage stage = Stage::setup;
    double seconds = 0;
};

// The last element of the scheme is drawn; no pause follows.
struct DrawingComplete {};

// The pair just entered cannot be drawn: row 4 says why and asks for both numbers again, and
// the entry starts over at " Z=".
struct PairRefused {
    double slot_count = 0;
    double pole_count = 0;
    std::string_view reason;  // as row 4 says it, of the program's own: "No winding: ..."
};

using RecordEntry = std::variant<ParametersEntered, SlotNumberWritten, ConductorDrawn,
                                 PathPartDrawn, PauseMade, DrawingComplete, PairRefused>;

// Told of every element as it is drawn. Does nothing unless a tool or test listens.
class SchemeObserver {
  public:
    virtual ~SchemeObserver() = default;
    virtual void drawn(const RecordEntry& /*entry*/) {}
};

// The same place turns revolutions of the machine (pole_count pole columns each) to the right,
// or to the left for negative turns: it stands for the same slot. W's walk runs past the
// tables, and its copy is drawn one revolution further left.
TablePlace revolutions_on(TablePlace place, double pole_count, int turns);

// What the two slot tables hold, as written so far: the one reader of the tables for the
// record, the winding model, the words and the questions. The stages write pole columns and
// slot rows that count from 1 in whole numbers; anywhere else the tables hold nothing.
class TableEntries {
  public:
    // Keeps the first entry written at each place.
    void add(const SlotNumberWritten& written);
    // The entry at a place, if one was written there.
    const SlotNumberWritten* at(const TablePlace& place) const;
    // The entry at place, or else at the same place one revolution left or right.
    const SlotNumberWritten* round_the_machine(const TablePlace& place, double pole_count) const;
    // The entry in a slot row of a pole column.
    const SlotNumberWritten* in_row(Layer layer, double pole_column, double slot_row) const;
    // The entries of one belt of a pole column, top down: the belt's first and last slot row
    // as the rows were numbered, also for slots per pole per phase that are no whole number.
    std::span<const SlotNumberWritten> belt(Layer layer, double pole_column, double belt) const;

  private:
    const std::vector<SlotNumberWritten>* column(Layer layer, double pole_column) const;
    // By layer and pole column, each column's entries by slot row.
    std::array<std::vector<std::vector<SlotNumberWritten>>, 2> columns_;
};

// Keeps the whole sequence; each path end is given the slot number that the table holds at
// its place, from the numbers written so far.
class SchemeRecord : public SchemeObserver {
  public:
    void drawn(const RecordEntry& entry) override;

    const std::vector<RecordEntry>& entries() const { return entries_; }
    // The number the table holds at place, if one was written there (the first one).
    std::optional<double> slot_at(const TablePlace& place) const;
    const TableEntries& tables() const { return tables_; }

  private:
    std::vector<RecordEntry> entries_;
    TableEntries tables_;
};

}  // namespace lapscheme

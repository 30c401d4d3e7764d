#include "scheme/scheme_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scheme/phase_colors.h"
#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"
#include "winding/winding.h"

namespace lapscheme::testing {
namespace {

// A run of the whole program with its record.
struct RecordedRun : SchemeRun {
    SchemeRecord record;
    RecordedRun() { built->observers.add(record); }

    template <typename Entry>
    std::vector<Entry> all() const {
        std::vector<Entry> found;
        for (const RecordEntry& entry : record.entries()) {
            if (const auto* e = std::get_if<Entry>(&entry)) found.push_back(*e);
        }
        return found;
    }
};

std::string slot_name(const PathEnd& end) {
    if (!end.slot) return "?";
    return std::to_string(static_cast<int>(*end.slot)) +
           (end.place.layer == Layer::bottom ? "'" : "");
}

std::string part_name(PathPart part) {
    switch (part) {
        case PathPart::terminal_label:
            return "label";
        case PathPart::coil:
            return "coil";
        case PathPart::series_connection:
            return "series";
        case PathPart::coil_tip:
            return "tip";
        case PathPart::marker:
            return "marker";
        case PathPart::coil_group_arrow:
            return "arrow";
        case PathPart::end_connection:
            return "connection";
    }
    return "?";
}

// "arrow 1>12'": the part and the slots it joins, a prime for the bottom layer.
std::vector<std::string> parts_of(const RecordedRun& run, Phase phase, bool wrapped) {
    std::vector<std::string> names;
    for (const PathPartDrawn& part : run.all<PathPartDrawn>()) {
        if (part.phase != phase || part.wrapped != wrapped) continue;
        names.push_back(part_name(part.part) + (part.label.empty() ? "" : " " + part.label) + " " +
                        slot_name(part.from) + ">" + slot_name(part.to));
    }
    return names;
}

TEST(SchemeRecord, PausesOf36SlotsAreNumberedFrom1InTheOrderOfThePacedSteps) {
    RecordedRun run;
    run.run("36", "4");
    const std::vector<PauseMade> pauses = run.all<PauseMade>();
    ASSERT_EQ(pauses.size(), run.scheme.total_paced_steps);
    std::uint64_t by_stage[static_cast<int>(Stage::count)] = {};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        EXPECT_EQ(pauses[i].number, i + 1);
        EXPECT_EQ(pauses[i].seconds, 1.0);
        ++by_stage[static_cast<int>(pauses[i].stage)];
    }
    EXPECT_EQ(by_stage[static_cast<int>(Stage::slot_tables)], 90u);
    EXPECT_EQ(by_stage[static_cast<int>(Stage::conductor_pattern)], 15u);
    EXPECT_EQ(by_stage[static_cast<int>(Stage::phase_paths)], 29u);
    EXPECT_TRUE(std::holds_alternative<ParametersEntered>(run.record.entries().front()));
    EXPECT_TRUE(std::holds_alternative<DrawingComplete>(run.record.entries().back()));
}

// Each pair the program refuses is told with the numbers entered and row 4's reason, before
// the pair it accepts.
TEST(SchemeRecord, RefusedPairsAreToldWithRowFoursWordsBeforeTheAcceptedPair) {
    RecordedRun run;
    run.host.add_typed("36\r0\r30000\r10\r36\r4\r");
    run.host.run(run.screen, [&] { run.scheme.run_program(); });
    const std::vector<PairRefused> refused = run.all<PairRefused>();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].slot_count, 36);
    EXPECT_EQ(refused[0].pole_count, 0);
    EXPECT_EQ(refused[0].reason, "No winding: Z / p' must be a finite number (p' not 0).");
    EXPECT_EQ(refused[1].slot_count, 30000);
    EXPECT_EQ(refused[1].pole_count, 10);
    EXPECT_EQ(refused[1].reason, "Too many to draw: p' and Z / p' must not exceed 1000.");
    EXPECT_TRUE(std::holds_alternative<PairRefused>(run.record.entries()[1]));
    EXPECT_TRUE(std::holds_alternative<ParametersEntered>(run.record.entries()[2]));
}

TEST(SchemeRecord, PauseCarriesThePaceThatTheSpeedKeysSet) {
    RecordedRun run;
    run.host.add_typed("36\r4\r-");
    run.host.run(run.screen, [&] { run.scheme.run_program(); });
    const std::vector<PauseMade> pauses = run.all<PauseMade>();
    ASSERT_EQ(pauses.size(), 134u);
    EXPECT_EQ(pauses[0].seconds, 2.0) << "the first pause takes the queued '-'";
    EXPECT_EQ(pauses[104].seconds, 2.0);
    EXPECT_EQ(pauses[105].seconds, 1.0) << "the paths start again at one second";
}

// The screen as it stands when pause K begins is the screen of a run stopped at its K-th
// paced step, for pauses before, between and after elements of every stage.
class PauseScreen : public SchemeObserver {
  public:
    PauseScreen(const ScreenServices& screen, std::uint64_t wanted)
        : screen_(screen), wanted_(wanted) {}
    void drawn(const RecordEntry& entry) override {
        const auto* pause = std::get_if<PauseMade>(&entry);
        if (pause != nullptr && pause->number == wanted_) surface = screen_.surface().copy();
    }
    Pixels surface{};

  private:
    const ScreenServices& screen_;
    std::uint64_t wanted_;
};

TEST(SchemeRecord, EachPauseOf36SlotsShowsTheScreenOfARunStoppedAtThatPacedStep) {
    for (const std::uint64_t pause : {2u, 3u, 46u, 90u, 91u, 105u, 106u, 107u, 120u, 134u}) {
        SchemeRun whole;
        PauseScreen seen(whole.screen, pause);
        whole.built->observers.add(seen);
        whole.run("36", "4");
        SchemeRun stopped;
        ASSERT_TRUE(stopped.run_paced("36", "4", pause - 1));
        EXPECT_TRUE(seen.surface == stopped.screen.surface().copy()) << "pause " << pause;
    }
}

TEST(SchemeRecord, SlotTablesOf36SlotsGiveEverySlotItsBeltAndPhaseInBothLayers) {
    RecordedRun run;
    run.run("36", "4");
    const std::vector<SlotNumberWritten> written = run.all<SlotNumberWritten>();
    ASSERT_EQ(written.size(), 2u * 5u * 9u);
    const Phase belt_phases[] = {Phase::u, Phase::w, Phase::v};
    std::size_t i = 0;
    for (const Layer layer : {Layer::top, Layer::bottom}) {
        for (int column = 1; column <= 5; ++column) {
            for (int row = 1; row <= 9; ++row, ++i) {
                const SlotNumberWritten& w = written[i];
                const int belt = (row - 1) / 3 + 1;
                EXPECT_EQ(w.place.layer, layer);
                EXPECT_EQ(w.place.pole_column, column);
                EXPECT_EQ(w.place.table_row, row + belt - 1) << "an empty row before each belt";
                EXPECT_EQ(w.belt, belt);
                EXPECT_EQ(w.phase, belt_phases[belt - 1]);
                EXPECT_EQ(w.slot, ((column - 1) * 9 + row - 1) % 36 + 1);
            }
        }
    }
}

TEST(SchemeRecord, ConductorSymbolsOf36SlotsAlternateInDrawingOrder) {
    RecordedRun run;
    run.run("36", "4");
    const std::vector<ConductorDrawn> symbols = run.all<ConductorDrawn>();
    ASSERT_EQ(symbols.size(), 15u);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(symbols[i].pole_column, static_cast<double>(i / 3 + 1));
        EXPECT_EQ(symbols[i].belt, static_cast<double>(i % 3 + 1));
        EXPECT_EQ(symbols[i].current, i % 2 == 0 ? Current::into_page : Current::out_of_page);
    }
    EXPECT_EQ(symbols[1].phase, Phase::w) << "belt 2 is W's";
}

// The slots the tables of 36 slots and 4 poles hold: a place counts the empty row before
// each belt, a slot row does not, and W's copies stand one revolution (4 pole columns) off.
TEST(TableEntries, FindTheSlotAtAPlaceInARowAndRoundTheMachine) {
    RecordedRun run;
    run.run("36", "4");
    const TableEntries& tables = run.record.tables();
    const auto slot_of = [](const SlotNumberWritten* w) { return w ? w->slot : 0.0; };
    const struct {
        TablePlace place;
        double at;     // 0: nothing there
        double round;  // at the place or one revolution left or right
    } places[] = {
        {{Layer::top, 1, 1}, 1, 1},
        {{Layer::top, 1, 4}, 0, 0},  // the empty row between belts 1 and 2
        {{Layer::bottom, 2, 5}, 13, 13},
        {{Layer::top, 5, 11}, 9, 9},  // the last pole column starts again from slot 1
        {{Layer::top, 6, 1}, 0, 10},
        {{Layer::bottom, -3, 3}, 0, 3},
        {{Layer::top, 1.5, 1}, 0, 0},
        {{Layer::top, 10, 1}, 0, 0},
    };
    for (const auto& p : places) {
        const std::string name =
            std::to_string(p.place.pole_column) + "," + std::to_string(p.place.table_row);
        EXPECT_EQ(slot_of(tables.at(p.place)), p.at) << name;
        EXPECT_EQ(slot_of(tables.round_the_machine(p.place, 4)), p.round) << name;
    }
    EXPECT_EQ(slot_of(tables.in_row(Layer::top, 1, 4)), 4);
    EXPECT_EQ(slot_of(tables.in_row(Layer::bottom, 5, 9)), 9);
    EXPECT_EQ(tables.in_row(Layer::top, 1, 10), nullptr);
}

// A belt's entries, top down, as the rows were numbered: three a belt for 36 slots, and for 30
// slots (q = 2.5) rows 1 to 3, 4 and 5, 6 and 7.
TEST(TableEntries, GiveTheEntriesOfABeltAlsoWhereQIsNoWholeNumber) {
    const struct {
        const char* slots;
        double pole_column;
        double belt;
        std::vector<double> slots_of_belt;
    } belts[] = {
        {"36", 2, 3, {16, 17, 18}}, {"36", 1, 1, {1, 2, 3}}, {"30", 1, 1, {1, 2, 3}},
        {"30", 1, 2, {4, 5}},       {"30", 2, 3, {13, 14}},  {"30", 1, 4, {}},
    };
    for (const auto& b : belts) {
        RecordedRun run;
        run.run(b.slots, "4");
        std::vector<double> found;
        for (const Layer layer : {Layer::top, Layer::bottom}) {
            found.clear();
            for (const SlotNumberWritten& w :
                 run.record.tables().belt(layer, b.pole_column, b.belt)) {
                found.push_back(w.slot);
            }
            EXPECT_EQ(found, b.slots_of_belt)
                << b.slots << " column " << b.pole_column << " belt " << b.belt;
        }
    }
}

// Reads the screen as each slot number is recorded: its digits must stand at the cell the
// record names, in the color of the phase it names.
class NumberOnScreen : public SchemeObserver {
  public:
    explicit NumberOnScreen(const ScreenServices& screen) : screen_(screen) {}
    void drawn(const RecordEntry& entry) override {
        const auto* w = std::get_if<SlotNumberWritten>(&entry);
        if (w == nullptr) return;
        ++numbers;
        const std::string name = std::to_string(static_cast<int>(w->slot)) +
                                 (w->place.layer == Layer::bottom ? "' " : " ");
        if (!w->cell || !w->phase) {
            faults += name + "without a cell or a phase; ";
            return;
        }
        const std::string digits = std::to_string(static_cast<int>(w->slot));
        const Surface& surface = screen_.surface();
        if (char_at(surface, w->cell->row, w->cell->column - 1) != ' ') {
            faults += name + "has no blank before it; ";
        }
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const int column = w->cell->column + static_cast<int>(i);
            if (!glyph_stands_in(surface, w->cell->row, column, digits[i],
                                 color_of_phase(*w->phase))) {
                faults += name + "not at (" + std::to_string(w->cell->row) + "," +
                          std::to_string(column) + ") in its phase's color; ";
            }
        }
    }
    int numbers = 0;
    std::string faults;

  private:
    const ScreenServices& screen_;
};

// "U", "V", "W", or "none", so that a mismatch reads as phases.
std::string phase_name(std::optional<Phase> phase) {
    if (!phase) return "none";
    return std::string(1, "UVW"[static_cast<int>(*phase)]);
}

struct RecordedPair {
    const char* slots;
    const char* poles;
    std::optional<int> pitch;
    int slot_numbers;  // both tables, the last pole column too
    bool whole_q;      // the star of slots gives the phases the tables show
};

// 36 slots and 4 poles at full pitch and at y = 7, and 30 slots (q = 2.5, whose tables number
// their belts by rows rather than by the star of slots).
const RecordedPair recorded_pairs[] = {
    {"36", "4", std::nullopt, 2 * 5 * 9, true},
    {"36", "4", 7, 2 * 5 * 9, true},
    {"30", "4", std::nullopt, 2 * 5 * 7, false},
};

std::string pair_name(const RecordedPair& pair) {
    return std::string(pair.slots) + "/" + pair.poles +
           (pair.pitch ? " y=" + std::to_string(*pair.pitch) : "");
}

TEST(SchemeRecord, EachSlotNumberNamesThePhaseAndTheCellTheScreenShowsItIn) {
    for (const RecordedPair& pair : recorded_pairs) {
        RecordedRun run;
        NumberOnScreen seen(run.screen);
        run.built->observers.add(seen);
        run.scheme.chosen_pitch = pair.pitch;
        run.run(pair.slots, pair.poles);
        EXPECT_EQ(seen.numbers, pair.slot_numbers) << pair_name(pair);
        EXPECT_EQ(seen.faults, "") << pair_name(pair);
    }
}

// Every slot number and every conductor symbol names the phase, and every symbol the
// direction, that the star of slots gives the conductors it stands for: a top-layer symbol
// its belt's entries (at full pitch in both tables), a bottom-layer symbol its run's.
TEST(SchemeRecord, SlotNumbersAndSymbolsNameThePhasesOfTheWindingOfTheStarOfSlots) {
    for (const RecordedPair& pair : recorded_pairs) {
        if (!pair.whole_q) continue;
        RecordedRun run;
        run.scheme.chosen_pitch = pair.pitch;
        run.run(pair.slots, pair.poles);
        const auto winding =
            winding::wind(std::stoi(pair.slots), std::stoi(pair.poles), pair.pitch.value_or(9));
        ASSERT_TRUE(winding) << pair_name(pair);
        const auto conductor = [&](const SlotNumberWritten& w) {
            return winding->conductor(static_cast<int>(w.slot), w.place.layer);
        };
        for (const SlotNumberWritten& w : run.all<SlotNumberWritten>()) {
            EXPECT_EQ(phase_name(w.phase), phase_name(conductor(w).phase))
                << pair_name(pair) << " slot " << w.slot;
        }
        const TableEntries& tables = run.record.tables();
        int sides = 0;
        for (const ConductorDrawn& symbol : run.all<ConductorDrawn>()) {
            std::vector<const SlotNumberWritten*> entries;
            if (symbol.layer == Layer::top) {
                for (const Layer layer : {Layer::top, Layer::bottom}) {
                    if (pair.pitch && layer == Layer::bottom) continue;
                    for (const SlotNumberWritten& w :
                         tables.belt(layer, symbol.pole_column, symbol.belt)) {
                        entries.push_back(&w);
                    }
                }
            } else {
                for (double row = 0; row < symbol.slot_rows; ++row) {
                    entries.push_back(tables.in_row(Layer::bottom, symbol.pole_column,
                                                    symbol.first_slot_row + row));
                }
            }
            ASSERT_FALSE(entries.empty()) << pair_name(pair);
            const int sign = symbol.current == Current::into_page ? 1 : -1;
            for (const SlotNumberWritten* w : entries) {
                ASSERT_NE(w, nullptr) << pair_name(pair);
                EXPECT_EQ(phase_name(symbol.phase), phase_name(conductor(*w).phase))
                    << pair_name(pair) << " symbol of pole column " << symbol.pole_column
                    << ", slot " << w->slot;
                EXPECT_EQ(sign, conductor(*w).direction)
                    << pair_name(pair) << " symbol of pole column " << symbol.pole_column
                    << ", slot " << w->slot;
                ++sides;
            }
        }
        // Every entry of both tables, the last pole column's again, is given its direction.
        EXPECT_EQ(sides, pair.slot_numbers) << pair_name(pair);
    }
}

TEST(SchemeRecord, PathOfUFor36SlotsJoinsTheSlotsOfItsCoilGroups) {
    RecordedRun run;
    run.run("36", "4");
    const std::vector<std::string> expected = {
        "label U1 1>1",
        // The first coil group from inside: three coils in series, and the tip.
        "coil 1>10'", "series 10'>2", "coil 2>11'", "series 11'>3", "coil 3>12'", "tip 12'>12'",
        // The walk: four coil groups, forwards and backwards, joined by end connections.
        "marker 1>1", "marker 12'>12'", "arrow 1>12'", "marker 21'>21'", "connection 12'>21'",
        "marker 10>10", "arrow 21'>10", "marker 19>19", "connection 10>19", "marker 30'>30'",
        "arrow 19>30'", "marker 3'>3'", "connection 30'>3'", "marker 28>28", "arrow 3'>28",
        "label U2 28>28"};
    EXPECT_EQ(parts_of(run, Phase::u, false), expected);
    EXPECT_TRUE(parts_of(run, Phase::u, true).empty());
}

TEST(SchemeRecord, PhasesOf36SlotsStartOneThirdOfAPolePairApart) {
    RecordedRun run;
    run.run("36", "4");
    EXPECT_EQ(parts_of(run, Phase::v, false).front(), "label V1 7>7");
    EXPECT_EQ(parts_of(run, Phase::v, false).at(2), "marker 18'>18'");
    EXPECT_EQ(parts_of(run, Phase::w, false).front(), "label W1 13>13");
}

TEST(SchemeRecord, CopiesOfWFor36SlotsJoinTheEntriesTheyAreDrawnOver) {
    RecordedRun run;
    run.run("36", "4");
    const std::vector<std::string> copies = parts_of(run, Phase::w, true);
    // W's last coil group shows only as a copy, over pole columns 1 and 2; copies further
    // left stand over no entry of the tables.
    const std::vector<std::string> expected_end = {"marker 6'>6'",      "marker 15'>15'",
                                                   "connection 6'>15'", "marker 4>4",
                                                   "arrow 15'>4",       "label W2 4>4"};
    ASSERT_GE(copies.size(), expected_end.size());
    EXPECT_EQ(std::vector<std::string>(copies.end() - 6, copies.end()), expected_end);
    EXPECT_EQ(copies.front(), "marker ?>?");
}

TEST(SchemeRecord, NoSlotsGiveTheParametersAndNoElements) {
    RecordedRun run;
    run.run("0", "4");
    ASSERT_EQ(run.all<ParametersEntered>().size(), 1u);
    EXPECT_EQ(run.all<ParametersEntered>()[0].slot_count, 0.0);
    EXPECT_TRUE(run.all<SlotNumberWritten>().empty());
}

}  // namespace
}  // namespace lapscheme::testing

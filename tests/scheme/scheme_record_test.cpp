#include "scheme/scheme_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "scheme/scheme_run.h"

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

TEST(SchemeRecord, SlotTablesOf36SlotsGiveEverySlotItsBeltAndColorInBothLayers) {
    RecordedRun run;
    run.run("36", "4");
    const std::vector<SlotNumberWritten> written = run.all<SlotNumberWritten>();
    ASSERT_EQ(written.size(), 2u * 5u * 9u);
    const int belt_colors[] = {15, 9, 12};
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
                EXPECT_EQ(w.color, belt_colors[belt - 1]);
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
    EXPECT_EQ(symbols[1].color, 9) << "belt 2 is W's color";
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

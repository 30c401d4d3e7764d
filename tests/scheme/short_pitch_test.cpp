// Coils shorter than a pole pitch, drawn headless: row 3 and the caption, the primed numbers
// in the phase of the coil side they hold, the bottom layer's symbols, the paths that join
// each coil to its return side y slots on, and the whole picture of 36 slots and 4 poles at
// y = 7 against a committed one that was looked at. A chosen full pitch, or a pitch the pair
// does not allow, draws exactly the full-pitch picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scheme/scheme_run.h"
#include "testing/cell_reader.h"
#include "testing/png_reader.h"
#include "testing/screen_png.h"
#include "winding/slots.h"

namespace lapscheme::testing {
namespace {

std::filesystem::path source_path(const char* relative) {
    return std::filesystem::path(LAPSCHEME_SOURCE_DIR) / relative;
}

// How many pixels differ from the committed picture; a mismatch (or a missing picture)
// leaves the picture the run drew in the diff directory, to look at and commit.
int pixels_differing_from(const Pixels& actual, const char* picture, const std::string& name) {
    std::string error;
    const std::optional<PngPicture> expected = read_png(source_path(picture), &error);
    int differing = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (!expected || expected->rgb.size() != actual.size() ||
            expected->rgb[i] != palette_rgb[actual[i] & 15]) {
            ++differing;
        }
    }
    if (differing != 0) {
        std::filesystem::create_directories(LAPSCHEME_GOLDEN_DIFF_DIR);
        const std::string out =
            (std::filesystem::path(LAPSCHEME_GOLDEN_DIFF_DIR) / (name + "-actual.png")).string();
        testing::save_screen_png(actual, out, error);
    }
    return differing;
}

struct PitchedRun : SchemeRun {
    SchemeRecord record;
    explicit PitchedRun(std::optional<int> pitch) {
        scheme.chosen_pitch = pitch;
        scheme.observer = &record;
    }
    std::uint64_t steps(Stage stage) const {
        return scheme.paced_steps[static_cast<std::size_t>(stage)];
    }
};

// 36 slots, 4 poles: text rows of slot rows 1 to 9, and the belts' colors U, W, V.
constexpr int slot_text_rows[] = {7, 9, 11, 15, 17, 19, 23, 25, 27};
constexpr int belt_colors[] = {15, 9, 12};

TEST(ShortPitch, Slots36Poles4AtPitch7MatchesTheCommittedPicture) {
    PitchedRun run(7);
    run.run("36", "4");
    ASSERT_EQ(run.scheme.stage, Stage::closing);
    EXPECT_EQ(pixels_differing_from(run.screen.surface().copy(), "tests/golden/scheme-36-4-y7.png",
                                    "ShortPitch36Slots4PolesPitch7"),
              0)
        << "the picture drawn is in " << LAPSCHEME_GOLDEN_DIFF_DIR;
}

TEST(ShortPitch, FullPitchChosenOrRefusedDrawsTheFullPitchPictureInAsManySteps) {
    PitchedRun unchosen(std::nullopt);
    unchosen.run("36", "4");
    struct Case {
        const char* slots;
        const char* poles;
        int pitch;
        const char* picture;
        bool refused;
    };
    for (const Case c : {Case{"36", "4", 9, "docs/scheme-36-4.png", false},
                         Case{"36", "4", 10, "docs/scheme-36-4.png", true},
                         Case{"36", "4", 6, "docs/scheme-36-4.png", true},
                         Case{"12", "4", 2, "tests/golden/scheme-12-4.png", true},
                         Case{"30", "4", 7, "tests/golden/scheme-30-4.png", true},
                         Case{"27", "3", 8, "tests/golden/scheme-27-3.png", true}}) {
        PitchedRun run(c.pitch);
        run.run(c.slots, c.poles);
        const std::string name =
            std::string(c.slots) + "/" + c.poles + " y=" + std::to_string(c.pitch);
        EXPECT_EQ(pixels_differing_from(run.screen.surface().copy(), c.picture,
                                        "FullPitch" + std::string(c.slots) + "-" + c.poles),
                  0)
            << name;
        EXPECT_EQ(run.host.caption(), "SCHEMES: LAP, TWO LAYER, FULL PITCH WINDING") << name;
        EXPECT_EQ(run.scheme.pitch_refusal.empty(), !c.refused) << name;
        if (std::string(c.slots) == "36") {
            EXPECT_EQ(run.scheme.total_paced_steps, unchosen.scheme.total_paced_steps) << name;
            EXPECT_EQ(run.steps(Stage::conductor_pattern), 15u) << name;
        }
    }
}

TEST(ShortPitch, RowThreeShowsTheCoilPitchAndThePolePitchAndTheCaptionSaysShortPitch) {
    PitchedRun run(7);
    run.run("36", "4");
    EXPECT_EQ(text_at(run.screen.surface(), 3, 37, 9, 11), " y1=   7 ");
    EXPECT_EQ(text_at(run.screen.surface(), 3, 52, 6, 11), " z= 9 ");
    EXPECT_EQ(text_at(run.screen.surface(), 3, 67, 8, 11), " m =  3 ");
    EXPECT_EQ(run.host.caption(), "SCHEMES: LAP, TWO LAYER, SHORT PITCH WINDING");
}

// The bottom layer of slot s has the phase of the top layer of slot s + (tau - y): the
// primed numbers' colors on the screen, slot by slot, with the plain ones as they were.
TEST(ShortPitch, PrimedNumbersOf36SlotsAtPitch7HaveThePhaseOfTheTopLayerTwoSlotsOn) {
    PitchedRun run(7);
    ASSERT_TRUE(run.run_paced("36", "4", 90)) << "both tables, nothing after them";
    for (int pole_col = 1; pole_col <= 4; ++pole_col) {
        for (int slot_row = 1; slot_row <= 9; ++slot_row) {
            const int slot = 9 * (pole_col - 1) + slot_row;
            const int twin = static_cast<int>(winding::slot_after(slot, 2, 36));
            const int digits = slot < 10 ? 1 : 2;
            const int row = slot_text_rows[slot_row - 1];
            const int primed_col = 8 + 15 * (pole_col - 1) + 1;
            const int plain_col = 12 + 15 * (pole_col - 1) + 1;
            EXPECT_EQ(text_color(run.screen.surface(), row, primed_col, digits),
                      belt_colors[((twin - 1) % 9) / 3])
                << "slot " << slot << "'";
            EXPECT_EQ(text_color(run.screen.surface(), row, plain_col, digits),
                      belt_colors[((slot - 1) % 9) / 3])
                << "slot " << slot;
        }
    }
}

TEST(ShortPitch, BottomLayerSymbolsStandBesideTheFirstEntryOfEachRunOfOnePhaseAndDirection) {
    PitchedRun run(7);
    run.run("36", "4");
    EXPECT_EQ(run.steps(Stage::slot_tables), 90u);
    // Four runs a pole column: 1' U+, 2'..4' W-, 5'..7' V+, 8' and 9' U- in column 1.
    EXPECT_EQ(run.steps(Stage::conductor_pattern), 15u + 4u * 5u);
    EXPECT_EQ(run.steps(Stage::phase_paths), 29u);
    std::vector<ConductorDrawn> bottom;
    for (const RecordEntry& entry : run.record.entries()) {
        const auto* symbol = std::get_if<ConductorDrawn>(&entry);
        if (symbol != nullptr && symbol->layer == Layer::bottom) bottom.push_back(*symbol);
    }
    ASSERT_EQ(bottom.size(), 20u);
    const struct {
        double first_slot_row, slot_rows;
        Phase phase;
        Current current;
    } column1[] = {{1, 1, Phase::u, Current::into_page},
                   {2, 3, Phase::w, Current::out_of_page},
                   {5, 3, Phase::v, Current::into_page},
                   {8, 2, Phase::u, Current::out_of_page}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bottom[i].pole_column, 1) << i;
        EXPECT_EQ(bottom[i].first_slot_row, column1[i].first_slot_row) << i;
        EXPECT_EQ(bottom[i].slot_rows, column1[i].slot_rows) << i;
        EXPECT_EQ(bottom[i].phase, column1[i].phase) << i;
        EXPECT_EQ(bottom[i].current, column1[i].current) << i;
        // Pole column 2 has every direction reversed.
        EXPECT_NE(bottom[i + 4].current, column1[i].current) << i;
    }

    // Before the paths: 1' at cell (7, 8) has a cross in U's color centred at (58, 105); 2' at
    // cell (9, 8) a dot in W's color at (58, 137).
    PitchedRun symbols(7);
    ASSERT_TRUE(symbols.run_paced("36", "4", 90 + 15 + 2));
    EXPECT_EQ(pixels_not_in_color(symbols.screen, circle_pixels(58, 105, 5), 15), "");
    EXPECT_EQ(pixels_not_in_color(symbols.screen, line_pixels(56, 103, 60, 107), 15), "");
    EXPECT_EQ(pixels_not_in_color(symbols.screen, line_pixels(56, 107, 60, 103), 15), "");
    EXPECT_EQ(pixels_not_in_color(symbols.screen, circle_pixels(58, 137, 5), 9), "");
    EXPECT_EQ(pixels_not_in_color(symbols.screen, circle_pixels(58, 137, 1), 9), "");
    EXPECT_EQ(symbols.pixel(56, 135), 0) << "a dot, no cross";
}

// Every coil joins its top side in slot s to its bottom side in slot s + y: the coils of U's
// first group, and every coil-group arrow of every phase (also W's copies), from the group's
// first top side to its last coil's return side, or back.
TEST(ShortPitch, PathsJoinEachCoilToItsReturnSideYSlotsOn) {
    PitchedRun run(7);
    run.run("36", "4");
    std::vector<std::pair<double, double>> coils;
    int arrows = 0;
    for (const RecordEntry& entry : run.record.entries()) {
        const auto* part = std::get_if<PathPartDrawn>(&entry);
        if (part == nullptr) continue;
        if (part->part == PathPart::coil) {
            ASSERT_TRUE(part->from.slot && part->to.slot);
            EXPECT_EQ(part->from.place.layer, Layer::top);
            EXPECT_EQ(part->to.place.layer, Layer::bottom);
            coils.emplace_back(*part->from.slot, *part->to.slot);
            if (coils.size() <= 2) {
                EXPECT_EQ(part->to.place.pole_column, 1) << "returns inside pole column 1";
            }
        }
        if (part->part == PathPart::coil_group_arrow) {
            const PathEnd& top = part->from.place.layer == Layer::top ? part->from : part->to;
            const PathEnd& bottom = part->from.place.layer == Layer::top ? part->to : part->from;
            ASSERT_EQ(top.place.layer, Layer::top);
            ASSERT_EQ(bottom.place.layer, Layer::bottom);
            // W's copies beyond the left edge of the tables stand for no entry.
            if (!top.slot || !bottom.slot) continue;
            EXPECT_EQ(*bottom.slot, winding::slot_after(*top.slot, 3 - 1 + 7, 36))
                << "arrow " << *top.slot << ">" << *bottom.slot << "'";
            ++arrows;
        }
        if (part->part == PathPart::end_connection) {
            EXPECT_EQ(part->from.place.layer, part->to.place.layer)
                << "top to top or bottom to bottom";
        }
    }
    EXPECT_EQ(coils, (std::vector<std::pair<double, double>>{{1, 8}, {2, 9}, {3, 10}}));
    EXPECT_GE(arrows, 12);
}

}  // namespace
}  // namespace lapscheme::testing

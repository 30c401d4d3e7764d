// The field of the drawn winding against the theory of a balanced three-phase winding: the
// slot currents cancel, the working wave keeps its height and travels one pole pair a period
// towards rising slot numbers, its harmonics are the winding factors' over the order and the
// orders divisible by 3 vanish; one phase alone makes a wave that only pulsates.
#include "views/field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "views/views_run.h"
#include "views/winding_factors.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

// One machine to test: slot and pole counts as the text keys ViewsRun takes.
struct FieldCase {
    const char* slots;
    const char* poles;
    int pitch;  // 0: full pitch
};

// For example {"12", "2", 5} gives "12/2 y=5" and {"36", "4", 0} gives "36/4".
std::string name_of(const FieldCase& c) {
    return std::string(c.slots) + "/" + c.poles + (c.pitch ? " y=" + std::to_string(c.pitch) : "");
}

// A pitch of 0 chooses the two-argument ViewsRun, so the run picks its own full pitch.
WindingModel model_of(const FieldCase& c) {
    return c.pitch ? ViewsRun(c.slots, c.poles, c.pitch).model()
                   : ViewsRun(c.slots, c.poles).model();
}

class BalancedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BalancedField, SlotCurrentsCancelAtEveryInstant) {
    const WindingModel model = model_of(GetParam());
    // The whole run must have finished, or the tables might not assign every slot.
    ASSERT_TRUE(model.complete);
    // The instants include angles off the 15-degree grid and beyond 180 degrees.
    for (const double wt : {0.0, 15.0, 45.0, 90.0, 137.5, 200.0, 345.0}) {
        const Field field = field_at(model, wt, FieldSides::as_assigned);
        ASSERT_EQ(field.slots.size(), static_cast<std::size_t>(model.slot_count));
        double sum = 0;
        double largest = 0;
        for (const SlotField& s : field.slots) {
            sum += s.ampere_conductors;
            largest = std::max(largest, std::abs(s.ampere_conductors));
        }
        EXPECT_NEAR(sum, 0, 1e-12) << name_of(GetParam()) << " at " << wt;
        // The check on the largest slot keeps an all-zero field from passing the sum test.
        EXPECT_GT(largest, 0.4) << name_of(GetParam()) << " at " << wt;
    }
}

TEST_P(BalancedField, WorkingWaveKeepsItsHeight) {
    const WindingModel model = model_of(GetParam());
    const int fundamental = mechanical_order_of(model, 1);
    const double at_0 =
        harmonic_amplitude(field_at(model, 0, FieldSides::as_assigned), fundamental);
    // A working wave of real height at ωt = 0 keeps the ratio below meaningful.
    ASSERT_GT(at_0, 0.1);
    for (const double wt : {15.0, 45.0, 90.0}) {
        const double at_wt =
            harmonic_amplitude(field_at(model, wt, FieldSides::as_assigned), fundamental);
        EXPECT_NEAR(at_wt / at_0, 1.0, 1e-9) << name_of(GetParam()) << " at " << wt;
    }
}

TEST_P(BalancedField, HarmonicsAreTheWindingFactorsOverTheOrder) {
    const WindingModel model = model_of(GetParam());
    const std::vector<FactorRow> factors = winding_factors(model);
    ASSERT_FALSE(factors.empty());
    // The first factor row is taken as the fundamental's, and its sign is dropped.
    const double k_w1 = std::abs(factors.front().winding);
    // spectrum[k] holds order k + 1, so order 1 sits at index 0 with relative height 1.
    const auto spectrum = field_spectrum(model, field_at(model, 0, FieldSides::as_assigned), 49);
    ASSERT_EQ(spectrum.size(), 49u);
    EXPECT_DOUBLE_EQ(spectrum[0].relative, 1.0);
    for (const int order : {5, 7}) {
        const auto row = std::find_if(factors.begin(), factors.end(),
                                      [&](const FactorRow& r) { return r.order == order; });
        ASSERT_NE(row, factors.end());
        // For example, with k_w5 = 0.0670 and k_w1 = 0.9330 the order-5 height is 0.0670 / (5 *
        // 0.9330) = 0.0144 of the fundamental.
        const double expected = std::abs(row->winding) / (order * k_w1);
        EXPECT_NEAR(spectrum[static_cast<std::size_t>(order) - 1].relative, expected, 1e-6)
            << name_of(GetParam()) << " order " << order;
    }
    // Orders 3, 6, …, 48: every multiple of 3 up to 49 must vanish.
    for (int order = 3; order <= 49; order += 3) {
        EXPECT_LT(spectrum[static_cast<std::size_t>(order) - 1].relative, 1e-9)
            << name_of(GetParam()) << " order " << order;
    }
}

TEST_P(BalancedField, WaveTravelsTowardsRisingSlotsOnePolePairAPeriod) {
    const WindingModel model = model_of(GetParam());
    const int fundamental = mechanical_order_of(model, 1);
    // One pole pair in mechanical degrees: with 4 poles, 720 / 4 = 180.
    const double pole_pair_deg = 720.0 / model.pole_count;
    // For 4 poles, 2 / 4 * 15 = 7.5 mechanical degrees for each 15 degrees of ωt.
    const double step_deg = 2.0 / model.pole_count * 15;  // mechanical, for 15 degrees of ωt
    // At ωt = 0 U carries the largest current: the wave stands on U's axis.
    const auto axis = phase_axis_deg(model, Phase::u, FieldSides::as_assigned);
    ASSERT_TRUE(axis.has_value());
    EXPECT_NEAR(*wave_peak_deg(field_at(model, 0, FieldSides::as_assigned), fundamental), *axis,
                1e-9)
        << name_of(GetParam());
    double travelled = 0;
    // The first step is measured from U's axis, where the peak was checked to stand at ωt = 0.
    double before = *axis;
    for (int frame = 1; frame <= 24; ++frame) {
        const auto peak =
            wave_peak_deg(field_at(model, 15.0 * frame, FieldSides::as_assigned), fundamental);
        ASSERT_TRUE(peak.has_value());
        // std::remainder reduces the shift into half a pole pair either side of zero, so a peak
        // jumping to its twin in the next pole pair, or past 360, counts as the short move;
        // positive means towards rising slot angles.
        const double moved = std::remainder(*peak - before, pole_pair_deg);
        EXPECT_NEAR(moved, step_deg, 1e-9) << name_of(GetParam()) << " frame " << frame;
        travelled += moved;
        before = *peak;
    }
    // 24 frames of 15 degrees make one period of ωt, so the summed steps must come to exactly one
    // pole pair.
    EXPECT_NEAR(travelled, pole_pair_deg, 1e-8) << name_of(GetParam());
}

TEST_P(BalancedField, OnePhaseDrawnMakesAWaveThatOnlyPulsates) {
    const FieldCase c = GetParam();
    // The run must stay alive here because entries refers into its record.
    ViewsRun run = c.pitch ? ViewsRun(c.slots, c.poles, c.pitch) : ViewsRun(c.slots, c.poles);
    const std::vector<RecordEntry>& entries = run.record.entries();
    const auto first_of_v = std::find_if(entries.begin(), entries.end(), [](const RecordEntry& e) {
        const auto* path = std::get_if<PathPartDrawn>(&e);
        return path != nullptr && path->phase == Phase::v;
    });
    ASSERT_NE(first_of_v, entries.end());
    // The record is cut before V's first path part, so only U's paths are in the model.
    const WindingModel model =
        build_winding_model(std::span(entries.data(), first_of_v - entries.begin()));
    ASSERT_TRUE(model.path_sides[index_of(Phase::v)].empty());
    const int fundamental = mechanical_order_of(model, 1);
    const double at_0 =
        harmonic_amplitude(field_at(model, 0, FieldSides::drawn_so_far), fundamental);
    ASSERT_GT(at_0, 0.1);
    for (const double wt : {15.0, 45.0, 60.0, 90.0, 135.0, 200.0}) {
        const Field field = field_at(model, wt, FieldSides::drawn_so_far);
        // With V and W undrawn only U's current cos ωt counts: at 60° the height halves and at 90°
        // it is zero, hence a tolerance scaled by at_0 rather than a relative one.
        EXPECT_NEAR(harmonic_amplitude(field, fundamental),
                    std::abs(std::cos(wt * std::numbers::pi / 180)) * at_0, 1e-9 * at_0)
            << name_of(c) << " at " << wt;
        for (const SlotField& s : field.slots) {
            // Neither V nor W is marked in any slot while only U's paths are drawn.
            EXPECT_FALSE(s.phases[index_of(Phase::v)] || s.phases[index_of(Phase::w)]);
        }
    }
}

// The wave drawn across the plot of the slots: one whole turn, from half a slot before slot 1,
// at the working wave's height, highest where it peaks, as often as it has pole pairs.
TEST_P(BalancedField, WaveAlongTheSlotsSpansOneTurnAndPeaksAtItsPeaks) {
    const WindingModel model = model_of(GetParam());
    const int fundamental = mechanical_order_of(model, 1);
    // 192 pieces give a step of 360 / 192 = 1.875 degrees.
    constexpr int pieces = 192;
    for (const double wt : {0.0, 15.0, 100.0}) {
        const Field field = field_at(model, wt, FieldSides::as_assigned);
        const std::vector<double> wave = wave_along_slots(field, fundamental, pieces);
        // The wave has one more sample than pieces, so the first and last samples meet at the same
        // point of the turn.
        ASSERT_EQ(wave.size(), static_cast<std::size_t>(pieces) + 1);
        EXPECT_NEAR(wave.front(), wave.back(), 1e-9) << name_of(GetParam()) << " at " << wt;
        const double height = harmonic_amplitude(field, fundamental);
        const double step_deg = 360.0 / pieces;
        const auto peaks = places_over_turn(*wave_peak_deg(field, fundamental), fundamental);
        // One peak for each pole pair, spread over the turn from the wave's first peak.
        ASSERT_EQ(peaks.size(), static_cast<std::size_t>(fundamental));
        for (std::size_t i = 0; i < wave.size(); ++i) {
            // No sample may rise above the fundamental's height, beyond rounding.
            EXPECT_LE(wave[i], height + 1e-12);
            // The sample's mechanical angle, measured from where the plot starts before slot 1.
            const double theta = step_deg * static_cast<double>(i) - 180 / model.slot_count;
            const bool at_a_peak = std::any_of(peaks.begin(), peaks.end(), [&](double peak) {
                // A sample counts as at a peak when it lies within half a step of one, with the
                // difference wrapped into one turn.
                return std::abs(std::remainder(theta - peak, 360.0)) <= step_deg / 2;
            });
            if (at_a_peak) {
                // Half a mechanical step off the peak is fundamental * step / 2 electrical
                // degrees, and pi / 360 converts that half step to radians: with a fundamental of
                // 2, cos(1.875°) ≈ 0.99946 of the height.
                EXPECT_GT(wave[i],
                          height * std::cos(fundamental * step_deg * std::numbers::pi / 360))
                    << name_of(GetParam()) << " at " << wt << ", θ = " << theta;
            }
        }
    }
}

// Three pole pairs, each once short-pitched and once at full pitch.
INSTANTIATE_TEST_SUITE_P(Pairs, BalancedField,
                         ::testing::Values(FieldCase{"12", "2", 5}, FieldCase{"12", "2", 0},
                                           FieldCase{"24", "4", 5}, FieldCase{"24", "4", 0},
                                           FieldCase{"36", "4", 7}, FieldCase{"36", "4", 0}));

TEST(Field, BeforeThePathsNoSideIsDrawnButTheTablesAssignThemAll) {
    ViewsRun run("36", "4");
    const std::vector<RecordEntry>& entries = run.record.entries();
    const auto first_path = std::find_if(entries.begin(), entries.end(), [](const RecordEntry& e) {
        return std::holds_alternative<PathPartDrawn>(e);
    });
    const WindingModel model =
        build_winding_model(std::span(entries.data(), first_path - entries.begin()));
    // Before any path part no side counts as drawn, yet the slot tables already assign every side.
    EXPECT_FALSE(field_at(model, 0, FieldSides::drawn_so_far).any_sides);
    EXPECT_TRUE(field_at(model, 0, FieldSides::as_assigned).any_sides);
}

TEST(Field, StaircaseOf12SlotsAtTheStartIsTheSumOfTheSlotsMinusItsMean) {
    const Field field = field_at(ViewsRun("12", "2").model(), 0, FieldSides::as_assigned);
    // U+ in slots 1, 2 (both layers: 2 each), W- in 3, 4 (-2 * -0.5 = 1 each), V+ in 5, 6
    // (-1 each), then the same reversed.
    const double a[] = {2, 2, 1, 1, -1, -1, -2, -2, -1, -1, 1, 1};
    double running = 0;
    double mean = 0;
    std::vector<double> staircase;
    // Running sums: 2, 4, 5, 6, 5, 4, 2, 0, -1, -2, -1, 0, whose mean is 24 / 12 = 2, so slot 1's
    // mmf is 0 and slot 4's is 4.
    for (const double value : a) staircase.push_back(running += value);
    for (const double value : staircase) mean += value / 12;
    for (std::size_t k = 0; k < 12; ++k) {
        // Slot k + 1's field sits at index k.
        EXPECT_NEAR(field.slots[k].ampere_conductors, a[k], 1e-12) << "slot " << k + 1;
        EXPECT_NEAR(field.slots[k].mmf, staircase[k] - mean, 1e-12) << "slot " << k + 1;
    }
}

TEST(Field, AnyFiniteAngleIsTakenModuloAFullTurn) {
    // Negative angles and whole turns wrap into [0, 360).
    EXPECT_EQ(wrapped_angle_deg(-15), 345);
    EXPECT_EQ(wrapped_angle_deg(720), 0);
    EXPECT_EQ(wrapped_angle_deg(375), 15);
    // At -90 degrees i_U = cos(-90°) is exactly 0 and i_V = cos(-210°) = -√3/2.
    const auto at_minus = phase_currents(-90);
    EXPECT_EQ(at_minus[0], 0.0);
    EXPECT_NEAR(at_minus[1], -std::sqrt(3.0) / 2, 1e-15);
    // 480 wraps to 120, where i_V peaks at exactly 1.
    EXPECT_EQ(phase_currents(360 + 120)[1], 1.0);
}

}  // namespace
}  // namespace lapscheme::views

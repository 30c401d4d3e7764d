/*
 * Tests factors and phase_sum on winding::wind layouts against closed-form values. It covers the
 * fundamental distribution, pitch and winding factors of whole and fractional pairs, and the three
 * phase sums as equal phasors 120° apart. It also checks agreement with the views' factors from
 * the drawing's record at every allowed coil pitch of whole-slot pairs. wind returns an optional,
 * dereferenced directly because every pair used here is balanced.
 */
#include "winding/factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "scheme/coil_pitch.h"
#include "views/views_run.h"
#include "views/winding_factors.h"

namespace lapscheme::winding {
namespace {

TEST(WindingFactors, FundamentalOfWholeAndFractionalSlotWindings) {
    struct Case {
        int slots, poles, span;
        double k_d1, k_p1, k_w1;
    };
    // k_d1 = sin 30 deg / (N sin(30 deg / N)), N the numerator of q; k_p1 = sin(90 deg y / tau).
    const auto k_d1 = [](int n) { return 0.5 / (n * std::sin(std::numbers::pi / 6 / n)); };
    // 36/4 at y = 7 with a pole pitch of 9: sin 70° = 0.9397, and 0.9598 · 0.9397 gives 0.9019.
    const auto k_p1 = [](double span, double tau) {
        return std::sin(std::numbers::pi / 2 * span / tau);
    };
    for (const Case& c : {Case{36, 4, 7, k_d1(3), k_p1(7, 9), 0.9019},
                          Case{30, 4, 7, k_d1(5), k_p1(7, 7.5), 0.9514},
                          Case{27, 6, 4, k_d1(3), k_p1(4, 4.5), 0.9452},
                          Case{42, 4, 9, k_d1(7), k_p1(9, 10.5), 0.9319}, Case{6, 2, 3, 1, 1, 1}}) {
        const Factors f = factors(*wind(c.slots, c.poles, c.span), 1);
        const std::string pair = std::to_string(c.slots) + "/" + std::to_string(c.poles);
        EXPECT_NEAR(f.distribution, c.k_d1, 1e-12) << pair;
        EXPECT_NEAR(f.pitch, c.k_p1, 1e-12) << pair;
        EXPECT_NEAR(f.winding, c.k_w1, 5e-5) << pair;
    }
}

TEST(WindingFactors, PhasesAreEqualAndTurnedByAThirdForEveryBalancedPair) {
    for (const auto& [slots, poles, span] :
         {std::tuple{36, 4, 7}, {30, 4, 7}, {27, 6, 4}, {42, 4, 9}, {48, 10, 4}, {54, 8, 6}}) {
        const Winding winding = *wind(slots, poles, span);
        const auto u = phase_sum(winding, Phase::u, 1);
        const auto v = phase_sum(winding, Phase::v, 1);
        const auto w = phase_sum(winding, Phase::w, 1);
        // Multiplying by this phasor turns a phase back by 120°.
        const auto third = std::polar(1.0, -2 * std::numbers::pi / 3);
        const std::string pair = std::to_string(slots) + "/" + std::to_string(poles);
        EXPECT_NEAR(std::abs(v - u * third), 0, 1e-9) << pair << ": V lags U by 120 degrees";
        EXPECT_NEAR(std::abs(w - v * third), 0, 1e-9) << pair << ": W lags V by 120 degrees";
        // Both layers together: each coil's two sides add up to k_w of the whole phase.
        const Factors f = factors(winding, 1);
        // Each phase sums 2 · slots / 3 conductors, e.g. 24 for 36/4. Dividing by that count gives
        // the phase's factor per conductor.
        EXPECT_NEAR(std::abs(u) / (2.0 * slots / 3), std::abs(f.winding), 1e-9) << pair;
    }
}

// For whole slots per pole per phase, every order the views list: the same factors as the
// views compute from the drawing's record.
TEST(WindingFactors, AgreeWithTheDrawingForWholeSlotPairs) {
    for (const auto& [slots, poles] : {std::pair{36, 4}, {24, 4}, {12, 2}, {54, 6}, {72, 8}}) {
        for (const int span : allowed_coil_pitches(slots, poles)) {
            // Full pitch is slots / poles, e.g. 9 for 36/4. That run is made without a chosen
            // pitch, the others with span.
            const bool full = span == slots / poles;
            const testing::ViewsRun run =
                full ? testing::ViewsRun(std::to_string(slots), std::to_string(poles))
                     : testing::ViewsRun(std::to_string(slots), std::to_string(poles), span);
            const Winding winding = *wind(slots, poles, span);
            // Every order the views list is recomputed from the laid winding.
            for (const views::FactorRow& row : views::winding_factors(run.model())) {
                const Factors f = factors(winding, row.order);
                const std::string at = std::to_string(slots) + "/" + std::to_string(poles) +
                                       " y=" + std::to_string(span) + " order " +
                                       std::to_string(row.order);
                EXPECT_NEAR(f.distribution, row.distribution, 1e-12) << at;
                EXPECT_NEAR(f.pitch, row.pitch, 1e-12) << at;
                EXPECT_NEAR(f.winding, row.winding, 1e-12) << at;
            }
        }
    }
}

}  // namespace
}  // namespace lapscheme::winding

/*
 * Checks the factors the views compute from a drawn winding: textbook winding factor magnitudes
 * per harmonic order, the alternating sign of the full-pitch pitch factor, and which orders are
 * listed. It also checks equal 120° phase lags for balanced pairs, a fractional pair, the CSV
 * layout and the empty case. Each case runs the program through ViewsRun, builds the model from
 * its record and reads winding_factors or a related function. The parametrised suite feeds every
 * TextbookCase through the one test body.
 */
#include "views/winding_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "views/views_run.h"
#include "views/winding_csv.h"

namespace lapscheme::views {
namespace {

using testing::ViewsRun;

struct TextbookCase {
    const char* slots;
    const char* poles;
    int order;
    double winding_factor;  // magnitude, four decimals as the textbooks print it
};

class TextbookFactors : public ::testing::TestWithParam<TextbookCase> {};

TEST_P(TextbookFactors, WindingFactorOfTheDrawnWindingMatchesTheTextbook) {
    const TextbookCase c = GetParam();
    const WindingModel model = ViewsRun(c.slots, c.poles).model();
    const std::vector<FactorRow> rows = winding_factors(model);
    // The order must be among the rows; which orders appear is decided by factor_orders.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const FactorRow& r) { return r.order == c.order; });
    ASSERT_NE(row, rows.end()) << "order " << c.order;
    // Magnitudes are compared because a full-pitch pitch factor alternates in sign. At 36/4 order
    // 7, for example, the distribution factor 0.1774 is multiplied by a pitch factor of -1.
    EXPECT_NEAR(std::abs(row->winding), c.winding_factor, 5e-5)
        << c.slots << "/" << c.poles << " order " << c.order;
    // The winding factor is the product of the other two, signs included.
    EXPECT_NEAR(row->winding, row->distribution * row->pitch, 1e-12);
}

// For example, 12/2 has q = 2 at 30°, giving sin 30° / (2 sin 15°) = 0.9659. At 36/4 order 3, sin
// 90° / (3 sin 30°) = 0.6667.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TextbookFactors,
    ::testing::Values(TextbookCase{"12", "2", 1, 0.9659}, TextbookCase{"12", "2", 5, 0.2588},
                      TextbookCase{"12", "2", 7, 0.2588}, TextbookCase{"24", "4", 1, 0.9659},
                      TextbookCase{"24", "4", 5, 0.2588}, TextbookCase{"24", "4", 7, 0.2588},
                      TextbookCase{"36", "4", 1, 0.9598}, TextbookCase{"36", "4", 3, 0.6667},
                      TextbookCase{"36", "4", 5, 0.2176}, TextbookCase{"36", "4", 7, 0.1774},
                      // The first slot harmonics keep the fundamental's distribution factor.
                      TextbookCase{"36", "4", 17, 0.9598}, TextbookCase{"36", "4", 19, 0.9598},
                      TextbookCase{"18", "2", 1, 0.9598}, TextbookCase{"54", "6", 1, 0.9598}));

TEST(WindingFactors, PitchFactorOfAFullPitchCoilAlternatesInSign) {
    // At full pitch the factor is sin(n · 90°): order 1 gives +1, order 3 gives -1, and order 19
    // gives sin 1710° = sin 270° = -1.
    EXPECT_EQ(pitch_factor(1), 1);
    EXPECT_EQ(pitch_factor(3), -1);
    EXPECT_EQ(pitch_factor(5), 1);
    EXPECT_EQ(pitch_factor(7), -1);
    EXPECT_EQ(pitch_factor(19), -1);
}

TEST(WindingFactors, OrdersAreTheOddOnesTo13AndTheFirstSlotHarmonicsNotListed) {
    // The slot harmonics are 2 * slots / poles ± 1. For 36/4 that is 18 ± 1, so 17 and 19 are
    // appended; for 12/2 it is 11 and 13, which are already listed.
    EXPECT_EQ(factor_orders(36, 4), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 17, 19}));
    EXPECT_EQ(factor_orders(12, 2), (std::vector<int>{1, 3, 5, 7, 9, 11, 13})) << "11, 13 listed";
    EXPECT_EQ(factor_orders(30, 4), (std::vector<int>{1, 3, 5, 7, 9, 11, 13})) << "14, 16 even";
    EXPECT_EQ(factor_orders(31, 4), (std::vector<int>{1, 3, 5, 7, 9, 11, 13})) << "not whole";
    EXPECT_EQ(factor_orders(54, 6), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 17, 19}));
}

TEST(WindingFactors, PhasesOfABalancedWindingLag120DegreesEachInTurn) {
    for (const auto& [slots, poles] : {std::pair{"36", "4"}, {"12", "2"}, {"54", "6"}}) {
        const auto lags = phase_lags_deg(ViewsRun(slots, poles).model());
        for (const auto& lag : lags) {
            ASSERT_TRUE(lag.has_value());
            // Each lag in turn must be 120°.
            EXPECT_NEAR(*lag, 120.0, 1e-9) << slots << "/" << poles;
        }
    }
}

TEST(WindingFactors, FractionalPairGivesWhatItsTablesAssign) {
    // 30 slots, 4 poles: 2.5 slots per pole per phase; the tables draw 7 slot rows a pole
    // column and start the last column at slot 29, so the phases do not come out 120 apart.
    const WindingModel model = ViewsRun("30", "4").model();
    const auto lags = phase_lags_deg(model);
    ASSERT_TRUE(lags[0].has_value());
    // The first lag is more than a degree away from 120°, yet factors are still produced.
    EXPECT_GT(std::abs(*lags[0] - 120.0), 1.0);
    EXPECT_FALSE(winding_factors(model).empty());
}

TEST(WindingFactors, CsvHasOneRowAnOrderWithSixDecimals) {
    const std::string csv = factors_csv(ViewsRun("12", "2").model());
    // An rfind from position 0 can only match at the start, so this checks that the CSV opens with
    // these rows. For order 3, sin 90° / (2 sin 45°) = 0.707107.
    EXPECT_EQ(csv.rfind("order,distribution_factor,pitch_factor,winding_factor\n"
                        "1,0.965926,1.000000,0.965926\n"
                        "3,0.707107,-1.000000,-0.707107\n"
                        "5,0.258819,1.000000,0.258819\n"
                        "7,0.258819,-1.000000,-0.258819\n",
                        0),
              0u)
        << csv;
    // Orders 1 to 13 odd are seven rows; with the header that makes 8 newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8) << "header and seven orders";
}

TEST(WindingFactors, NoSlotsGiveNoFactors) {
    EXPECT_TRUE(winding_factors(ViewsRun("0", "4").model()).empty());
}

}  // namespace
}  // namespace lapscheme::views

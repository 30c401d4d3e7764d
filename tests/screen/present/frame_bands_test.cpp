#include "screen/present/frame_bands.h"

#include <gtest/gtest.h>

#include "screen/surface/row_band.h"

namespace lapscheme {
namespace {

TEST(RowBand, JoiningKeepsTheSmallestBandHoldingBothAndIgnoresEmptyBands) {
    EXPECT_EQ(RowBand::rows(10, 20).joined(RowBand::rows(30, 40)), RowBand::rows(10, 40));
    EXPECT_EQ(RowBand::rows(10, 20).joined(RowBand{}), RowBand::rows(10, 20));
    EXPECT_EQ(RowBand{}.joined(RowBand::rows(5, 6)), RowBand::rows(5, 6));
    // An empty band somewhere else must not stretch the result towards it.
    EXPECT_EQ(RowBand::rows(10, 20).joined(RowBand::rows(400, 400)), RowBand::rows(10, 20));
    RowBand band;
    band.add_row(7);
    band.add_row(3);
    EXPECT_EQ(band, RowBand::rows(3, 8));
    EXPECT_EQ(RowBand::rows(-5, 10).clamped(480), RowBand::rows(0, 10));
    EXPECT_EQ(RowBand::rows(470, 500).clamped(480), RowBand::rows(470, 480));
    EXPECT_TRUE(RowBand::rows(480, 500).clamped(480).empty());
}

TEST(FrameBands, AtFirstEveryBufferAndTheTextureLackEveryRow) {
    FrameBands<3> bands(480);
    for (std::size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(bands.stale(slot), RowBand::rows(0, 480));
    bands.filled(0, RowBand::rows(10, 20));
    bands.published();
    EXPECT_EQ(bands.take_upload(), RowBand::rows(0, 480));
    EXPECT_TRUE(bands.take_upload().empty()) << "a second take has nothing new";
}

// Buffers filled in turn: each must convert the rows changed while the others were filled.
TEST(FrameBands, ABufferLacksTheRowsChangedSinceItWasLastFilled) {
    FrameBands<3> bands(480);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        bands.filled(slot, {});
        bands.published();
    }
    bands.take_upload();
    bands.filled(0, RowBand::rows(100, 110));
    bands.published();
    bands.filled(1, RowBand::rows(200, 205));
    bands.published();
    EXPECT_TRUE(bands.stale(1).empty());
    EXPECT_EQ(bands.stale(0), RowBand::rows(200, 205));
    EXPECT_EQ(bands.stale(2), RowBand::rows(100, 205));
    // The window skipped the first frame: the texture still lacks both bands.
    EXPECT_EQ(bands.take_upload(), RowBand::rows(100, 205));
}

// A buffer filled but not yet published must not reach the texture's rows early, nor be
// lost when the window takes the frame before it.
TEST(FrameBands, RowsOfAFillReachTheUploadWhenItIsPublished) {
    FrameBands<3> bands(480);
    bands.filled(0, {});
    bands.published();
    bands.take_upload();
    bands.filled(1, RowBand::rows(50, 60));
    EXPECT_TRUE(bands.take_upload().empty());
    bands.published();
    EXPECT_EQ(bands.take_upload(), RowBand::rows(50, 60));
}

}  // namespace
}  // namespace lapscheme

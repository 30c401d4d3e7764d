// The surface on its own: what each kind of edit writes, which rows it marks as changed for
// the next frame, and when it counts as a change of the surface.
#include "screen/surface/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen/surface/palette_convert.h"

namespace lapscheme {
namespace {

// Takes the rows changed so far, so a test sees only those of its own edit.
RowBand take_changed_rows(Surface& surface) {
    // The frame covers the whole screen so the conversion may write any row into it, and the empty
    // stale band asks for no rows beyond those the surface marked itself; converting clears those
    // marks, which is what lets the next call see only newer edits.
    std::vector<std::uint32_t> frame(std::size_t(screen_width) * screen_height);
    return surface.convert_changed_rows(frame.data(), {});
}

// A new surface copies as all zeros and marks every row, so the first frame converts the whole
// screen; the second call returns an empty band because the first one consumed the marks.
TEST(Surface, StartsBlackWithEveryRowStillToConvert) {
    Surface surface;
    EXPECT_EQ(surface.copy(), Pixels{});
    EXPECT_EQ(take_changed_rows(surface), RowBand::rows(0, screen_height));
    EXPECT_EQ(take_changed_rows(surface), RowBand{}) << "a second frame has nothing new";
}

TEST(Surface, PutKeepsTheLowFourBitsOfTheColor) {
    Surface surface;
    // The edit returned here ends with the statement. The put stores only color & 15, so 0x1C
    // reads back as 0x0C, and the neighbouring pixel at column 638 keeps its 0.
    surface.edit().put(639, 479, 0x1C);
    EXPECT_EQ(surface.pixel(639, 479), 0x0C);
    EXPECT_EQ(surface.pixel(638, 479), 0);
}

// One edit and what it must leave behind: changed is the half-open row band that the next
// conversion reports, and counts_as_change is whether generation() goes up by exactly one.
struct EditCase {
    const char* what;
    std::function<void(Surface::Edit&)> edit;
    RowBand changed;
    bool counts_as_change;
};

TEST(Surface, EachEditMarksTheRowsItWroteAndCountsOnceWhenItWroteAnything) {
    const Pixels blank{};
    Pixels one_row_differs{};
    // Pixels is indexed row by row, so this sets only the pixel at column 7 of row 200.
    one_row_differs[std::size_t(200) * screen_width + 7] = 3;
    // A band holds one run of rows: puts at rows 17 and 90 report rows 17 to 91, rows 18 to 89
    // included though nothing was written there. Restoring an equal copy marks no row yet still
    // counts as one change.
    const EditCase cases[] = {
        {"nothing", [](Surface::Edit&) {}, RowBand{}, false},
        {"one pixel", [](Surface::Edit& e) { e.put(5, 17, 4); }, RowBand::rows(17, 18), true},
        {"two pixels far apart",
         [](Surface::Edit& e) {
             e.put(5, 17, 4);
             e.put(600, 90, 4);
         },
         RowBand::rows(17, 91), true},
        {"fill", [](Surface::Edit& e) { e.fill(0); }, RowBand::rows(0, screen_height), true},
        {"scroll of a text area", [](Surface::Edit& e) { e.scroll_up(32, 96, 16, 0); },
         RowBand::rows(32, 96), true},
        {"restore of an equal copy", [&](Surface::Edit& e) { e.restore(blank); }, RowBand{}, true},
        {"restore of a copy with one other row",
         [&](Surface::Edit& e) { e.restore(one_row_differs); }, RowBand::rows(200, 201), true},
    };
    for (const EditCase& c : cases) {
        Surface surface;
        // Clears the all-rows mark of a new surface so only the case's own edit is reported.
        take_changed_rows(surface);
        const std::uint64_t before = surface.generation();
        {
            // The braces end the edit before the checks, so the marks and the generation are read
            // as the finished edit left them.
            auto edit = surface.edit();
            c.edit(edit);
        }
        EXPECT_EQ(take_changed_rows(surface), c.changed) << c.what;
        // Two puts in one edit still count as one change.
        EXPECT_EQ(surface.generation() - before, c.counts_as_change ? 1u : 0u) << c.what;
    }
}

TEST(Surface, ScrollMovesTheAreaUpAndBlanksItsLastRowsOnly) {
    Surface surface;
    {
        auto edit = surface.edit();
        // Column 10 gets a nonzero pattern of period 7 down the screen, so a row that moved shows
        // a different color from the one it had.
        for (int y = 0; y < screen_height; ++y) edit.put(10, y, y % 7 + 1);
        // The area is rows 16 to 63. Each row moves up 16, and rows 48 to 63 get color 9. Row 16
        // takes row 32's color: 32 % 7 + 1 = 5.
        edit.scroll_up(16, 64, 16, 9);
    }
    for (int y = 0; y < screen_height; ++y) {
        int expected = y % 7 + 1;
        if (y >= 16 && y < 48) expected = (y + 16) % 7 + 1;
        if (y >= 48 && y < 64) expected = 9;
        ASSERT_EQ(surface.pixel(10, y), expected) << "row " << y;
    }
    // Column 11 was never written: the blanked rows carry 9 across the whole width, while a moved
    // row carries its old 0.
    EXPECT_EQ(surface.pixel(11, 50), 9) << "the blanked rows are whole rows";
    EXPECT_EQ(surface.pixel(11, 20), 0);
}

TEST(Surface, FillAndRestorePutWholeScreens) {
    Surface surface;
    // Fill keeps only the low four bits as well: 0x12 becomes 2 at both corners.
    surface.edit().fill(0x12);
    EXPECT_EQ(surface.pixel(0, 0), 2);
    EXPECT_EQ(surface.pixel(639, 479), 2);
    Pixels copy{};
    copy[1234] = 5;
    surface.edit().restore(copy);
    EXPECT_EQ(surface.copy(), copy);
}

TEST(Surface, AnEditReadsWhatItWroteBeforeItEnds) {
    Surface surface;
    auto edit = surface.edit();
    // at() reads the edit's own writes before it ends. 6 ^ 15 = 9.
    edit.put(3, 4, 6);
    EXPECT_EQ(edit.at(3, 4), 6);
    edit.put(3, 4, edit.at(3, 4) ^ 15);
    EXPECT_EQ(edit.at(3, 4), 9);
}

TEST(Surface, ConversionWritesTheChangedAndStaleRowsThroughThePalette) {
    Surface surface;
    take_changed_rows(surface);
    // A value no palette conversion gives, so any row the conversion skipped still shows it.
    constexpr std::uint32_t untouched = 0x12345678u;
    std::vector<std::uint32_t> frame(std::size_t(screen_width) * screen_height, untouched);
    surface.edit().put(0, 40, 12);
    // Rows 100 and 101 are passed in as stale. Together with the changed row 40, the conversion
    // writes rows 40 to 101, the ones in between too, but it reports only row 40 as changed.
    const RowBand changed = surface.convert_changed_rows(frame.data(), RowBand::rows(100, 102));
    EXPECT_EQ(changed, RowBand::rows(40, 41)) << "the stale rows are not reported as changed";
    for (int y = 0; y < screen_height; ++y) {
        const bool converted = (y >= 40 && y < 102);
        // rgba_pixel turns a color index into the frame's pixel value. Rows 41 to 99 hold 0 and
        // become palette color 0.
        const std::uint32_t expected = converted ? rgba_pixel(surface.pixel(0, y)) : untouched;
        ASSERT_EQ(frame[std::size_t(y) * screen_width], expected) << "row " << y;
    }
    EXPECT_EQ(frame[std::size_t(40) * screen_width], rgba_pixel(12));
}

}  // namespace
}  // namespace lapscheme

// The failure report's picture and answers, without a display.
#include "screen/host/failure_dialog.h"

#include <gtest/gtest.h>

#include "screen/surface/surface.h"
#include "tests/window/x_display.h"

namespace lapscheme {
namespace {

// The report's three lines; the longest has 21 characters, and both the reading test and the width
// check below count on that.
constexpr const char* report_text = "Line:55\nIllegal function call\nContinue?";

// Only the low 24 bits of each drawn pixel are kept, so the picture compares as plain RGB against
// palette colors whatever the top byte holds.
window_testing::Image picture_of(const FailureDialogLayout& layout) {
    window_testing::Image image;
    image.width = layout.width;
    image.height = layout.height;
    for (const std::uint32_t pixel : draw_failure_dialog(layout)) {
        image.rgb.push_back(pixel & 0xFFFFFFu);
    }
    return image;
}

TEST(FailureDialog, ShowsEachLineOfTheReportInTheProgramsFont) {
    const auto layout = layout_failure_dialog(report_text);
    const auto image = picture_of(layout);
    // Reads count cells of one text row. It starts at the dialog's text margin, steps one cell
    // height per row index, and takes palette color 0 and color 7 as the two colors of the cells.
    const auto line = [&](int index, int count) {
        return window_testing::read_cells(image, dialog_text_left_px,
                                          dialog_text_top_px + index * cell_height, count,
                                          palette_rgb[0], palette_rgb[7]);
    };
    EXPECT_EQ(line(0, 7), "Line:55");
    EXPECT_EQ(line(1, 21), "Illegal function call");
    EXPECT_EQ(line(2, 9), "Continue?");
}

TEST(FailureDialog, ButtonsSitBelowTheTextSideBySideInsideTheWindow) {
    const auto layout = layout_failure_dialog(report_text);
    // The report's three lines take one cell height each, so no button may start above this pixel
    // row.
    const int text_bottom = dialog_text_top_px + 3 * cell_height;
    for (const PixelRect& button : {layout.yes, layout.no}) {
        EXPECT_GE(button.y, text_bottom);
        EXPECT_LE(button.x + button.width, layout.width);
        EXPECT_LE(button.y + button.height, layout.height);
        EXPECT_GE(button.x, 0);
    }
    EXPECT_LE(layout.yes.x + layout.yes.width, layout.no.x) << "Yes must stand left of No";
    // The longest line fits with its margins.
    EXPECT_GE(layout.width, 21 * cell_width + 2 * dialog_text_left_px);
}

TEST(FailureDialog, YAndEnterAnswerYesNAndEscAnswerNoOtherKeysNothing) {
    // Key 13 is carriage return and 27 is escape. Space, a letter, a digit and 8 (backspace) must
    // give no answer at all.
    const struct {
        unsigned char key;
        std::optional<bool> answer;
    } cases[] = {{'y', true},         {'Y', true},      {13, true},          {'n', false},
                 {'N', false},        {27, false},      {' ', std::nullopt}, {'x', std::nullopt},
                 {'1', std::nullopt}, {8, std::nullopt}};
    for (const auto& c : cases) {
        // The key is printed as a number because 13, 27 and 8 do not show readably as characters.
        EXPECT_EQ(dialog_answer_for_key(c.key), c.answer) << "key " << int(c.key);
    }
}

}  // namespace
}  // namespace lapscheme

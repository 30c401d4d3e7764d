// The failure report's picture and layout, and its answer keys as the window's report takes
// them by character and the page's dialog by DOM key name from the table the program hands it.
#include "screen/present/failure_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/surface/surface.h"
#include "testing/cell_reader.h"

namespace lapscheme {
namespace {

// Three lines, the longest being "Illegal function call" at 21 characters. The text and layout
// tests below count on that width and on the line count.
constexpr const char* report_text = "Line:55\nIllegal function call\nContinue?";

// Masking with 0xFFFFFF drops each pixel's top byte, so the picture holds plain RGB values that
// compare directly with palette_rgb entries.
testing::RgbPicture picture_of(const FailureDialogLayout& layout) {
    testing::RgbPicture picture;
    picture.width = layout.width;
    picture.height = layout.height;
    for (const std::uint32_t pixel : draw_failure_dialog(layout)) {
        picture.rgb.push_back(pixel & 0xFFFFFFu);
    }
    return picture;
}

TEST(FailureReport, ShowsEachLineOfTheReportInTheProgramsFont) {
    const auto layout = layout_failure_dialog(report_text);
    const auto picture = picture_of(layout);
    // Line index steps one cell_height down from dialog_text_top_px. Palette entries 0 and 7 are
    // the two colours that text_in_picture tells apart.
    const auto line = [&](int index, int count) {
        return testing::text_in_picture(picture, dialog_text_left_px,
                                        dialog_text_top_px + index * cell_height, count,
                                        palette_rgb[0], palette_rgb[7]);
    };
    EXPECT_EQ(line(0, 7), "Line:55");
    EXPECT_EQ(line(1, 21), "Illegal function call");
    EXPECT_EQ(line(2, 9), "Continue?");
}

TEST(FailureReport, ButtonsSitBelowTheTextSideBySideInsideTheWindow) {
    const auto layout = layout_failure_dialog(report_text);
    // Three lines of text end three cells below the text's top.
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

TEST(FailureReport, AnswerKeysByDomNameAnswerAsTheirCharactersDo) {
    // Each case pairs a DOM key name with its character, such as Enter with 13 and Escape with 27.
    // Both lookups must give the same answer, where nullopt means the key does not answer.
    const struct {
        std::string_view dom_key;
        unsigned char character;
        std::optional<bool> answer;
    } cases[] = {
        {"y", 'y', true},         {"Y", 'Y', true},         {"Enter", 13, true},
        {"n", 'n', false},        {"N", 'N', false},        {"Escape", 27, false},
        {"q", 'q', std::nullopt}, {" ", ' ', std::nullopt}, {"Tab", 9, std::nullopt},
        {"x", 'x', std::nullopt}, {"1", '1', std::nullopt}, {"Backspace", 8, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialog_answer_for_dom_key(c.dom_key), c.answer) << c.dom_key;
        EXPECT_EQ(dialog_answer_for_key(c.character), c.answer) << c.dom_key;
    }
    // Cancel has no character here, so it is checked only by DOM name.
    EXPECT_EQ(dialog_answer_for_dom_key("Cancel"), std::nullopt)
        << "Ctrl+Break ends the run through the key table, not as an answer";
}

TEST(FailureReport, ThePageGetsEveryAnswerKeyAsJson) {
    EXPECT_EQ(answer_keys_json(),
              R"({"y":true,"Y":true,"Enter":true,"n":false,"N":false,"Escape":false})");
}

}  // namespace
}  // namespace lapscheme

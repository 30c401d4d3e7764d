// The failure report's answer keys, as the window's report takes them by character and the
// page's dialog by DOM key name from the table the program hands it.
#include "screen/present/failure_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace lapscheme {
namespace {

TEST(FailureReport, AnswerKeysByDomNameAnswerAsTheirCharactersDo) {
    const struct {
        std::string_view dom_key;
        unsigned char character;
        std::optional<bool> answer;
    } cases[] = {
        {"y", 'y', true},         {"Y", 'Y', true},         {"Enter", 13, true},
        {"n", 'n', false},        {"N", 'N', false},        {"Escape", 27, false},
        {"q", 'q', std::nullopt}, {" ", ' ', std::nullopt}, {"Tab", 9, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialog_answer_for_dom_key(c.dom_key), c.answer) << c.dom_key;
        EXPECT_EQ(dialog_answer_for_key(c.character), c.answer) << c.dom_key;
    }
    EXPECT_EQ(dialog_answer_for_dom_key("Cancel"), std::nullopt)
        << "Ctrl+Break ends the run through the key table, not as an answer";
}

TEST(FailureReport, ThePageGetsEveryAnswerKeyAsJson) {
    EXPECT_EQ(answer_keys_json(),
              R"({"y":true,"Y":true,"Enter":true,"n":false,"N":false,"Escape":false})");
}

}  // namespace
}  // namespace lapscheme

#include "screen/entry/closing_key.h"

#include <gtest/gtest.h>

#include <string>

namespace lapscheme {
namespace {

struct ClosingKeyCase {
    std::string key_text;
    bool answers;
};

TEST(ClosingKey, EveryKeyButTheSpeedKeysAnswersTheEndOfTheRun) {
    const ClosingKeyCase cases[] = {
        {"", false},                     // no key
        {"+", false},                    // twice the speed
        {"-", false},                    // half the speed
        {"x", true},                     // a letter
        {" ", true},                     // Space
        {"\r", true},                    // Enter
        {std::string(1, '\x1B'), true},  // Esc
        {"=", true},                     // the key "+" shares without Shift
        {std::string{'\0', 'H'}, true},  // Up: NUL and scan code 72
        {std::string{'\0', '+'}, true},  // a scan code of 43 is not the "+" character
        {std::string{'\0', '-'}, true},  // nor is one of 45 the "-"
        {std::string(1, '\0'), true},    // a key whose codes are both 0
    };
    for (const ClosingKeyCase& c : cases) {
        EXPECT_EQ(answers_closing_wait(c.key_text), c.answers)
            << "key text of " << c.key_text.size() << " characters, first code "
            << (c.key_text.empty() ? -1 : int(static_cast<unsigned char>(c.key_text[0])));
    }
}

}  // namespace
}  // namespace lapscheme

// The shared key table as a web page uses it: DOM key names give the key texts the window
// gives, Pause and Ctrl+Break act at once, and keys that put nothing stay out of the queue.
#include "screen/entry/key_names.h"

#include <gtest/gtest.h>

#include <string>

namespace lapscheme {
namespace {

std::string describe(const DomKeyAction& action) {
    switch (action.kind) {
        case DomKeyAction::Kind::none:
            return "nothing";
        case DomKeyAction::Kind::pause:
            return "pause";
        case DomKeyAction::Kind::program_break:
            return "break";
        case DomKeyAction::Kind::queue:
            return "character " + std::to_string(action.key.character) + ", scan code " +
                   std::to_string(action.key.scan_code);
    }
    return "?";
}

std::string queued(int character, int scan_code) {
    return "character " + std::to_string(character) + ", scan code " + std::to_string(scan_code);
}

TEST(KeyTable, DomKeysGiveTheKeyTextsOfTheWindow) {
    const struct {
        const char* dom_key;
        bool control;
        std::string expected;
    } cases[] = {
        {"7", false, queued('7', 0)},
        {".", false, queued('.', 0)},
        {"+", false, queued('+', 0)},
        {"-", false, queued('-', 0)},
        {"E", false, queued('E', 0)},
        {"e", false, queued('e', 0)},
        {" ", false, queued(' ', 0)},
        {"Backspace", false, queued(8, 0)},
        {"Tab", false, queued(9, 0)},
        {"Enter", false, queued(13, 0)},
        {"Escape", false, queued(27, 0)},
        {"F1", false, queued(0, 59)},
        {"F10", false, queued(0, 68)},
        {"F11", false, queued(0, 133)},
        {"F12", false, queued(0, 134)},
        {"Home", false, queued(0, 71)},
        {"ArrowUp", false, queued(0, 72)},
        {"PageUp", false, queued(0, 73)},
        {"ArrowLeft", false, queued(0, 75)},
        {"Clear", false, queued(0, 76)},
        {"ArrowRight", false, queued(0, 77)},
        {"End", false, queued(0, 79)},
        {"ArrowDown", false, queued(0, 80)},
        {"PageDown", false, queued(0, 81)},
        {"Insert", false, queued(0, 82)},
        {"Delete", false, queued(0, 83)},
        // Ctrl with a letter gives its control character, whatever the Shift state.
        {"c", true, queued(3, 0)},
        {"C", true, queued(3, 0)},
        {"[", true, queued(27, 0)},
        {"5", true, queued('5', 0)},
        {"\xC2\xA3", false, queued(0xA3, 0)},  // a pound sign: one 8-bit character
        {"Pause", false, "pause"},
        {"Pause", true, "break"},
        {"Cancel", false, "break"},
        {"Cancel", true, "break"},
        {"Shift", false, "nothing"},
        {"Control", true, "nothing"},
        {"Alt", false, "nothing"},
        {"CapsLock", false, "nothing"},
        {"NumLock", false, "nothing"},
        {"Dead", false, "nothing"},
        {"Unidentified", false, "nothing"},
        {"", false, "nothing"},
        {"\xE2\x82\xAC", false, "nothing"},  // a euro sign has no 8-bit character
        {"F13", false, "nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(key_from_dom(c.dom_key, c.control)), c.expected)
            << "DOM key \"" << c.dom_key << "\"" << (c.control ? " with Ctrl" : "");
    }
}

TEST(KeyTable, DeleteAsCharacter127BecomesScanCode83) {
    const KeyEntry key = key_from_character(127);
    EXPECT_EQ(key.character, 0);
    EXPECT_EQ(key.scan_code, 83);
}

}  // namespace
}  // namespace lapscheme

// FreeGLUT key events to key-queue entries: characters as typed, keys without a character
// as NUL and their PC scan code, modifier keys alone as nothing.
#include "screen/host/glut_keys.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace lapscheme {
namespace {

// Formats an optional entry as one string, with an empty optional giving "nothing". It serves both
// as failure text and as the value compared when the window's and the page's results are set side
// by side. A plain KeyEntry converts to the optional implicitly.
std::string describe(std::optional<KeyEntry> key) {
    if (!key) return "nothing";
    return "character " + std::to_string(key->character) + ", scan code " +
           std::to_string(key->scan_code);
}

TEST(KeyCodes, CharacterKeysPutTheirCharacterWithoutScanCode) {
    // Includes control characters (CR, BS, Tab, Esc and Ctrl+C as 3): each passes through
    // unchanged as a character, not as a scan code.
    for (const unsigned char c :
         {'0', '9', '.', '-', '+', 'E', 'e', 'y', ' ', '\r', '\b', '\t', '\x1b', '\x03'}) {
        const KeyEntry key = key_from_character(c);
        EXPECT_EQ(key.character, c) << "for character " << int(c) << ": " << describe(key);
        EXPECT_EQ(key.scan_code, 0) << "for character " << int(c) << ": " << describe(key);
    }
}

// Delete is the one character turned into a scan-code key. It gives the same entry as
// GLUT_KEY_DELETE in the table below.
TEST(KeyCodes, DeleteArrivesAsCharacter127AndBecomesScanCode83) {
    const KeyEntry key = key_from_character(127);
    EXPECT_EQ(key.character, 0) << describe(key);
    EXPECT_EQ(key.scan_code, 83) << describe(key);
}

// The function keys F1 to F10 run in a row from 59 (F5 is 59 + 4 = 63), while F11 and F12 jump to
// 133 and 134.
TEST(KeyCodes, KeysWithoutCharacterPutNulAndTheirPcScanCode) {
    const struct {
        int glut_key;
        int scan_code;
    } cases[] = {
        {GLUT_KEY_F1, 59},        {GLUT_KEY_F5, 63},      {GLUT_KEY_F10, 68},
        {GLUT_KEY_F11, 133},      {GLUT_KEY_F12, 134},    {GLUT_KEY_HOME, 71},
        {GLUT_KEY_UP, 72},        {GLUT_KEY_PAGE_UP, 73}, {GLUT_KEY_LEFT, 75},
        {GLUT_KEY_RIGHT, 77},     {GLUT_KEY_END, 79},     {GLUT_KEY_DOWN, 80},
        {GLUT_KEY_PAGE_DOWN, 81}, {GLUT_KEY_INSERT, 82},  {GLUT_KEY_DELETE, 83},
    };
    for (const auto& c : cases) {
        const auto key = key_from_special(c.glut_key);
        // Stops this test at the first key that gives nothing, since the lines after it
        // dereference the optional.
        ASSERT_TRUE(key.has_value()) << "GLUT key " << c.glut_key << " put nothing";
        EXPECT_EQ(key->character, 0) << "GLUT key " << c.glut_key << ": " << describe(key);
        EXPECT_EQ(key->scan_code, c.scan_code)
            << "GLUT key " << c.glut_key << ": " << describe(key);
    }
}

TEST(KeyCodes, ModifierAndLockKeysAlonePutNothing) {
    for (const int glut_key :
         {GLUT_KEY_SHIFT_L, GLUT_KEY_SHIFT_R, GLUT_KEY_CTRL_L, GLUT_KEY_CTRL_R, GLUT_KEY_ALT_L,
          GLUT_KEY_ALT_R, GLUT_KEY_SUPER_L, GLUT_KEY_SUPER_R, GLUT_KEY_NUM_LOCK}) {
        // Each of these keys must give an empty optional, not an entry with character 0 and scan
        // code 0.
        EXPECT_EQ(describe(key_from_special(glut_key)), "nothing") << "GLUT key " << glut_key;
    }
}

// The page names the same keys through DOM key names: both hosts read one table.
TEST(KeyCodes, SpecialKeysGiveWhatTheirDomNamesGiveInAPage) {
    // Pairs each GLUT key with the DOM name the page reports for it. GLUT_KEY_BEGIN pairs with
    // "Clear", which the DOM table maps to scan code 76.
    const struct {
        int glut_key;
        const char* dom_key;
    } pairs[] = {
        {GLUT_KEY_F1, "F1"},
        {GLUT_KEY_F7, "F7"},
        {GLUT_KEY_F12, "F12"},
        {GLUT_KEY_HOME, "Home"},
        {GLUT_KEY_UP, "ArrowUp"},
        {GLUT_KEY_PAGE_UP, "PageUp"},
        {GLUT_KEY_LEFT, "ArrowLeft"},
        {GLUT_KEY_BEGIN, "Clear"},
        {GLUT_KEY_RIGHT, "ArrowRight"},
        {GLUT_KEY_END, "End"},
        {GLUT_KEY_DOWN, "ArrowDown"},
        {GLUT_KEY_PAGE_DOWN, "PageDown"},
        {GLUT_KEY_INSERT, "Insert"},
        {GLUT_KEY_DELETE, "Delete"},
    };
    for (const auto& pair : pairs) {
        const auto window_key = key_from_special(pair.glut_key);
        const DomKeyAction page_key = key_from_dom(pair.dom_key, false);
        ASSERT_TRUE(window_key.has_value()) << pair.dom_key;
        // Only a queue action carries a meaningful key, so its kind is checked before page_key.key
        // is read.
        ASSERT_EQ(page_key.kind, DomKeyAction::Kind::queue) << pair.dom_key;
        EXPECT_EQ(describe(window_key), describe(page_key.key)) << pair.dom_key;
    }
}

}  // namespace
}  // namespace lapscheme

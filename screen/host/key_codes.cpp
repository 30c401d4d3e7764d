// FreeGLUT key events as key-queue entries.
#include "screen/host/key_codes.h"

#include <GL/freeglut.h>

namespace lapscheme {

namespace {

constexpr unsigned char delete_character = 127;

// Character 0 with a scan code marks a key that gives no character, so a scan-code entry never
// looks like a typed character.
constexpr KeyEntry scan(unsigned char scan_code) { return KeyEntry{0, scan_code}; }

}  // namespace

KeyEntry key_from_character(unsigned char character) {
    // Delete gets the same entry as GLUT_KEY_DELETE below, whichever callback reports it.
    if (character == delete_character) return scan(83);
    return KeyEntry{character, 0};
}

std::optional<KeyEntry> key_from_special(int glut_key) {
    // F1 to F10 are consecutive GLUT_KEY_* values and map to scan codes counted up from 59: F3,
    // two past F1, gives 61, and F10 gives 68.
    if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10) {
        return scan(static_cast<unsigned char>(59 + (glut_key - GLUT_KEY_F1)));
    }
    switch (glut_key) {
        // F11 and F12 fall outside that run of scan codes, so they get their own cases.
        case GLUT_KEY_F11:
            return scan(133);
        case GLUT_KEY_F12:
            return scan(134);
        case GLUT_KEY_HOME:
            return scan(71);
        case GLUT_KEY_UP:
            return scan(72);
        case GLUT_KEY_PAGE_UP:
            return scan(73);
        case GLUT_KEY_LEFT:
            return scan(75);
        case GLUT_KEY_BEGIN:  // the keypad's 5 with Num Lock off
            return scan(76);
        case GLUT_KEY_RIGHT:
            return scan(77);
        case GLUT_KEY_END:
            return scan(79);
        case GLUT_KEY_DOWN:
            return scan(80);
        case GLUT_KEY_PAGE_DOWN:
            return scan(81);
        case GLUT_KEY_INSERT:
            return scan(82);
        case GLUT_KEY_DELETE:
            return scan(83);
        default:
            // Modifiers and lock keys alone, and anything FreeGLUT may add later.
            return std::nullopt;
    }
}

}  // namespace lapscheme

// FreeGLUT's special keys as the shared key table names them.
#include "screen/host/glut_keys.h"

#include <GL/freeglut.h>

namespace lapscheme {

namespace {

std::optional<NamedKey> named_special(int glut_key) {
    if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F12) {
        return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (glut_key - GLUT_KEY_F1));
    }
    switch (glut_key) {
        case GLUT_KEY_HOME:
            return NamedKey::home;
        case GLUT_KEY_UP:
            return NamedKey::up;
        case GLUT_KEY_PAGE_UP:
            return NamedKey::page_up;
        case GLUT_KEY_LEFT:
            return NamedKey::left;
        case GLUT_KEY_BEGIN:  // the keypad's 5 with Num Lock off
            return NamedKey::begin;
        case GLUT_KEY_RIGHT:
            return NamedKey::right;
        case GLUT_KEY_END:
            return NamedKey::end;
        case GLUT_KEY_DOWN:
            return NamedKey::down;
        case GLUT_KEY_PAGE_DOWN:
            return NamedKey::page_down;
        case GLUT_KEY_INSERT:
            return NamedKey::insert;
        case GLUT_KEY_DELETE:
            return NamedKey::delete_key;
        default:
            // Modifiers and lock keys alone, and anything FreeGLUT may add later.
            return std::nullopt;
    }
}

}  // namespace

std::optional<KeyEntry> key_from_special(int glut_key) {
    if (const auto named = named_special(glut_key)) return key_from_named(*named);
    return std::nullopt;
}

}  // namespace lapscheme

// What a FreeGLUT key event puts into the key queue, through the shared key table
// (screen/entry/key_names.h): FreeGLUT's special keys named as the table names them. Pure, so
// the mapping is tested without a display.
#pragma once

#include <optional>

#include "screen/entry/key_names.h"
#include "screen/entry/key_queue.h"

namespace lapscheme {

// A key without a character (FreeGLUT's special-key callback, a GLUT_KEY_* value). Empty
// for keys that put nothing into the queue: Shift, Ctrl, Alt, Super and Num Lock alone.
// A key that gives a character goes through key_from_character of the shared table.
std::optional<KeyEntry> key_from_special(int glut_key);

}  // namespace lapscheme

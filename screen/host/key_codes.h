// What a key press puts into the key queue: FreeGLUT's character and special-key events
// turned into a character code, or character 0 with the key's PC scan code. A pure table,
// so the window host only forwards events and the mapping is tested without a display.
#pragma once

#include <optional>

#include "screen/key_queue.h"

namespace lapscheme {

// A key that gives a character (FreeGLUT's keyboard callback). Delete arrives here as
// character 127 and becomes scan code 83, as on a PC keyboard.
KeyEntry key_from_character(unsigned char character);

// A key without a character (FreeGLUT's special-key callback, a GLUT_KEY_* value). Empty
// for keys that put nothing into the queue: Shift, Ctrl, Alt, Super and Num Lock alone.
std::optional<KeyEntry> key_from_special(int glut_key);

}  // namespace lapscheme

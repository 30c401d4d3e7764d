// The key that steps a held program forward, told apart by its whole key text: a NUL and the
// Right arrow's scan code. A character with the same code ("M") resumes like any other key.
#include "screen/entry/paused_key.h"

namespace lapscheme {

PausedKeyAction paused_key_action(KeyEntry key) {
    const KeyEntry step = key_from_named(step_forward_key);
    const bool steps = key.character == step.character && key.scan_code == step.scan_code;
    return steps ? PausedKeyAction::step_forward : PausedKeyAction::resume;
}

}  // namespace lapscheme

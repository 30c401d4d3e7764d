// What a key press does while the program is held by Pause (or opened held at a pause): the
// Right arrow goes forward one element, so that the program draws on to its next pause and
// is held there again; any other key resumes the run. Either way the key is not queued.
#pragma once

#include <cstdint>

#include "screen/entry/key_names.h"
#include "screen/entry/key_queue.h"

namespace lapscheme {

enum class PausedKeyAction : std::uint8_t { resume, step_forward };

// The plain Right arrow, on every keyboard: the drawing has no use for it (there it is a key
// like any other, taken and dropped by the pacing), and in the number entry it types nothing.
inline constexpr NamedKey step_forward_key = NamedKey::right;

PausedKeyAction paused_key_action(KeyEntry key);

}  // namespace lapscheme

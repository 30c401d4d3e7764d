// The three phases and the two layers of the winding: what every part of the program names a
// conductor by, from the drawing's record to the views and the files.
#pragma once

#include <cstddef>

namespace lapscheme {

enum class Phase { u, v, w };

// The plain table holds the top layer of every slot, the primed table the bottom layer.
enum class Layer { top, bottom };

}  // namespace lapscheme

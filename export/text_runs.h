// Text cells printed one after another become one background and one run of text each
// line, so the picture holds words a reader can select and search, not single letters.
#pragma once

#include <vector>

#include "export/vector_shapes.h"

namespace lapscheme::render {

// shapes with each stretch of consecutive cell shapes of one clip regrouped: its
// backgrounds first, neighbours of one color on one row joined, then its text, runs that
// continue each other in one color joined. The cells of such a stretch are distinct (a cell
// printed twice lost its first glyph to the second's background already), so moving the
// backgrounds first changes no pixel.
std::vector<VectorShape> with_runs_joined(const std::vector<VectorShape>& shapes);

}  // namespace lapscheme::render

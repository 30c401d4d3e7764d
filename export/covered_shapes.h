// What the screen no longer shows is left out of the vector picture: a shape that later
// opaque areas hide entirely, and each hidden text cell of a run, so no covered text lingers
// under the picture to be found by a search.
#pragma once

#include <vector>

#include "export/vector_shapes.h"

namespace lapscheme::render {

// shapes in drawing order, without those that later filled areas cover entirely; a run of
// text keeps the cells still seen, as runs of its own. A shape wholly off the screen counts as
// covered.
std::vector<VectorShape> without_covered(const std::vector<VectorShape>& shapes);

}  // namespace lapscheme::render

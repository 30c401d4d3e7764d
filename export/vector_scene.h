// The screen as vector shapes, from the record of what the run drew: each line a stroke
// through the centres of its pixels with the screen's dash pattern, each circle a circle,
// each text cell a background rectangle and a character, in the order the screen drew them,
// so later shapes cover earlier ones as pixels do. A scroll moves the shapes in its area and
// clips them to it; a restore puts the shapes of the saved screen back. What the screen no
// longer shows at all is left out, so no covered text lingers in the picture.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "export/shape_bounds.h"
#include "export/vector_shapes.h"
#include "screen/surface/drawing_record.h"

namespace lapscheme::render {

// The shapes to draw in order over the background color (the screen's color 0).
struct VectorScene {
    std::vector<VectorShape> shapes;
    // Where the text read from the picture gives a prime after a character.
    std::vector<PrimedCell> primed_cells;
};

VectorScene vector_scene(const std::vector<DrawingOperation>& operations,
                         std::vector<PrimedCell> primed_cells = {});

// The stroke of one draw_line, or nothing when the screen shows none of its pixels.
std::optional<StrokedLine> line_stroke(const LineDrawn& line);

// The outline of one draw_circle, or nothing when the screen shows none of its pixels. A
// circle of radius 0 is its centre pixel, given as a stroke one pixel long.
std::optional<std::variant<StrokedCircle, StrokedLine>> circle_outline(const CircleDrawn& circle);

}  // namespace lapscheme::render

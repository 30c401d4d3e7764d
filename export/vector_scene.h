// The screen as vector shapes, from the record of what the run drew: each line a stroke
// through the centres of its pixels with the screen's dash pattern, each circle a circle,
// each text cell a background rectangle and a character, in the order the screen drew them,
// so later shapes cover earlier ones as pixels do. A scroll moves the shapes in its area and
// clips them to it; a restore puts the shapes of the saved screen back. What the screen no
// longer shows at all is left out, so no covered text lingers in the picture.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "screen/surface/drawing_record.h"

namespace lapscheme::render {

// A rectangle in screen pixels: x from left to right, y from top to bottom, edges between
// pixels (pixel (x, y) is the square from x to x + 1 and from y to y + 1).
struct PixelRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty() const { return !(left < right && top < bottom); }
    bool operator==(const PixelRect&) const = default;
};

// An opaque rectangle: a text cell's background, a cleared area.
struct FilledArea {
    PixelRect area;
    int color = 0;
    bool operator==(const FilledArea&) const = default;
};

// A stroke one pixel wide with flat ends. dashes alternate on and off lengths, starting with
// on, dash_offset into them at the start; no dashes is a solid line.
struct StrokedLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int color = 0;
    std::vector<double> dashes;
    double dash_offset = 0;
    bool operator==(const StrokedLine&) const = default;
};

// A circle outline one pixel wide.
struct StrokedCircle {
    double x = 0;
    double y = 0;
    double radius = 0;
    int color = 0;
    bool operator==(const StrokedCircle&) const = default;
};

// Characters in consecutive text cells of one row, from column on, one a cell. Spaces are
// part of the text (the words stay words) but show nothing.
struct TextRun {
    int row = 1;
    int column = 1;
    std::string text;
    int color = 15;
    bool operator==(const TextRun&) const = default;
};

using VectorFigure = std::variant<FilledArea, StrokedLine, StrokedCircle, TextRun>;

struct VectorShape {
    VectorFigure figure;
    // Drawn only inside this rectangle: what a scroll left of the shape.
    std::optional<PixelRect> clip;
    bool operator==(const VectorShape&) const = default;
};

// The shapes to draw in order over the background color (the screen's color 0).
struct VectorScene {
    std::vector<VectorShape> shapes;
};

VectorScene vector_scene(const std::vector<DrawingOperation>& operations);

// The stroke of one draw_line, or nothing when the screen shows none of its pixels.
std::optional<StrokedLine> line_stroke(const LineDrawn& line);

// The outline of one draw_circle, or nothing when the screen shows none of its pixels. A
// circle of radius 0 is its centre pixel, given as a stroke one pixel long.
std::optional<std::variant<StrokedCircle, StrokedLine>> circle_outline(const CircleDrawn& circle);

// The smallest rectangle of whole pixels that holds every pixel the figure can light.
PixelRect pixel_bounds(const VectorFigure& figure);

}  // namespace lapscheme::render

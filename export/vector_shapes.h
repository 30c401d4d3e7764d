// The shapes a screen is made of as a vector picture: opaque rectangles, strokes one pixel
// wide, circle outlines and runs of text cells, each perhaps clipped to what a scroll left of
// it. Every unit of the vector scene reads and writes these.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lapscheme::render {

// The screen's color 0, under every shape.
inline constexpr int background_color = 0;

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

// The baseline of a text cell, in pixels below its top: the screen's glyphs stand on it.
inline constexpr double text_baseline_in_cell = 12;

// A text cell whose character the screen follows with a prime mark, a stroke of its own
// (the last digit of a bottom-layer slot number). The picture keeps the stroke; the text a
// reader copies holds the prime (U+2032) after the character.
struct PrimedCell {
    int row = 1;
    int column = 1;
    char character = ' ';
    bool operator==(const PrimedCell&) const = default;
};

// The prime as the text of a document reads it, in UTF-8.
inline constexpr const char* prime_text = "\u2032";

using VectorFigure = std::variant<FilledArea, StrokedLine, StrokedCircle, TextRun>;

struct VectorShape {
    VectorFigure figure;
    // Drawn only inside this rectangle: what a scroll left of the shape.
    std::optional<PixelRect> clip;
    bool operator==(const VectorShape&) const = default;
};

}  // namespace lapscheme::render

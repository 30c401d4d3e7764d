// The views as a picture description: the star of slots, the phase polygons and the table of
// winding factors, as they stand after the elements recorded so far. One description for
// the page and the render tool; views_svg writes it out.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "scheme/scheme_record.h"
#include "views/winding_model.h"

namespace lapscheme::views {

// What a shape stands for, for a reader of the picture (a test, a style sheet): written as
// its class and data-* attributes.
struct ShapeRole {
    std::string name;  // e.g. "spoke", "spoke lit", "polygon-side"
    std::vector<std::pair<std::string, std::string>> data;
};

struct LineShape {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int color = 15;  // index into the program's 16 colors
    double width = 1;
    bool dashed = false;
    ShapeRole role;
};

struct CircleShape {
    double cx = 0, cy = 0, r = 0;
    int color = 15;
    bool filled = false;
    ShapeRole role;
};

// A run of text in one color; a text is one or more runs side by side.
struct TextRun {
    std::string text;
    int color = 15;
};

enum class TextAnchor { start, middle, end };

struct TextShape {
    double x = 0, y = 0;  // the baseline's anchor point
    std::vector<TextRun> runs;
    double size = 11;
    TextAnchor anchor = TextAnchor::start;
    bool bold = false;
    ShapeRole role;
};

// One run of text in one color, as both views' pictures write their labels.
TextShape text_at(double x, double y, std::string text, int color, double size = 11,
                  TextAnchor anchor = TextAnchor::start, bool bold = false);

// A group of shapes that belong together (one phase's polygon), with its own role.
struct GroupStart {
    ShapeRole role;
};
struct GroupEnd {};

using Shape = std::variant<LineShape, CircleShape, TextShape, GroupStart, GroupEnd>;

struct Picture {
    double width = 0;
    double height = 0;
    int background = 0;
    std::string title;
    // The picture in words, for a reader who cannot see it.
    std::string description;
    std::vector<Shape> shapes;
};

// A band of the picture, top to bottom in its units, for a page that places its parts apart.
struct PicturePart {
    double top = 0;
    double bottom = 0;
};
PicturePart star_part();               // the star of slots with its heading
PicturePart factors_part();            // the table of winding factors with the lines under it
PicturePart star_and_polygons_part();  // all above the table

// The views after the record so far: empty before both numbers are accepted.
Picture views_picture(const WindingModel& model);
Picture views_picture(std::span<const RecordEntry> record);

}  // namespace lapscheme::views

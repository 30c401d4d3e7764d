// Layout: the star of slots on top, the three phase polygons side by side under it, the
// table of winding factors at the bottom, in a picture 400 units wide. Angles are drawn as a
// student draws them: counterclockwise positive, so a slot that lags the one before lies
// clockwise from it.
#include "views/views_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "views/decimal_text.h"
#include "views/factor_table.h"
#include "views/star_spokes.h"
#include "views/views_words.h"
#include "views/winding_factors.h"

namespace lapscheme::views {

// One text run in one color. The shape's other fields keep their defaults.
TextShape text_at(double x, double y, std::string text, int color, double size, TextAnchor anchor,
                  bool bold) {
    TextShape shape;
    shape.x = x;
    shape.y = y;
    shape.runs.push_back({std::move(text), color});
    shape.size = size;
    shape.anchor = anchor;
    shape.bold = bold;
    return shape;
}

namespace {

constexpr double picture_width = 400;
constexpr double picture_height = 736;
constexpr int text_color = 7;
constexpr int heading_color = 15;
constexpr int problem_color = 12;

constexpr double star_x = 200;
constexpr double star_y = 182;
constexpr double star_radius = 112;
constexpr double bottom_ring_radius = 96;  // inside the spoke labels, outside the axis marks

constexpr double polygons_top = 342;
constexpr double polygon_span = 104;  // the arithmetic sum of a whole phase, drawn

constexpr double table_top = 538;

// A conductor is shown in its phase's color.
int color_of(const Conductor& conductor) {
    return conductor.phase ? color_of_phase(*conductor.phase) : text_color;
}

struct Point {
    double x, y;
};

// A phasor drawn from a point: the picture's y grows downwards.
Point along(Point from, std::complex<double> phasor, double scale) {
    // The y term is negated because the picture's y grows downwards. For example, along({200,
    // 182}, i, 112) gives {200, 70}, straight up from the star's centre.
    return {from.x + scale * phasor.real(), from.y - scale * phasor.imag()};
}

// Only the shaft carries the caller's role. The two barbs take the role "arrow-head".
void add_arrow(std::vector<Shape>& shapes, Point from, Point to, int color, double width,
               ShapeRole role) {
    shapes.push_back(LineShape{from.x, from.y, to.x, to.y, color, width, false, std::move(role)});
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // A zero-length arrow has no direction, so only the shaft is drawn and it gets no head.
    if (length < 1e-9) return;
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    // The head is 7 units long, or half the shaft when that is shorter: a shaft of length 10 gets
    // a head of 5. Each barb is pushed sideways by 0.45 of the head length along the perpendicular
    // (-uy, ux).
    const double head = std::min(7.0, length / 2);
    for (const double side : {-1.0, 1.0}) {
        const double bx = to.x - head * ux + side * head * 0.45 * -uy;
        const double by = to.y - head * uy + side * head * 0.45 * ux;
        shapes.push_back(LineShape{to.x, to.y, bx, by, color, width, false, {"arrow-head", {}}});
    }
}

// The spoke's slot numbers separated by spaces, e.g. "1 19".
std::string slot_list(const Spoke& spoke) {
    std::string list;
    for (const Conductor* c : spoke.slots) {
        if (!list.empty()) list += ' ';
        list += plain_number(c->slot);
    }
    return list;
}

void add_star(std::vector<Shape>& shapes, const WindingModel& model) {
    shapes.push_back(text_at(12, 18, "Star of slots", heading_color, 13, TextAnchor::start, true));
    shapes.push_back(text_at(388, 18,
                             "Z = " + plain_number(model.slot_count) +
                                 ", p' = " + plain_number(model.pole_count) + ", slot angle " +
                                 plain_number(model.slot_angle_deg) + "\u00B0 el.",
                             text_color, 10, TextAnchor::end));
    const Point centre{star_x, star_y};
    shapes.push_back(GroupStart{{"star", {}}});
    for (const Spoke& spoke : spokes_of(model)) {
        const std::complex<double> direction =
            std::polar(1.0, spoke.angle_deg * std::numbers::pi / 180);
        // A spoke is lit when any of its slots is the one just written. A lit spoke is drawn
        // thicker and gets a dot at its tip.
        const bool lit =
            model.slot_just_written &&
            std::any_of(spoke.slots.begin(), spoke.slots.end(),
                        [&](const Conductor* c) { return c->slot == *model.slot_just_written; });
        // The spoke line takes the color of its first conductor's phase.
        const int color = color_of(*spoke.slots.front());
        ShapeRole role{lit ? "spoke lit" : "spoke",
                       {{"slots", slot_list(spoke)}, {"color", std::to_string(color)}}};
        const Point tip = along(centre, direction, star_radius);
        shapes.push_back(LineShape{centre.x, centre.y, tip.x, tip.y, color, lit ? 3.5 : 1.2, false,
                                   std::move(role)});
        if (lit) shapes.push_back(CircleShape{tip.x, tip.y, 4.5, color, true, {"spoke-tip", {}}});

        const Point label = along(centre, direction, star_radius + 10);
        TextShape text;
        text.x = label.x;
        text.y = label.y + 3.5;
        text.size = 9;
        text.bold = lit;
        // Labels on the right start at the spoke's end and labels on the left end there. Labels
        // near the vertical are centred, then moved up when the spoke points up and down when it
        // points down, so the text stays off the tip.
        text.anchor = direction.real() > 0.35    ? TextAnchor::start
                      : direction.real() < -0.35 ? TextAnchor::end
                                                 : TextAnchor::middle;
        if (direction.imag() > 0.35 && text.anchor == TextAnchor::middle) text.y -= 3;
        if (direction.imag() < -0.35 && text.anchor == TextAnchor::middle) text.y += 4;
        for (const Conductor* c : spoke.slots) {
            // Slot numbers are joined by commas in the text color, each in its own conductor's
            // color, so a spoke shared by several phases shows every one of them.
            if (!text.runs.empty()) text.runs.push_back({",", text_color});
            text.runs.push_back({plain_number(c->slot), color_of(*c)});
        }
        text.role = {"spoke-label", {}};
        shapes.push_back(std::move(text));
    }
    // With short coils the bottom layer has belts of its own: a dot for each bottom-layer
    // conductor on an inner ring, on its slot's spoke, in its phase's color.
    if (model.short_pitch) {
        for (const Conductor& c : model.conductors) {
            if (c.layer != Layer::bottom) continue;
            // The dot uses the slot's phasor, so it sits on that slot's spoke, at the inner radius
            // of 96.
            const Point dot = along(centre, slot_phasor(model, c.slot, 1), bottom_ring_radius);
            shapes.push_back(CircleShape{
                dot.x,
                dot.y,
                3,
                color_of(c),
                true,
                {"bottom-layer",
                 {{"slot", plain_number(c.slot)}, {"color", std::to_string(color_of(c))}}}});
        }
    }
    // The phase axes: the direction of each phase's resulting EMF.
    for (const Phase phase : {Phase::u, Phase::v, Phase::w}) {
        const auto sum = phase_sum(model, phase);
        // A phase with no sum, or a zero sum, gets no axis, since normalising it would divide by
        // zero.
        if (!sum || std::abs(*sum) < 1e-9) continue;
        const std::complex<double> direction = *sum / std::abs(*sum);
        const int color = color_of_phase(phase);
        const Point end = along(centre, direction, star_radius * 0.78);
        shapes.push_back(LineShape{centre.x,
                                   centre.y,
                                   end.x,
                                   end.y,
                                   color,
                                   2,
                                   true,
                                   {"phase-axis", {{"phase", std::string(1, letter_of(phase))}}}});
        const Point mark = along(centre, direction, star_radius * 0.62);
        // This circle is drawn in color 0, the value views_picture sets as the background, behind
        // the phase letter.
        shapes.push_back(CircleShape{mark.x, mark.y, 8, 0, true, {"axis-mark", {}}});
        shapes.push_back(text_at(mark.x, mark.y + 4.5, std::string(1, letter_of(phase)), color, 13,
                                 TextAnchor::middle, true));
    }
    shapes.push_back(CircleShape{centre.x, centre.y, 2, text_color, true, {"star-centre", {}}});
    shapes.push_back(GroupEnd{});
}

void add_polygon(std::vector<Shape>& shapes, const WindingModel& model, Phase phase, double left) {
    const int color = color_of_phase(phase);
    const std::string letter(1, letter_of(phase));
    std::size_t total = 0;
    // total counts the phase's conductors in both layers. sides holds indices into
    // model.conductors for the part of the path drawn so far, which the header reports as "sides
    // of total coil sides".
    for (const Conductor& c : model.conductors) total += c.phase == phase ? 1 : 0;
    const std::vector<std::size_t>& sides = model.path_sides[index_of(phase)];

    shapes.push_back(GroupStart{{"polygon",
                                 {{"phase", letter},
                                  {"sides", std::to_string(sides.size())},
                                  {"total", std::to_string(total)}}}});
    shapes.push_back(
        text_at(left + 8, polygons_top + 16, letter, color, 13, TextAnchor::start, true));
    shapes.push_back(
        text_at(left + 124, polygons_top + 16,
                std::to_string(sides.size()) + " of " + std::to_string(total) + " coil sides",
                text_color, 9, TextAnchor::end));
    // A phase with no conductors keeps only its heading. Stopping here also avoids dividing by a
    // total of zero.
    if (total == 0) {
        shapes.push_back(GroupEnd{});
        return;
    }
    // The whole phase's polygon is centred in its panel, so it grows in a fixed frame.
    const double scale = polygon_span / static_cast<double>(total);
    const std::complex<double> whole = phase_sum(model, phase).value_or(0.0);
    const Point centre{left + 66, polygons_top + 88};
    const Point start = along(centre, -whole / 2.0, scale);
    Point head = start;
    std::complex<double> sum = 0;
    // Sides are laid head to tail in path order. sum collects the resultant of the sides drawn so
    // far.
    for (const std::size_t index : sides) {
        const Conductor& c = model.conductors[index];
        const std::complex<double> phasor = conductor_phasor(model, c, 1);
        const Point next = along(head, phasor, scale);
        shapes.push_back(LineShape{head.x,
                                   head.y,
                                   next.x,
                                   next.y,
                                   color_of(c),
                                   1.2,
                                   false,
                                   {"polygon-side", {{"slot", plain_number(c.slot)}}}});
        head = next;
        sum += phasor;
    }
    // The resultant arrow runs from the fixed start to the current head. The ratio divides its
    // length by the number of sides drawn: a sum of length 22.96 over 24 sides prints "22.96 / 24
    // = 0.9567".
    if (!sides.empty()) {
        add_arrow(shapes, start, head, color, 2.2, {"resultant", {}});
        const double arithmetic = static_cast<double>(sides.size());
        // The resulting phasor's length against the arithmetic sum of the sides.
        shapes.push_back(text_at(left + 66, polygons_top + 152, "|\u03A3E| / \u03A3|E|", text_color,
                                 9, TextAnchor::middle));
        TextShape ratio =
            text_at(left + 66, polygons_top + 164,
                    fixed_decimals(std::abs(sum), 2) + " / " + plain_number(arithmetic) + " = " +
                        fixed_decimals(std::abs(sum) / arithmetic, 4),
                    text_color, 9, TextAnchor::middle);
        ratio.role = {"polygon-ratio", {}};
        shapes.push_back(std::move(ratio));
    }
    shapes.push_back(GroupEnd{});
}

void add_factor_table(std::vector<Shape>& shapes, const WindingModel& model) {
    const FactorTable table = factor_table(model);
    // No rows means no heading and no group: the table is left out entirely.
    if (table.rows.empty()) return;
    shapes.push_back(
        text_at(12, table_top, "Winding factors", heading_color, 13, TextAnchor::start, true));
    shapes.push_back(
        text_at(388, table_top, "U, one layer; " + table.pitch, text_color, 10, TextAnchor::end));
    shapes.push_back(GroupStart{{"factors", {}}});
    // Right edges of the four columns. Each cell's role carries its row's first entry as the
    // order.
    const double columns[] = {70, 170, 270, 370};
    const char* headings[] = {"order \u03BD", "k_d", "k_p", "k_w"};
    const double row_height = 13;
    double y = table_top + 20;
    for (int i = 0; i < 4; ++i) {
        shapes.push_back(text_at(columns[i], y, headings[i], heading_color, 10, TextAnchor::end));
    }
    for (const auto& row : table.rows) {
        y += row_height;
        for (std::size_t i = 0; i < row.size(); ++i) {
            TextShape cell = text_at(columns[i], y, row[i], text_color, 10, TextAnchor::end);
            cell.role = {"factor", {{"order", row[0]}}};
            shapes.push_back(std::move(cell));
        }
    }
    shapes.push_back(GroupEnd{});

    // The layers-ratio line is drawn only when it has text, 16 units under the last row. The
    // phase-angles line always follows, 22 units further down.
    if (!table.layers_ratio.empty()) {
        y += 16;
        TextShape layers = text_at(12, y, table.layers_ratio, text_color, 10);
        layers.role = {"layers-ratio", {}};
        shapes.push_back(std::move(layers));
    }
    y += 22;
    TextShape angles = text_at(12, y, table.phase_angles, text_color, 10);
    angles.role = {"phase-angles", {}};
    shapes.push_back(std::move(angles));
}

// The reason in words, over as many lines as it needs.
void add_problem(std::vector<Shape>& shapes, const std::string& problem, double y) {
    constexpr std::size_t line_length = 64;
    std::size_t at = 0;
    // Wraps the text at 64 characters, breaking at the last space at or before that point,
    // provided it lies after the line's start. Otherwise the line is cut hard at 64. Spaces at the
    // break are skipped, and each line goes 13 units lower.
    while (at < problem.size()) {
        std::size_t end = std::min(problem.size(), at + line_length);
        if (end < problem.size()) {
            const std::size_t space = problem.rfind(' ', end);
            if (space != std::string::npos && space > at) end = space;
        }
        TextShape text = text_at(12, y, problem.substr(at, end - at), problem_color, 10);
        text.role = {"problem", {}};
        shapes.push_back(std::move(text));
        at = end;
        while (at < problem.size() && problem[at] == ' ') ++at;
        y += 13;
    }
}

}  // namespace

// Bands in picture units: the star runs from 0 to 326, the factor table from 522 to 736, and the
// star with the polygons from 0 to 522.
PicturePart star_part() { return {0, polygons_top - 16}; }
PicturePart factors_part() { return {table_top - 16, picture_height}; }
PicturePart star_and_polygons_part() { return {0, factors_part().top}; }

Picture views_picture(const WindingModel& model) {
    Picture picture;
    picture.width = picture_width;
    picture.height = picture_height;
    picture.background = 0;
    // Before the pair is entered, the picture keeps its size and has no shapes.
    if (!model.entered) return picture;
    picture.title = "lapscheme views: " + plain_number(model.slot_count) + " slots, " +
                    plain_number(model.pole_count) + " poles";
    picture.description = views_description(model);
    // With no conductors, only the balance problem is drawn, starting at y 24.
    if (model.conductors.empty()) {
        add_problem(picture.shapes, model.balance_problem, 24);
        return picture;
    }
    add_star(picture.shapes, model);
    picture.shapes.push_back(
        text_at(12, polygons_top, "Phase polygons", heading_color, 13, TextAnchor::start, true));
    for (int i = 0; i < 3; ++i) {
        // Three panels 133.33 units apart across the width of 400, for Phase values 0, 1 and 2.
        add_polygon(picture.shapes, model, static_cast<Phase>(i), 133.33 * i);
    }
    add_factor_table(picture.shapes, model);
    // The balance problem starts at y 706, below the factor table.
    if (!model.balance_problem.empty()) add_problem(picture.shapes, model.balance_problem, 706);
    return picture;
}

// Builds the winding model from the record, then draws it as above.
Picture views_picture(std::span<const RecordEntry> record) {
    return views_picture(build_winding_model(record));
}

}  // namespace lapscheme::views

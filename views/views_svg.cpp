/*
 * Writes a Picture as one SVG document. views_svg opens the svg root with its view box, size and
 * font. When the picture has a title, it also writes the title and description that name the
 * picture for screen readers. It then paints a full-size background rectangle and passes each
 * shape, in order, to SvgWriter. SvgWriter visits the Shape variant and writes each alternative
 * through its one XmlWriter, with numbers from number() and colors from svg_ink, so the shapes
 * between a GroupStart and its GroupEnd land inside that g element.
 */
#include "views/views_svg.h"

#include <cstdio>
#include <deque>
#include <variant>
#include <vector>

#include "screen/surface/surface.h"
#include "views/decimal_text.h"
#include "views/xml_writer.h"

namespace lapscheme::views {

namespace {

std::string number(double value) {
    // Two decimals, then trailing zeros and a bare point are cut off: 100.00 loses its two zeros,
    // then its point, and gives 100; the loop stops at the point, so the zeros of the whole part
    // stay.
    std::string s = fixed_decimals(value, 2);
    // 12.50 -> 12.5, 12.00 -> 12: shorter files, same picture.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

class SvgWriter {
  public:
    explicit SvgWriter(const Inks& inks) : inks_(inks) {}
    // std::visit calls the operator() below that matches the shape's alternative, on this same
    // writer, so every element goes into the one xml member.
    void write(const Shape& shape) { std::visit(*this, shape); }

    void operator()(const LineShape& line) {
        std::vector<XmlAttribute> a = {
            {"x1", number(line.x1)},       {"y1", number(line.y1)},
            {"x2", number(line.x2)},       {"y2", number(line.y2)},
            {"stroke", color(line.color)}, {"stroke-width", number(line.width)}};
        if (line.dashed) a.push_back({"stroke-dasharray", svg_dash_pattern});
        role(a, line.role);
        xml.empty("line", a);
    }
    void operator()(const CircleShape& circle) {
        std::vector<XmlAttribute> a = {
            {"cx", number(circle.cx)}, {"cy", number(circle.cy)}, {"r", number(circle.r)}};
        if (circle.filled) {
            a.push_back({"fill", color(circle.color)});
        } else {
            a.push_back({"fill", "none"});
            a.push_back({"stroke", color(circle.color)});
        }
        role(a, circle.role);
        xml.empty("circle", a);
    }
    void operator()(const TextShape& text) {
        const char* anchors[] = {"start", "middle", "end"};
        std::vector<XmlAttribute> a = {{"x", number(text.x)},
                                       {"y", number(text.y)},
                                       {"font-size", number(text.size)},
                                       {"text-anchor", anchors[static_cast<int>(text.anchor)]}};
        if (text.bold) a.push_back({"font-weight", "bold"});
        // The labels' words are in the picture's description.
        a.push_back({"aria-hidden", "true"});
        // With one run its color goes on the text element itself; with several, each tspan carries
        // its own fill instead.
        if (text.runs.size() == 1) a.push_back({"fill", color(text.runs.front().color)});
        role(a, text.role);
        if (text.runs.size() == 1) {
            xml.text_element("text", a, text.runs.front().text);
            return;
        }
        // Runs side by side: any white space between them would show.
        xml.open("text", a, true);
        for (const TextRun& run : text.runs) {
            xml.text_element("tspan", {{"fill", color(run.color)}}, run.text);
        }
        xml.close();
    }
    void operator()(const GroupStart& group) {
        std::vector<XmlAttribute> a;
        role(a, group.role);
        xml.open("g", a);
    }
    void operator()(const GroupEnd&) { xml.close(); }

    XmlWriter xml;

    std::string color(int index) const { return svg_ink(index, inks_); }

  private:
    const Inks& inks_;
    // Names kept alive for the attributes that point at them.
    void role(std::vector<XmlAttribute>& attributes, const ShapeRole& shape_role) {
        // An empty name writes no class; each data pair becomes a data-<name> attribute.
        if (!shape_role.name.empty()) attributes.push_back({"class", shape_role.name});
        for (const auto& [name, value] : shape_role.data) {
            names_.push_back("data-" + name);
            attributes.push_back({names_.back(), value});
        }
    }
    // A deque, because push_back on it moves no earlier string, so the attributes built for
    // earlier shapes keep pointing at live names.
    std::deque<std::string> names_;
};

}  // namespace

std::string svg_ink(int color, const Inks& inks) {
    char text[8];
    // color & 15 keeps the index within 0 to 15, so 17 writes ink 1; the buffer holds the hash
    // sign, six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%06X",
                  static_cast<unsigned>(inks[static_cast<std::size_t>(color & 15)]));
    return text;
}

constexpr const char* title_id = "views-title";
constexpr const char* desc_id = "views-desc";

std::string views_svg(const Picture& picture, const Inks& inks) {
    SvgWriter svg(inks);
    std::vector<XmlAttribute> root = {
        {"xmlns", "http://www.w3.org/2000/svg"},
        {"viewBox", "0 0 " + number(picture.width) + " " + number(picture.height)},
        {"width", number(picture.width)},
        {"height", number(picture.height)},
        {"font-family", svg_font_family}};
    // A screen reader takes the picture as one image named by its title and described by its
    // words, not as the loose numbers of its labels.
    if (!picture.title.empty()) {
        root.push_back({"role", "img"});
        root.push_back({"aria-labelledby", title_id});
        // The description is linked and written only when there is a title too; a description
        // without a title is left out.
        if (!picture.description.empty()) root.push_back({"aria-describedby", desc_id});
    }
    svg.xml.open("svg", root);
    if (!picture.title.empty()) svg.xml.text_element("title", {{"id", title_id}}, picture.title);
    if (!picture.title.empty() && !picture.description.empty()) {
        svg.xml.text_element("desc", {{"id", desc_id}}, picture.description);
    }
    // Written before any shape, so SVG's paint order puts every shape over it; 100% fills the
    // whole viewport whatever the view box.
    svg.xml.empty("rect", {{"class", "background"},
                           {"width", "100%"},
                           {"height", "100%"},
                           {"fill", svg.color(picture.background)}});
    for (const Shape& shape : picture.shapes) svg.write(shape);
    return svg.xml.finish();
}

}  // namespace lapscheme::views

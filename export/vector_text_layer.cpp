/*
 * Builds an SVG group of invisible text from a scene's text runs and splices it into a drawn
 * picture. svg_text_layer writes one text element per run, set on the run's cells and stretched to
 * span them, with a prime after each character found among the scene's primed cells.
 * with_text_layer then inserts that group before the picture's closing tag. The group's
 * fill-opacity of 0 leaves the drawing unchanged, while a reader can still select and search the
 * words.
 */
#include "export/vector_text_layer.h"

#include <algorithm>

#include "screen/surface/surface.h"
#include "views/decimal_text.h"
#include "views/xml_writer.h"

namespace lapscheme::render {

namespace {

// Coordinates and sizes are written with three decimals.
std::string number(double value) { return views::fixed_decimals(value, 3); }

}  // namespace

std::string svg_text_layer(const VectorScene& scene, double font_size) {
    std::string layer;
    for (const VectorShape& shape : scene.shapes) {
        const auto* run = std::get_if<TextRun>(&shape.figure);
        if (run == nullptr) continue;
        // The baseline where the writer sets the glyphs; the length spans the run's cells.
        layer += "<text x=\"" + number(cell_width * (run->column - 1)) + "\" y=\"" +
                 number(cell_height * (run->row - 1) + text_baseline_in_cell) +
                 "\" lengthAdjust=\"spacingAndGlyphs\" textLength=\"" +
                 number(cell_width * static_cast<double>(run->text.size())) + "\">";
        // Characters are escaped one at a time so that a prime can follow exactly the character of
        // a primed cell.
        for (std::size_t i = 0; i < run->text.size(); ++i) {
            const char character = run->text[i];
            layer += views::escape_xml(std::string_view(&character, 1));
            // The cell's column is the run's start column plus the character's place in the run;
            // primed cells are matched by a linear search.
            const PrimedCell cell{run->row, run->column + static_cast<int>(i), character};
            if (std::find(scene.primed_cells.begin(), scene.primed_cells.end(), cell) !=
                scene.primed_cells.end()) {
                layer += prime_text;
            }
        }
        layer += "</text>\n";
    }
    // A scene without text gives an empty string, which with_text_layer takes as nothing to
    // insert.
    if (layer.empty()) return layer;
    return "<g class=\"text-layer\" fill=\"#000000\" fill-opacity=\"0\" "
           "font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" +
           number(font_size) + "\" xml:space=\"preserve\">\n" + layer + "</g>\n";
}

std::string with_text_layer(std::string svg, const std::string& layer) {
    // The last closing tag is used, so the layer lies over the drawing; a picture without that
    // tag, or an empty layer, comes back unchanged.
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos || layer.empty()) return svg;
    svg.insert(end, layer);
    return svg;
}

}  // namespace lapscheme::render

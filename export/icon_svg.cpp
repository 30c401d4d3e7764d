// Colors are written as the screen's palette gives them, #RRGGBB.
#include "export/icon_svg.h"

#include <cstddef>
#include <cstdio>

#include "screen/surface/surface.h"

namespace lapscheme::render {

namespace {

// The buffer of 8 holds '#', six hex digits and the terminator.
std::string palette_hex(int color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X",
                  static_cast<unsigned>(palette_rgb[static_cast<std::size_t>(color)]));
    return text;
}

}  // namespace

std::string icon_svg(const IconGrid& grid) {
    const int n = grid.size;
    // The corner radius is an eighth of the side in grid units, rounded down: 8 for a 64 grid.
    const int radius = n / 8;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(n) +
           "\" height=\"" + std::to_string(n) + "\" viewBox=\"0 0 " + std::to_string(n) + " " +
           std::to_string(n) + "\">\n";
    // The tile is inset by half a unit and is n - 1 wide, so its one-unit stroke, centred on the
    // edge, stays inside the viewBox.
    svg += "<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(n - 1) + "\" height=\"" +
           std::to_string(n - 1) + "\" rx=\"" + std::to_string(radius) + "\" fill=\"" +
           palette_hex(icon_background_color) + "\" stroke=\"" + palette_hex(icon_rim_color) +
           "\"/>\n";
    svg += "<g shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < n; ++y) {
        // x jumps to the end of each run. The row 0, 0, 5, 5, 5, 0 yields a single rectangle at x
        // = 2 with width 3.
        for (int x = 0; x < n;) {
            const int color = grid.at(x, y);
            int end = x + 1;
            while (end < n && grid.at(end, y) == color) ++end;
            // Background runs are skipped because the tile rectangle already fills them.
            if (color != icon_background_color) {
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       palette_hex(color) + "\"/>\n";
            }
            x = end;
        }
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace lapscheme::render

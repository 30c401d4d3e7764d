// lapscheme-make-icon: draws the desktop icon from the program's own logo. The header is
// drawn on the headless host exactly as the program draws it, the three glyphs are cut out
// of the screen, and they are enlarged pixel for pixel onto a rounded black tile like the
// program's screen, with three bars in the phase belt colors beneath them.
//
// Usage: lapscheme-make-icon DIR
// writes DIR/hicolor/<N>x<N>/apps/lapscheme.png for N = 48, 64, 128, 256 and
// DIR/hicolor/scalable/apps/lapscheme.svg.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "export/png_writer.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"

namespace {

using lapscheme::palette_rgb;

// The logo occupies the cells of columns 1 to 7 on rows 1 and 2; the texts start further right.
constexpr int logo_area_width = 7 * lapscheme::cell_width;
constexpr int logo_area_height = 2 * lapscheme::cell_height;

constexpr int background_color = 0;
constexpr int rim_color = 8;

// Color indices on a square grid of size by size icon pixels, row by row.
struct Grid {
    int size = 0;
    std::vector<int> colors;
    int& at(int x, int y) { return colors[static_cast<std::size_t>(y * size + x)]; }
    int at(int x, int y) const { return colors[static_cast<std::size_t>(y * size + x)]; }
};

// The logo pixels as the program draws them: (x, y, color) within the logo area.
struct LogoPixel {
    int x;
    int y;
    int color;
};

std::vector<LogoPixel> draw_logo() {
    const auto host = std::make_unique<lapscheme::HeadlessHost>();
    const auto screen = std::make_unique<lapscheme::ScreenServices>(*host);
    const auto scheme = std::make_unique<lapscheme::WindingScheme>(*screen);
    host->run(*screen, [&scheme] { scheme->draw_header(); });
    std::vector<LogoPixel> pixels;
    for (int y = 0; y < logo_area_height; ++y) {
        for (int x = 0; x < logo_area_width; ++x) {
            const int color = screen->surface().pixel(x, y);
            if (color != background_color) pixels.push_back({x, y, color});
        }
    }
    return pixels;
}

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box bounds_of(const std::vector<LogoPixel>& pixels) {
    Box box{pixels.front().x, pixels.front().y, pixels.front().x, pixels.front().y};
    for (const LogoPixel& p : pixels) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// The logo centred on a tile of grid_size pixels, with one bar under each glyph in the belt
// colors of the slot tables (15, 9, 12). The glyphs' horizontal spans are found in the logo
// itself: columns without a pixel separate them.
Grid lay_out(const std::vector<LogoPixel>& logo, int grid_size) {
    constexpr int gap_to_bars = 6;
    constexpr int bar_height = 3;
    constexpr std::array<int, 3> belt_colors = {15, 9, 12};

    Grid grid{grid_size,
              std::vector<int>(static_cast<std::size_t>(grid_size * grid_size), background_color)};
    const Box box = bounds_of(logo);
    const int left = (grid_size - box.width()) / 2;
    const int top = (grid_size - (box.height() + gap_to_bars + bar_height)) / 2;
    std::vector<bool> column_used(static_cast<std::size_t>(box.width()), false);
    for (const LogoPixel& p : logo) {
        grid.at(left + p.x - box.left, top + p.y - box.top) = p.color;
        column_used[static_cast<std::size_t>(p.x - box.left)] = true;
    }

    std::size_t glyph = 0;
    const int bars_top = top + box.height() + gap_to_bars;
    for (int x = 0; x < box.width() && glyph < belt_colors.size(); ++x) {
        if (!column_used[static_cast<std::size_t>(x)]) {
            if (x > 0 && column_used[static_cast<std::size_t>(x - 1)]) ++glyph;
            continue;
        }
        for (int y = bars_top; y < bars_top + bar_height; ++y) {
            grid.at(left + x, y) = belt_colors[glyph];
        }
    }
    return grid;
}

// Signed distance from (x, y) to the edge of a rounded square of side size and corner
// radius r: negative inside.
double rounded_square_distance(double x, double y, double size, double r) {
    const double half = size / 2;
    const double qx = std::fabs(x - half) - (half - r);
    const double qy = std::fabs(y - half) - (half - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

// RGBA pixels of a size by size icon: the grid enlarged by size / grid.size, clipped to a
// rounded tile with a rim of one grid pixel, its edge smoothed by 4 x 4 samples a pixel.
std::vector<std::uint8_t> paint(const Grid& grid, int size) {
    const int scale = size / grid.size;
    const double radius = size / 8.0;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double d = rounded_square_distance(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4,
                                                             size, radius);
                    if (d <= 0) ++inside;
                }
            }
            if (inside == 0) continue;
            int color = grid.at(x / scale, y / scale);
            const double centre_distance = rounded_square_distance(x + 0.5, y + 0.5, size, radius);
            if (color == background_color && centre_distance > -scale) color = rim_color;
            const std::uint32_t rgb = palette_rgb[static_cast<std::size_t>(color)];
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            out[0] = static_cast<std::uint8_t>(rgb >> 16);
            out[1] = static_cast<std::uint8_t>(rgb >> 8);
            out[2] = static_cast<std::uint8_t>(rgb);
            out[3] = static_cast<std::uint8_t>(inside * 255 / 16);
        }
    }
    return rgba;
}

// The logo's strokes made two pixels thick (each pixel also colours its right and lower
// neighbours), so that they survive being shrunk to the smallest icon.
Grid thickened(const Grid& grid) {
    Grid bold = grid;
    for (int y = 0; y < grid.size; ++y) {
        for (int x = 0; x < grid.size; ++x) {
            const int color = grid.at(x, y);
            if (color == background_color) continue;
            if (x + 1 < grid.size && bold.at(x + 1, y) == background_color)
                bold.at(x + 1, y) = color;
            if (y + 1 < grid.size && bold.at(x, y + 1) == background_color)
                bold.at(x, y + 1) = color;
        }
    }
    return bold;
}

// RGBA pixels shrunk from size to new_size by averaging the area each new pixel covers
// (colors weighted by alpha), which keeps thin strokes visible as softer lines.
std::vector<std::uint8_t> shrunk(const std::vector<std::uint8_t>& rgba, int size, int new_size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(new_size * new_size * 4), 0);
    const double step = static_cast<double>(size) / new_size;
    for (int y = 0; y < new_size; ++y) {
        for (int x = 0; x < new_size; ++x) {
            std::array<double, 4> sum{};
            double area = 0;
            for (int sy = static_cast<int>(y * step); sy < std::ceil((y + 1) * step); ++sy) {
                const double h =
                    std::min<double>(sy + 1, (y + 1) * step) - std::max<double>(sy, y * step);
                for (int sx = static_cast<int>(x * step); sx < std::ceil((x + 1) * step); ++sx) {
                    const double w =
                        std::min<double>(sx + 1, (x + 1) * step) - std::max<double>(sx, x * step);
                    const std::uint8_t* in = &rgba[static_cast<std::size_t>((sy * size + sx) * 4)];
                    const double alpha = in[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += in[c] * alpha * w * h;
                    sum[3] += alpha * w * h;
                    area += w * h;
                }
            }
            std::uint8_t* pixel = &out[static_cast<std::size_t>((y * new_size + x) * 4)];
            for (int c = 0; c < 3; ++c) {
                pixel[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            }
            pixel[3] = static_cast<std::uint8_t>(std::lround(255 * sum[3] / area));
        }
    }
    return out;
}

std::string hex_color(int color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X",
                  static_cast<unsigned>(palette_rgb[static_cast<std::size_t>(color)]));
    return text;
}

// The same grid as an SVG: the rounded tile, its rim, and one rectangle for each horizontal
// run of a color, kept crisp at any size.
std::string svg_of(const Grid& grid) {
    const int n = grid.size;
    const int radius = n / 8;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(n) +
           "\" height=\"" + std::to_string(n) + "\" viewBox=\"0 0 " + std::to_string(n) + " " +
           std::to_string(n) + "\">\n";
    svg += "<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(n - 1) + "\" height=\"" +
           std::to_string(n - 1) + "\" rx=\"" + std::to_string(radius) + "\" fill=\"" +
           hex_color(background_color) + "\" stroke=\"" + hex_color(rim_color) + "\"/>\n";
    svg += "<g shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n;) {
            const int color = grid.at(x, y);
            int end = x + 1;
            while (end < n && grid.at(end, y) == color) ++end;
            if (color != background_color) {
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       hex_color(color) + "\"/>\n";
            }
            x = end;
        }
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lapscheme-make-icon DIR\n";
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
    const std::vector<LogoPixel> logo = draw_logo();
    if (logo.empty()) {
        std::cerr << "lapscheme-make-icon: the header drew no logo\n";
        return 1;
    }

    // The larger sizes enlarge the 64-pixel tile 2 and 4 times. At 48 pixels the logo at its
    // own size would fill the tile edge to edge with one-pixel strokes: it is the 64-pixel tile
    // with strokes made bold, shrunk, so it keeps a margin and reads at a glance.
    const Grid tile = lay_out(logo, 64);
    constexpr std::array<int, 4> sizes = {48, 64, 128, 256};
    for (const int size : sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = root / name / "apps";
        std::filesystem::create_directories(dir);
        const std::filesystem::path path = dir / "lapscheme.png";
        const lapscheme::render::RgbaImage icon{
            size, size,
            size < tile.size ? shrunk(paint(thickened(tile), tile.size), tile.size, size)
                             : paint(tile, size)};
        std::string error;
        if (!lapscheme::render::save_rgba_png(icon, path.string(), error)) {
            std::cerr << "lapscheme-make-icon: " << error << '\n';
            return 1;
        }
    }
    const std::filesystem::path svg_dir = root / "scalable" / "apps";
    std::filesystem::create_directories(svg_dir);
    std::ofstream svg(svg_dir / "lapscheme.svg");
    svg << svg_of(lay_out(logo, 64));
    if (!svg.flush()) {
        std::cerr << "lapscheme-make-icon: cannot write " << (svg_dir / "lapscheme.svg") << '\n';
        return 1;
    }
    return 0;
}

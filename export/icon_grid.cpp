// The tile leaves a gap of a few pixels between the logo and its bars, and centres the two
// together.
#include "export/icon_grid.h"

#include <algorithm>
#include <array>

namespace lapscheme::render {

namespace {

// The smallest rectangle around the logo's pixels, edges inclusive.
struct LogoBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Both edges are inclusive, so a box from column 3 to column 7 is 5 pixels wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Scans every pixel of the logo and stretches the box over each one that is not background. It
// stays empty, and so returns nothing, when the whole logo is background.
std::optional<LogoBox> logo_box(const IndexedImage& logo) {
    std::optional<LogoBox> box;
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            if (logo.at(x, y) == icon_background_color) continue;
            // The box is seeded with the first pixel found, so the zero defaults never pull left
            // or top towards 0.
            if (!box) box = LogoBox{x, y, x, y};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x);
            box->bottom = std::max(box->bottom, y);
        }
    }
    return box;
}

}  // namespace

std::optional<IconGrid> icon_grid(const IndexedImage& logo, int grid_size) {
    constexpr int gap_to_bars = 6;
    constexpr int bar_height = 3;
    constexpr std::array<int, 3> belt_colors = {15, 9, 12};

    const std::optional<LogoBox> box = logo_box(logo);
    if (!box) return std::nullopt;
    IconGrid grid{grid_size, std::vector<int>(static_cast<std::size_t>(grid_size * grid_size),
                                              icon_background_color)};
    // Integer division puts any odd pixel on the right: a 40-pixel logo on a 64 tile starts at
    // column 12.
    const int left = (grid_size - box->width()) / 2;
    // The logo, the gap and the bars are centred as one block. A 30-pixel logo gives 30 + 6 + 3 =
    // 39, so on a 64 tile it starts at row (64 - 39) / 2 = 12.
    const int top = (grid_size - (box->height() + gap_to_bars + bar_height)) / 2;
    // Marks the logo columns that hold a pixel, so the bars are drawn only under glyphs and stop
    // at the gaps between them.
    std::vector<bool> column_used(static_cast<std::size_t>(box->width()), false);
    for (int y = box->top; y <= box->bottom; ++y) {
        for (int x = box->left; x <= box->right; ++x) {
            const int color = logo.at(x, y);
            if (color == icon_background_color) continue;
            grid.at(left + x - box->left, top + y - box->top) = color;
            column_used[static_cast<std::size_t>(x - box->left)] = true;
        }
    }

    // The belt color in use. It advances once for each run of empty columns that follows a used
    // column. For columns used, used, empty, empty, used, the first two get color 0 and the fifth
    // gets color 1.
    std::size_t glyph = 0;
    const int bars_top = top + box->height() + gap_to_bars;
    // Only the first three glyphs get a bar. Columns after the third glyph stay background.
    for (int x = 0; x < box->width() && glyph < belt_colors.size(); ++x) {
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

// Colors are read from the untouched grid, so a pixel painted here never spreads any further.
// Checking bold for background means an original pixel, or one painted earlier, is never
// overwritten.
IconGrid thickened(const IconGrid& grid) {
    IconGrid bold = grid;
    for (int y = 0; y < grid.size; ++y) {
        for (int x = 0; x < grid.size; ++x) {
            const int color = grid.at(x, y);
            if (color == icon_background_color) continue;
            if (x + 1 < grid.size && bold.at(x + 1, y) == icon_background_color)
                bold.at(x + 1, y) = color;
            if (y + 1 < grid.size && bold.at(x, y + 1) == icon_background_color)
                bold.at(x, y + 1) = color;
        }
    }
    return bold;
}

}  // namespace lapscheme::render

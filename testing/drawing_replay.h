// Plays a record of drawing operations back onto a fresh 640 by 480 screen of color indexes,
// the way the screen itself draws them, and notes which operation last set each pixel. A
// record that misses an operation gives a different screen; the owners tell a test which
// pixels a line or a circle still shows at the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <variant>
#include <vector>

#include "screen/raster/raster.h"
#include "screen/surface/drawing_record.h"
#include "screen/surface/surface.h"
#include "screen/text/font.h"

namespace lapscheme::testing {

inline constexpr int no_owner = -1;

struct ReplayedScreen {
    std::vector<std::uint8_t> colors =
        std::vector<std::uint8_t>(static_cast<std::size_t>(screen_width) * screen_height, 0);
    // The index in the record of the operation that last set each pixel; no_owner for a
    // pixel that was cleared or never drawn.
    std::vector<int> owners =
        std::vector<int>(static_cast<std::size_t>(screen_width) * screen_height, no_owner);

    std::uint8_t color(int x, int y) const { return colors[index(x, y)]; }
    int owner(int x, int y) const { return owners[index(x, y)]; }
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
    }
};

inline ReplayedScreen replay(const std::vector<DrawingOperation>& operations) {
    ReplayedScreen screen;
    ReplayedScreen saved;
    const auto set = [&screen](int x, int y, int color, int owner) {
        screen.colors[ReplayedScreen::index(x, y)] = static_cast<std::uint8_t>(color & 15);
        screen.owners[ReplayedScreen::index(x, y)] = owner;
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const int owner = static_cast<int>(i);
        const DrawingOperation& operation = operations[i];
        if (const auto* line = std::get_if<LineDrawn>(&operation)) {
            raster_line(line->x1, line->y1, line->x2, line->y2, line->style,
                        [&](int x, int y) { set(x, y, line->color, owner); });
        } else if (const auto* circle = std::get_if<CircleDrawn>(&operation)) {
            raster_circle(circle->x, circle->y, circle->radius,
                          [&](int x, int y) { set(x, y, circle->color, owner); });
        } else if (const auto* cell = std::get_if<CellPrinted>(&operation)) {
            const auto& glyph = vga_font[cell->character];
            for (int y = 0; y < cell_height; ++y) {
                for (int x = 0; x < cell_width; ++x) {
                    const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0;
                    set(cell_width * (cell->column - 1) + x, cell_height * (cell->row - 1) + y,
                        lit ? cell->color : 0, owner);
                }
            }
        } else if (const auto* cleared = std::get_if<AreaCleared>(&operation)) {
            for (int y = cleared->top; y < cleared->top + cleared->height; ++y) {
                for (int x = cleared->left; x < cleared->left + cleared->width; ++x) {
                    set(x, y, cleared->color, no_owner);
                }
            }
        } else if (const auto* scroll = std::get_if<RowsScrolled>(&operation)) {
            for (int y = cell_height * (scroll->top_row - 1); y < cell_height * scroll->bottom_row;
                 ++y) {
                const bool moved = y + cell_height < cell_height * scroll->bottom_row;
                for (int x = 0; x < screen_width; ++x) {
                    if (moved) {
                        set(x, y, screen.color(x, y + cell_height),
                            screen.owner(x, y + cell_height));
                    } else {
                        set(x, y, 0, no_owner);
                    }
                }
            }
        } else if (const auto* inverted = std::get_if<CellInverted>(&operation)) {
            for (int y = 0; y < cell_height; ++y) {
                for (int x = 0; x < cell_width; ++x) {
                    const int px = cell_width * (inverted->column - 1) + x;
                    const int py = cell_height * (inverted->row - 1) + y;
                    screen.colors[ReplayedScreen::index(px, py)] ^=
                        static_cast<std::uint8_t>(inverted->color & 15);
                }
            }
        } else if (std::holds_alternative<ScreenSaved>(operation)) {
            saved = screen;
        } else if (std::holds_alternative<ScreenRestored>(operation)) {
            screen = saved;
        }
    }
    return screen;
}

}  // namespace lapscheme::testing

// lapscheme-make-icon: draws the desktop icon from the program's own logo. The header is
// drawn on the headless host exactly as the program draws it, the three glyphs are cut out
// of the screen, and the icon writers lay them on a rounded black tile like the program's
// screen, with three bars in the phase belt colors beneath them.
//
// Usage: lapscheme-make-icon DIR
// writes DIR/hicolor/<N>x<N>/apps/lapscheme.png for N = 48, 64, 128, 256 and
// DIR/hicolor/scalable/apps/lapscheme.svg.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "export/icon_grid.h"
#include "export/icon_theme.h"
#include "export/indexed_image.h"
#include "scheme/winding_scheme.h"
#include "screen/host/headless_host.h"
#include "screen/services/screen_services.h"

namespace {

// The logo occupies the cells of columns 1 to 7 on rows 1 and 2; the texts start further right.
constexpr int logo_area_width = 7 * lapscheme::cell_width;
constexpr int logo_area_height = 2 * lapscheme::cell_height;

// The tile the icons are drawn from, in icon pixels: the logo's own pixels with a margin.
constexpr int tile_size = 64;

// The logo's part of the screen once the program has drawn its header.
lapscheme::render::IndexedImage draw_logo() {
    const auto host = std::make_unique<lapscheme::HeadlessHost>();
    const auto screen = std::make_unique<lapscheme::ScreenServices>(*host);
    const auto scheme = std::make_unique<lapscheme::WindingScheme>(*screen);
    host->run(*screen, [&scheme] { scheme->draw_header(); });
    return lapscheme::render::enlarged_part(screen->surface().copy(), 0, 0, logo_area_width,
                                            logo_area_height, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lapscheme-make-icon DIR\n";
        return 2;
    }
    const std::optional<lapscheme::render::IconGrid> tile =
        lapscheme::render::icon_grid(draw_logo(), tile_size);
    if (!tile) {
        std::cerr << "lapscheme-make-icon: the header drew no logo\n";
        return 1;
    }
    std::string error;
    if (!lapscheme::render::save_icon_theme(argv[1], *tile, error)) {
        std::cerr << "lapscheme-make-icon: " << error << '\n';
        return 1;
    }
    return 0;
}

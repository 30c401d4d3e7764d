// The larger sizes enlarge the 64-pixel tile 2 and 4 times. At 48 pixels the logo at its
// own size would fill the tile edge to edge with one-pixel strokes: it is the 64-pixel tile
// with strokes made bold, shrunk, so it keeps a margin and reads at a glance.
#include "export/icon_theme.h"

#include <array>
#include <system_error>

#include "export/icon_paint.h"
#include "export/icon_svg.h"
#include "export/output_file.h"
#include "export/png_writer.h"
#include "export/rgba_shrink.h"

namespace lapscheme::render {

namespace {

constexpr std::array<int, 4> icon_sizes = {48, 64, 128, 256};

bool make_folder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) error = "cannot make " + folder.string() + ": " + failure.message();
    return !failure;
}

RgbaImage icon_of_size(const IconGrid& tile, int size) {
    if (size >= tile.size) return painted_icon(tile, size);
    return shrunk(painted_icon(thickened(tile), tile.size), size, size);
}

}  // namespace

bool save_icon_theme(const std::filesystem::path& dir, const IconGrid& tile, std::string& error) {
    const std::filesystem::path root = dir / "hicolor";
    for (const int size : icon_sizes) {
        const std::filesystem::path folder =
            root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        if (!make_folder(folder, error) ||
            !save_rgba_png(icon_of_size(tile, size), (folder / "lapscheme.png").string(), error)) {
            return false;
        }
    }
    const std::filesystem::path folder = root / "scalable" / "apps";
    return make_folder(folder, error) &&
           write_file_whole((folder / "lapscheme.svg").string(), icon_svg(tile), error);
}

}  // namespace lapscheme::render

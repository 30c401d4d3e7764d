// The screen one to one, through the same writer that lapscheme-render saves with.
#include "testing/screen_png.h"

#include "export/indexed_image.h"
#include "export/png_writer.h"

namespace lapscheme::testing {

bool save_screen_png(const Pixels& surface, const std::string& path, std::string& error) {
    return render::save_png(render::enlarged(surface, 1), path, error);
}

}  // namespace lapscheme::testing

// Writes the screen's vector shapes as an SVG picture or a one-page PDF with cairo. The SVG is
// the 640 by 480 screen itself, to be placed and scaled like the PNG; the PDF is a sheet of
// paper with the screen fitted and centred on it, its text set in a monospaced font that the
// file carries, so it can be selected and searched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "export/vector_scene.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

enum class PaperSize {
    a4,      // 297 by 210 mm, landscape
    letter,  // 11 by 8.5 inches, landscape
};

// The font the text cells are set in (from Debian's fonts-dejavu-core).
inline constexpr const char* text_font_family = "DejaVu Sans Mono";

// The file's bytes; false with error set when cairo fails.
bool encode_svg(const VectorScene& scene, const Inks& inks, std::vector<std::uint8_t>& bytes,
                std::string& error);
bool encode_pdf(const VectorScene& scene, const Inks& inks, PaperSize paper,
                const std::string& title, std::vector<std::uint8_t>& bytes, std::string& error);

// Write the file to path, replacing a file there only once it is whole; on failure no file
// is left behind and error says what went wrong.
bool save_svg(const VectorScene& scene, const Inks& inks, const std::string& path,
              std::string& error);
bool save_pdf(const VectorScene& scene, const Inks& inks, PaperSize paper, const std::string& title,
              const std::string& path, std::string& error);

// The page in PDF points (1/72 inch), landscape.
struct PageSize {
    double width;
    double height;
};
PageSize page_size(PaperSize paper);

// Where the screen lands on the page: fitted inside the margins, centred.
struct Placement {
    double scale;  // PDF points per screen pixel
    double left;
    double top;
};
Placement place_on_page(PageSize page);

}  // namespace lapscheme::render

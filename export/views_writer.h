// The views as a PDF page the size of the picture or as a PNG, drawn through cairo from the
// views' picture description (the SVG is views_svg's text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/surface/light_palette.h"
#include "views/views_picture.h"

namespace lapscheme::render {

// PNG pixels per unit of the picture: 400 units wide make 800 pixels.
inline constexpr int views_png_scale = 2;

bool encode_views_pdf(const views::Picture& picture, const Inks& inks,
                      std::vector<std::uint8_t>& bytes, std::string& error);
bool encode_views_png(const views::Picture& picture, const Inks& inks,
                      std::vector<std::uint8_t>& bytes, std::string& error);

// Written whole or not at all, as every picture of the render tool.
bool save_views_pdf(const views::Picture& picture, const Inks& inks, const std::string& path,
                    std::string& error);
bool save_views_png(const views::Picture& picture, const Inks& inks, const std::string& path,
                    std::string& error);

}  // namespace lapscheme::render

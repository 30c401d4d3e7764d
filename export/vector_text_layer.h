// cairo's SVG sets the screen's text as glyph outlines, which a reader cannot copy. This
// layer puts the same text over it, invisible, run by run on the same text cells, so that
// copying from the picture gives the words the screen shows (a bottom-layer number with
// its prime).
#pragma once

#include <string>

#include "export/vector_scene.h"

namespace lapscheme::render {

// An SVG group of one transparent text element a run, in screen pixels, the font at
// font_size; empty when the scene holds no text.
std::string svg_text_layer(const VectorScene& scene, double font_size);

// svg with the layer placed last, just before its closing tag.
std::string with_text_layer(std::string svg, const std::string& layer);

}  // namespace lapscheme::render

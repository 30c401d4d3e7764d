// Shrinking a full-color picture by any factor, as the smallest desktop icon is made from a
// larger one: each new pixel the average of the area it covers, so thin strokes stay visible
// as softer lines instead of vanishing between sampled pixels.
#pragma once

#include "export/rgba_image.h"

namespace lapscheme::render {

// image shrunk to new_width by new_height (no larger than image): each new pixel averages the
// part of every old pixel it covers; colors are weighted by their alpha, so a transparent
// pixel does not darken an opaque neighbour, and alpha is the covered area's mean.
RgbaImage shrunk(const RgbaImage& image, int new_width, int new_height);

}  // namespace lapscheme::render

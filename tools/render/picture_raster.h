// A views picture as pixels of the program's 16 color indexes, drawn with cairo without
// smoothing so that every pixel is one of the inks: the frames of the field's GIF.
#pragma once

#include "export/indexed_image.h"
#include "views/views_picture.h"

namespace lapscheme::render {

// The picture at one pixel a unit, its width and height rounded up.
IndexedImage raster_picture(const views::Picture& picture);

}  // namespace lapscheme::render

// The handout: one landscape page (A4 or Letter) to print in color or in grey, with the
// finished scheme in the light palette, the phase and current of every conductor in letters
// and signs, a legend of its marks, the pair in words and numbers, the star of slots, the
// winding factors and the MMF staircase, and, given the course's address, the link that
// opens the page at this scheme, printed and as a QR code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/handout_conductors.h"
#include "export/handout_layout.h"
#include "export/vector_scene.h"
#include "export/vector_writer.h"
#include "views/views_picture.h"
#include "views/winding_model.h"

namespace lapscheme::render {

struct HandoutContent {
    VectorScene scene;          // the finished screen
    views::WindingModel model;  // the winding as the run drew it
    std::string link;           // empty: no link and no QR code
    // Where the slot numbers of both layers stand, to name the belts beside the scheme.
    std::vector<NumberRow> number_rows;
    PaperSize paper = PaperSize::a4;
};

// Where the parts of this content lie on its page.
HandoutLayout handout_layout_of(const HandoutContent& content);

bool encode_handout(const HandoutContent& content, std::vector<std::uint8_t>& bytes,
                    std::string& error);
bool save_handout(const HandoutContent& content, const std::string& path, std::string& error);

}  // namespace lapscheme::render

// The handout: one A4 landscape page to print in color or in grey, with the finished scheme
// in the light palette, a legend of its marks, the pair in words and numbers, the star of
// slots and the winding factors, and, given the course's address, the link that opens the
// page at this scheme, printed and as a QR code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/vector_scene.h"
#include "views/views_picture.h"
#include "views/winding_model.h"

namespace lapscheme::render {

// A top-layer slot number's text row (1 to 30) and color, in its pole column.
struct NumberRow {
    int row = 0;
    int color = 0;
    double pole_column = 0;
};

struct HandoutContent {
    VectorScene scene;          // the finished screen
    views::WindingModel model;  // the winding as the run drew it
    std::string link;           // empty: no link and no QR code
    // Where the phase belts of the first pole column stand, to be named beside the scheme.
    std::vector<NumberRow> top_layer_rows;
};

// A phase's letter beside the rows of its belt in the first pole column.
struct BeltName {
    double middle_y = 0;  // screen pixels
    int color = 0;
    char letter = 'U';
};
std::vector<BeltName> belt_names(const std::vector<NumberRow>& rows);

bool encode_handout(const HandoutContent& content, std::vector<std::uint8_t>& bytes,
                    std::string& error);
bool save_handout(const HandoutContent& content, const std::string& path, std::string& error);

}  // namespace lapscheme::render

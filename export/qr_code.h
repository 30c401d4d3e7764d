// The QR code of a link, from libqrencode: which modules are dark, for the handout to draw
// as squares that a phone's camera reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lapscheme::render {

struct QrModules {
    int size = 0;            // modules on a side, without the quiet zone
    std::vector<bool> dark;  // row by row
    bool at(int row, int column) const {
        return dark[static_cast<std::size_t>(row * size + column)];
    }
};

// None when the text is too long for any QR code.
std::optional<QrModules> qr_modules(const std::string& text);

}  // namespace lapscheme::render

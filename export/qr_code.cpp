#include "export/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace lapscheme::render {

std::optional<QrModules> qr_modules(const std::string& text) {
    // Level M survives a smudge on paper; version 0 lets libqrencode pick the smallest code.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code) return std::nullopt;
    QrModules modules;
    modules.size = code->width;
    modules.dark.resize(static_cast<std::size_t>(code->width) * code->width);
    for (std::size_t i = 0; i < modules.dark.size(); ++i) {
        modules.dark[i] = (code->data[i] & 1) != 0;  // bit 0: a dark module
    }
    return modules;
}

}  // namespace lapscheme::render

// Writing a finished picture file so that a reader never sees half of it: the bytes go to
// a temporary file beside the target, which is then renamed over it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme::render {

// On failure no file is left behind and error says what went wrong; returns false.
bool write_file_whole(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error);

// The same for a text file: a CSV table, an SVG picture.
bool write_file_whole(const std::string& path, std::string_view text, std::string& error);

// Fills bytes with a picture file's contents; false with error set when its library fails.
using PictureEncoder = std::function<bool(std::vector<std::uint8_t>& bytes, std::string& error)>;

// Writes the bytes that encode gives to path as write_file_whole does; when encode fails,
// nothing is written and error names the path and the library's reason.
bool save_encoded(const std::string& path, const PictureEncoder& encode, std::string& error);

}  // namespace lapscheme::render

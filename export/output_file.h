// Writing a finished picture file so that a reader never sees half of it: the bytes go to
// a temporary file beside the target, which is then renamed over it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lapscheme::render {

// On failure no file is left behind and error says what went wrong; returns false.
bool write_file_whole(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error);

// The same for a text file: a CSV table, an SVG picture.
bool write_file_whole(const std::string& path, std::string_view text, std::string& error);

}  // namespace lapscheme::render

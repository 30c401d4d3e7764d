// Turning color indices into 32-bit pixels through the 16-color palette. The frame
// thread does this for the whole surface whenever it changed, so it runs at memory speed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lapscheme {

// Writes 0xFF000000 | palette_rgb[index & 15] for each of count indices.
void convert_through_palette(const std::uint8_t* indices, std::uint32_t* pixels, std::size_t count);

// The same, one pixel at a time: the reference the fast path is checked against.
void convert_through_palette_plain(const std::uint8_t* indices, std::uint32_t* pixels,
                                   std::size_t count);

}  // namespace lapscheme

// Turning color indices into 32-bit pixels through the 16-color palette, in the byte order
// OpenGL takes as GL_RGBA/GL_UNSIGNED_BYTE (and a canvas as its image data): red, green,
// blue, alpha in memory, so the upload copies the rows without reordering their bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lapscheme {

// The pixel of palette color index & 15, fully opaque, with its bytes red, green, blue,
// alpha in memory (on this machine's byte order).
std::uint32_t rgba_pixel(int index);

// Writes rgba_pixel(indices[i]) for each of count indices.
void convert_to_rgba(const std::uint8_t* indices, std::uint32_t* pixels, std::size_t count);

// The same, one pixel at a time: the reference the fast path is checked against.
void convert_to_rgba_plain(const std::uint8_t* indices, std::uint32_t* pixels, std::size_t count);

}  // namespace lapscheme

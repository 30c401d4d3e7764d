/*
 * Turns 16-color index bytes into 32-bit pixels whose bytes in memory are red, green, blue, then
 * 0xFF, taken from palette_rgb. Only the low four bits of each index count, so every path gives
 * the same pixel for the same byte. On x86, convert_to_rgba uses the SSSE3 path when the processor
 * has it: that path converts whole blocks of sixteen and hands the tail to the plain loop.
 */
#include "screen/surface/palette_convert.h"

#include <array>
#include <cstring>

#include "screen/surface/surface.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LAPSCHEME_HAVE_SSSE3_PATH 1
#endif

namespace lapscheme {

namespace {

// The memcpy fixes the byte order in memory on any endianness: 0xFF8000 becomes the bytes FF 80 00
// FF.
std::array<std::uint32_t, 16> make_rgba_palette() {
    std::array<std::uint32_t, 16> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(palette_rgb[i] >> 16),
                                       static_cast<std::uint8_t>(palette_rgb[i] >> 8),
                                       static_cast<std::uint8_t>(palette_rgb[i]), 0xFF};
        std::memcpy(&pixels[i], bytes, sizeof bytes);
    }
    return pixels;
}

const std::array<std::uint32_t, 16> rgba_palette = make_rgba_palette();

}  // namespace

// The mask keeps any int in range: 17 gives entry 1, -1 gives entry 15.
std::uint32_t rgba_pixel(int index) { return rgba_palette[static_cast<std::size_t>(index & 15)]; }

void convert_to_rgba_plain(const std::uint8_t* indices, std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = rgba_palette[indices[i] & 15];
}

#ifdef LAPSCHEME_HAVE_SSSE3_PATH
namespace {

// Sixteen colors fit one shuffle table per channel: pshufb looks up sixteen pixels at
// once, and the unpacks interleave the channels into red, green, blue, alpha bytes.
__attribute__((target("ssse3"))) void convert_ssse3(const std::uint8_t* indices,
                                                    std::uint32_t* pixels, std::size_t count) {
    // One table per channel, indexed by color, so one shuffle looks up that channel for sixteen
    // pixels.
    alignas(16) std::uint8_t blue[16], green[16], red[16];
    for (int i = 0; i < 16; ++i) {
        blue[i] = static_cast<std::uint8_t>(palette_rgb[i] & 0xFF);
        green[i] = static_cast<std::uint8_t>((palette_rgb[i] >> 8) & 0xFF);
        red[i] = static_cast<std::uint8_t>((palette_rgb[i] >> 16) & 0xFF);
    }
    const __m128i blue_table = _mm_load_si128(reinterpret_cast<const __m128i*>(blue));
    const __m128i green_table = _mm_load_si128(reinterpret_cast<const __m128i*>(green));
    const __m128i red_table = _mm_load_si128(reinterpret_cast<const __m128i*>(red));
    const __m128i low_nibble = _mm_set1_epi8(0x0F);
    const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));

    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i index = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + i));
        // pshufb writes zero wherever an index byte has its high bit set; the mask prevents that
        // and matches the plain loop's & 15.
        index = _mm_and_si128(index, low_nibble);
        const __m128i b = _mm_shuffle_epi8(blue_table, index);
        const __m128i g = _mm_shuffle_epi8(green_table, index);
        const __m128i r = _mm_shuffle_epi8(red_table, index);
        // The byte unpacks give r g pairs and b 0xFF pairs; the 16-bit unpacks below join them
        // into r g b a for four pixels per store, pixels 0-3, 4-7, 8-11 and 12-15 in turn.
        const __m128i rg_low = _mm_unpacklo_epi8(r, g);
        const __m128i rg_high = _mm_unpackhi_epi8(r, g);
        const __m128i ba_low = _mm_unpacklo_epi8(b, alpha);
        const __m128i ba_high = _mm_unpackhi_epi8(b, alpha);
        auto* out = reinterpret_cast<__m128i*>(pixels + i);
        _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(rg_low, ba_low));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(rg_low, ba_low));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(rg_high, ba_high));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(rg_high, ba_high));
    }
    convert_to_rgba_plain(indices + i, pixels + i, count - i);
}

}  // namespace
#endif

void convert_to_rgba(const std::uint8_t* indices, std::uint32_t* pixels, std::size_t count) {
#ifdef LAPSCHEME_HAVE_SSSE3_PATH
    // Asked once, on the first call; every later call reuses the answer.
    static const bool have_ssse3 = __builtin_cpu_supports("ssse3");
    if (have_ssse3) {
        convert_ssse3(indices, pixels, count);
        return;
    }
#endif
    convert_to_rgba_plain(indices, pixels, count);
}

}  // namespace lapscheme

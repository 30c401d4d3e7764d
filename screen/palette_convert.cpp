/*
 * Turns color indices into opaque 32-bit pixels through the 16-entry palette, using only the low
 * four bits of each index. convert_through_palette picks the SSSE3 path when it is built for x86
 * and the processor has SSSE3, and the plain loop otherwise. The SSSE3 path converts sixteen
 * indices per step and hands any remainder to the plain loop, so both paths give the same pixels
 * for any count.
 */
#include "screen/palette_convert.h"

#include "screen/screen_services.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LAPSCHEME_HAVE_SSSE3_PATH 1
#endif

namespace lapscheme {

void convert_through_palette_plain(const std::uint8_t* indices, std::uint32_t* pixels,
                                   std::size_t count) {
    // The mask keeps every byte inside the table, so index 0x17 reads palette_rgb[7].
    for (std::size_t i = 0; i < count; ++i) pixels[i] = 0xFF000000u | palette_rgb[indices[i] & 15];
}

#ifdef LAPSCHEME_HAVE_SSSE3_PATH
namespace {

// Sixteen colors fit one shuffle table per channel: pshufb looks up sixteen pixels at
// once, and the unpacks interleave the channels into blue, green, red, alpha bytes.
__attribute__((target("ssse3"))) void convert_ssse3(const std::uint8_t* indices,
                                                    std::uint32_t* pixels, std::size_t count) {
    // palette_rgb holds 0xRRGGBB, so it is split into one byte table per channel. The tables are
    // aligned to 16 because _mm_load_si128 needs an aligned address.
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
        // pshufb gives zero for a lane whose index byte has its top bit set. The mask keeps the
        // plain loop's & 15, so both paths agree on every byte.
        index = _mm_and_si128(index, low_nibble);
        const __m128i b = _mm_shuffle_epi8(blue_table, index);
        const __m128i g = _mm_shuffle_epi8(green_table, index);
        const __m128i r = _mm_shuffle_epi8(red_table, index);
        // bg_low pairs blue and green of pixels 0 to 7, and ra_low pairs red with 0xFF.
        // Interleaving these pairs as 16-bit units yields the bytes b g r FF for each pixel. On
        // little-endian x86 that reads as the uint32 0xFFRRGGBB.
        const __m128i bg_low = _mm_unpacklo_epi8(b, g);
        const __m128i bg_high = _mm_unpackhi_epi8(b, g);
        const __m128i ra_low = _mm_unpacklo_epi8(r, alpha);
        const __m128i ra_high = _mm_unpackhi_epi8(r, alpha);
        auto* out = reinterpret_cast<__m128i*>(pixels + i);
        // The four stores write pixels 0–3, 4–7, 8–11 and 12–15 of this block.
        _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(bg_low, ra_low));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(bg_low, ra_low));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(bg_high, ra_high));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(bg_high, ra_high));
    }
    // The remainder goes to the plain loop: for count 37 the vector loop covers 32 indices and
    // this call converts 5. Below 16 the vector loop never runs.
    convert_through_palette_plain(indices + i, pixels + i, count - i);
}

}  // namespace
#endif

void convert_through_palette(const std::uint8_t* indices, std::uint32_t* pixels,
                             std::size_t count) {
#ifdef LAPSCHEME_HAVE_SSSE3_PATH
    // A function-local static is set once, by the first call, even when threads race to make it.
    static const bool have_ssse3 = __builtin_cpu_supports("ssse3");
    if (have_ssse3) {
        convert_ssse3(indices, pixels, count);
        return;
    }
#endif
    convert_through_palette_plain(indices, pixels, count);
}

}  // namespace lapscheme

// Source over on 32-bit pixels with the arithmetic of SDL's own blit of a blended surface: each
// channel of the source, its alpha taken as 255, times alpha / 256, plus the destination's times
// (255 - alpha) / 256; alpha 255 copies and alpha 0 keeps. Pictures drawn here match SDL's.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace frontend {

inline void blendPixel(std::uint32_t& dst, std::uint32_t src, std::uint32_t alpha, std::uint32_t alphaMask) {
    if (alpha == 255) {
        dst = src;
        return;
    }
    if (alpha == 0) return;
    const std::uint32_t s = src | alphaMask, d = dst, k = 255 - alpha;
    // Two channels at a time.
    const auto lanes = [](std::uint32_t v, std::uint32_t m) { return ((v & 0x00ff00ffu) * m >> 8) & 0x00ff00ffu; };
    const std::uint32_t lo = lanes(s, alpha) + lanes(d, k);
    const std::uint32_t hi = lanes(s >> 8, alpha) + lanes(d >> 8, k);
    dst = lo | (hi << 8);
}

// `count` source pixels, each with its own alpha (at `alphaShift`), over `dst`.
inline void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count, int alphaShift) {
    const std::uint32_t alphaMask = 0xffu << alphaShift;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi32(0xff), full = _mm_set1_epi16(255);
    const __m128i mask = _mm_set1_epi32(static_cast<int>(alphaMask)), shift = _mm_cvtsi32_si128(alphaShift);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a = _mm_and_si128(_mm_srl_epi32(s, shift), byte);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, byte);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        // The alpha in both 16-bit halves of each pixel, then spread over its four channels.
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i so = _mm_or_si128(s, mask);
        const auto half = [&](__m128i sv, __m128i dv, __m128i av) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sv, av), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_sub_epi16(full, av)), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(so, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2));
        const __m128i hi = half(_mm_unpackhi_epi8(so, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2));
        __m128i r = _mm_packus_epi16(lo, hi);
        r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, r));
        r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
    }
#endif
    for (; i < count; ++i) blendPixel(dst[i], src[i], (src[i] >> alphaShift) & 0xffu, alphaMask);
}

// One colour with one alpha (neither 0 nor 255) over `count` pixels.
inline void blendSolid(std::uint32_t* dst, int count, std::uint32_t src, std::uint32_t alpha, std::uint32_t alphaMask) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src | alphaMask)), zero);
    const __m128i part = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(alpha))), 8);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - alpha));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_add_epi16(part, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8));
        const __m128i hi = _mm_add_epi16(part, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) blendPixel(dst[i], src, alpha, alphaMask);
}

}  // namespace frontend

#pragma once

// Looking for characters in UTF-16 text eight at a time where the processor
// has SSE2 (every x86-64 one), one at a time elsewhere. VRES_SCAN_SSE2 tells
// the lesson library's other block-wise code that SSE2 is there; VRES_NO_SSE2
// builds the plain loops everywhere, as on a processor without it.

#include <QtAlgorithms>

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(VRES_NO_SSE2)
#include <emmintrin.h>
#define VRES_SCAN_SSE2 1
#endif

// The first of [p, end) that is a or b, or end.
inline const char16_t* findEither(const char16_t* p, const char16_t* const end, char16_t a, char16_t b)
{
#ifdef VRES_SCAN_SSE2
    const __m128i a8 = _mm_set1_epi16(short(a));
    const __m128i b8 = _mm_set1_epi16(short(b));
    for (; end - p >= 8; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(chars, a8), _mm_cmpeq_epi16(chars, b8));
        if (const unsigned m = unsigned(_mm_movemask_epi8(found)))
            return p + qCountTrailingZeroBits(m) / 2;
    }
#endif
    while (p != end && *p != a && *p != b)
        ++p;
    return p;
}

// The first of [p, end) that is c, or end.
inline const char16_t* findChar(const char16_t* p, const char16_t* const end, char16_t c)
{
#ifdef VRES_SCAN_SSE2
    const __m128i c8 = _mm_set1_epi16(short(c));
    for (; end - p >= 8; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chars, c8))))
            return p + qCountTrailingZeroBits(m) / 2;
    }
#endif
    while (p != end && *p != c)
        ++p;
    return p;
}

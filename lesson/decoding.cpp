#include "decoding.h"

#include "scan.h"

#include <QStringDecoder>

namespace {

constexpr char16_t kUndefined = 0xFFFD;

// Windows-1253, bytes 0x80..0xFF.
constexpr char16_t kWindows1253High[128] = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    kUndefined, 0x2030, kUndefined, 0x2039, kUndefined, kUndefined, kUndefined, kUndefined, // 88
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    kUndefined, 0x2122, kUndefined, 0x203A, kUndefined, kUndefined, kUndefined, kUndefined, // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, kUndefined, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, // C8
    0x03A0, 0x03A1, kUndefined, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, kUndefined, // F8
};

// Windows-1253, all 256 bytes: one load a character.
struct Windows1253Table {
    char16_t c[256];
};

constexpr Windows1253Table makeWindows1253Table()
{
    Windows1253Table t{};
    for (int b = 0; b < 0x80; ++b)
        t.c[b] = char16_t(b);
    for (int b = 0; b < 0x80; ++b)
        t.c[0x80 + b] = kWindows1253High[b];
    return t;
}

constexpr Windows1253Table kWindows1253 = makeWindows1253Table();

inline char16_t fromWindows1253(unsigned char byte)
{
    return kWindows1253.c[byte];
}

// Decodes n bytes of Windows-1253 into out, four at a time: the loads of
// neighbouring bytes do not wait on each other.
void decodeWindows1253Run(const unsigned char* in, qsizetype n, char16_t* out)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const char16_t a = kWindows1253.c[in[i]];
        const char16_t b = kWindows1253.c[in[i + 1]];
        const char16_t c = kWindows1253.c[in[i + 2]];
        const char16_t d = kWindows1253.c[in[i + 3]];
        out[i] = a;
        out[i + 1] = b;
        out[i + 2] = c;
        out[i + 3] = d;
    }
    for (; i < n; ++i)
        out[i] = kWindows1253.c[in[i]];
}

// Sixteen bytes at a time where the processor has SSE2 (every x86-64 one):
// ASCII, and the Greek letters 0xC0..0xFE but for the undefined 0xD2, which
// all lie 0x2D0 below their code points, are decoded by one addition; a block
// holding any other byte goes through the table.
#ifdef VRES_SCAN_SSE2
constexpr qsizetype kBlock = 16;

inline __m128i loadBlock(const unsigned char* in)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
}

// The places of CR and LF in the block, one bit each.
inline unsigned lineEndsIn(__m128i block)
{
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')));
    return unsigned(_mm_movemask_epi8(ends));
}

// Writes the block's 16 characters to out; in holds the block's bytes.
inline void decodeBlock(__m128i block, const unsigned char* in, char16_t* out)
{
    // As signed bytes 0xC0..0xFF are -64..-1: above -65 lie ASCII and those.
    const __m128i inRange = _mm_cmpgt_epi8(block, _mm_set1_epi8(-65));
    const __m128i undefined = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(char(0xD2))),
                                           _mm_cmpeq_epi8(block, _mm_set1_epi8(char(0xFF))));
    if (_mm_movemask_epi8(_mm_andnot_si128(undefined, inRange)) != 0xFFFF) {
        decodeWindows1253Run(in, kBlock, out);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i greek = _mm_cmpgt_epi8(zero, block);
    const __m128i shift = _mm_set1_epi16(0x2D0);
    const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(block, zero), _mm_and_si128(_mm_unpacklo_epi8(greek, greek), shift));
    const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(block, zero), _mm_and_si128(_mm_unpackhi_epi8(greek, greek), shift));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), hi);
}
#endif

// Whether text is in NFC as it stands: made only of characters that NFC
// keeps whatever stands around them (ASCII and Latin up to U+02FF, the Greek
// block but for U+0374, U+037E and U+0387, which NFC replaces, the dashes,
// quotes and dots U+2010..U+2027, the euro sign). A combining accent, or
// anything else, leaves the text to Qt's normalisation.
bool staysNfc(const QString& text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x300)
            continue;
        if (c >= 0x370 && c <= 0x3FF && c != 0x374 && c != 0x37E && c != 0x387)
            continue;
        if ((c >= 0x2010 && c <= 0x2027) || c == 0x20AC)
            continue;
        return false;
    }
    return true;
}

} // namespace

namespace lessondecoding {

bool mightBeUtf8WithMultibyte(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    bool multibyte = false;
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int continuations;
        if (lead >= 0xC0 && lead < 0xE0)
            continuations = 1;
        else if (lead >= 0xE0 && lead < 0xF0)
            continuations = 2;
        else if (lead >= 0xF0 && lead < 0xF8)
            continuations = 3;
        else
            return false;
        if (end - p < continuations)
            return false;
        for (int i = 0; i < continuations; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
        }
        multibyte = true;
    }
    return multibyte;
}

void decodeWindows1253(const unsigned char* in, qsizetype n, char16_t* out)
{
    qsizetype i = 0;
#ifdef VRES_SCAN_SSE2
    for (; n - i >= kBlock; i += kBlock)
        decodeBlock(loadBlock(in + i), in + i, out + i);
#endif
    decodeWindows1253Run(in + i, n - i, out + i);
}

qsizetype decodeWindows1253Line(const unsigned char* in, qsizetype n, QString& line)
{
    qsizetype i = 0;
#ifdef VRES_SCAN_SSE2
    for (; n - i >= kBlock; i += kBlock) {
        if (line.size() < i + kBlock)
            line.resize(i + kBlock); // grows its block by half or more
        const __m128i block = loadBlock(in + i);
        decodeBlock(block, in + i, reinterpret_cast<char16_t*>(line.data()) + i);
        if (const unsigned ends = lineEndsIn(block))
            return i + qCountTrailingZeroBits(ends);
    }
#endif
    qsizetype end = i;
    while (end < n && in[end] != '\r' && in[end] != '\n')
        ++end;
    if (line.size() < end)
        line.resize(end);
    decodeWindows1253Run(in + i, end - i, reinterpret_cast<char16_t*>(line.data()) + i);
    return end;
}

std::optional<QString> decodeCommonUtf8(QByteArrayView bytes)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    // The length of the sequence at p if it is one of those, else 0.
    const auto sequence = [end](const unsigned char* p) -> int {
        const unsigned lead = p[0];
        const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
        if (lead - 0xC2 <= 0xDF - 0xC2)
            return end - p >= 2 && continuation(p[1]) ? 2 : 0;
        if (lead - 0xE1 <= 0xEC - 0xE1)
            return end - p >= 3 && continuation(p[1]) && continuation(p[2]) ? 3 : 0;
        return 0;
    };
    const auto* p = begin;
    while (p < end && *p < 0x80)
        ++p;
    if (p == end || sequence(p) == 0)
        return std::nullopt;
    QString text(bytes.size(), Qt::Uninitialized); // as many characters as bytes at most
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    qsizetype n = 0;
    for (; n < p - begin; ++n)
        out[n] = begin[n];
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            out[n++] = char16_t(c);
            ++p;
            continue;
        }
        switch (sequence(p)) {
        case 2:
            out[n++] = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            break;
        case 3:
            out[n++] = char16_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
            break;
        default:
            return std::nullopt;
        }
    }
    text.resize(n);
    return text;
}

QString toNfc(QString text)
{
    return staysNfc(text) ? text : text.normalized(QString::NormalizationForm_C);
}

std::optional<QString> decodeUtf(QStringDecoder::Encoding encoding, QByteArrayView bytes, bool strict)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (strict && decoder.hasError())
        return std::nullopt;
    return toNfc(std::move(text));
}

} // namespace lessondecoding

using namespace lessondecoding;

QChar decodeWindows1253(unsigned char byte)
{
    return QChar(fromWindows1253(byte));
}

bool isUndefinedInWindows1253(unsigned char byte)
{
    return byte >= 0x80 && kWindows1253High[byte - 0x80] == kUndefined;
}

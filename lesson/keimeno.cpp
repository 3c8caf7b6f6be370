#include "keimeno.h"
#include "scan.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string>

int numberFromText(const QString& text)
{
    // Blanks are skipped everywhere, so the number is parsed from the text
    // with its blanks taken out: [sign] digits [. digits] [e [sign] digits].
    std::string s;
    s.reserve(32);
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        const char16_t u = c.unicode();
        const bool numeric = (u >= u'0' && u <= u'9') || u == u'.' || u == u'+' || u == u'-'
            || u == u'e' || u == u'E';
        if (!numeric)
            break;
        s += static_cast<char>(u);
    }
    auto digit = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };

    // The value is digits × 10^scale, worked out in decimal: no conversion
    // through the C library, whose decimal point follows LC_NUMERIC, and no
    // double, which cannot tell 2.5000000000000001 from the half.
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::string digits; // significant digits, no leading zeros
    bool mantissaDigits = false;
    long long scale = 0;
    for (; digit(i); ++i) {
        mantissaDigits = true;
        if (!digits.empty() || s[i] != '0')
            digits += s[i];
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; digit(i); ++i) {
            mantissaDigits = true;
            if (!digits.empty() || s[i] != '0')
                digits += s[i];
            --scale;
        }
    }
    if (!mantissaDigits || digits.empty())
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        long long exponent = 0;
        bool exponentDigits = false;
        for (; digit(j); ++j) {
            exponentDigits = true;
            exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000'000LL); // far beyond any int
        }
        if (exponentDigits) // "12e" or "12e-" stays 12
            scale += negativeExponent ? -exponent : exponent;
    }

    // Digits before the decimal point; beyond ten the value is out of range.
    const long long whole = static_cast<long long>(digits.size()) + scale;
    if (whole > 10)
        return negative ? INT_MIN : INT_MAX;
    long long magnitude = 0;
    for (long long d = 0; d < whole; ++d)
        magnitude = magnitude * 10 + (d < static_cast<long long>(digits.size()) ? digits[d] - '0' : 0);
    // The first digit after the point decides, and a 5 goes to the even
    // neighbour only when nothing but zeros follows it.
    const long long first = std::max(whole, 0LL);
    if (whole >= 0 && first < static_cast<long long>(digits.size())) {
        const char next = digits[first];
        const bool more = digits.find_first_not_of('0', first + 1) != std::string::npos;
        if (next > '5' || (next == '5' && (more || magnitude % 2 == 1)))
            ++magnitude;
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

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

// False as soon as the bytes break the shape of UTF-8: a continuation byte
// without a lead, a lead without its continuations, or a byte no UTF-8 holds.
// Cheaper than decoding, and a Greek Windows-1253 text fails it within its
// first word. Finer rules (overlong forms, surrogates) are left to the decoder.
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

// Decodes the whole of in, block by block where it can.
void decodeWindows1253(const unsigned char* in, qsizetype n, char16_t* out)
{
    qsizetype i = 0;
#ifdef VRES_SCAN_SSE2
    for (; n - i >= kBlock; i += kBlock)
        decodeBlock(loadBlock(in + i), in + i, out + i);
#endif
    decodeWindows1253Run(in + i, n - i, out + i);
}

// Decodes the line at the start of in (n bytes at most) into line, which
// grows as needed and may get characters past the line's end; returns the
// line's length, up to its CR or LF.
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

// UTF-8 as lessons hold it, Greek in two-byte sequences and punctuation such
// as ’ and – in three, decoded in one pass, which costs a fraction of Qt's
// decoder and of the check before it: two bytes led by C2..DF and three led
// by E1..EC, with continuation bytes, are always valid UTF-8 for characters
// that are neither surrogates nor noncharacters, so the text is Qt's
// decoding of them to the letter. Nothing for text without a multi-byte
// sequence or with any other byte above 0x7F (a Windows-1253 text among
// them, at its first Greek letter): Qt's decoder then takes the bytes.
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

QString toNfc(QString text)
{
    return staysNfc(text) ? text : text.normalized(QString::NormalizationForm_C);
}

// Decodes UTF text and normalises it to NFC; when `strict`, nothing for
// bytes that hold an error.
std::optional<QString> decodeUtf(QStringDecoder::Encoding encoding, QByteArrayView bytes, bool strict = false)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (strict && decoder.hasError())
        return std::nullopt;
    return toNfc(std::move(text));
}

} // namespace

QChar decodeWindows1253(unsigned char byte)
{
    return QChar(fromWindows1253(byte));
}

bool isUndefinedInWindows1253(unsigned char byte)
{
    return byte >= 0x80 && kWindows1253High[byte - 0x80] == kUndefined;
}

namespace {

// The text of bytes that are UTF by their byte-order mark or their shape;
// nothing for Windows-1253.
std::optional<LessonText> decodeIfUtf(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (auto utf8 = decodeCommonUtf8(view.sliced(3)))
            return LessonText{toNfc(std::move(*utf8)), TextEncoding::Utf8};
        return LessonText{*decodeUtf(QStringDecoder::Utf8, view.sliced(3)), TextEncoding::Utf8};
    }
    if (bytes.startsWith("\xFF\xFE"))
        return LessonText{*decodeUtf(QStringDecoder::Utf16LE, view.sliced(2)), TextEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return LessonText{*decodeUtf(QStringDecoder::Utf16BE, view.sliced(2)), TextEncoding::Utf16BE};
    if (auto utf8 = decodeCommonUtf8(view))
        return LessonText{toNfc(std::move(*utf8)), TextEncoding::Utf8};
    if (mightBeUtf8WithMultibyte(bytes)) {
        if (auto utf8 = decodeUtf(QStringDecoder::Utf8, bytes, true))
            return LessonText{std::move(*utf8), TextEncoding::Utf8};
    }
    return std::nullopt;
}

} // namespace

LessonText decodeLessonBytes(const QByteArray& bytes)
{
    if (auto utf = decodeIfUtf(bytes))
        return std::move(*utf);
    LessonText result;
    result.encoding = TextEncoding::Windows1253;
    result.text.resize(bytes.size());
    decodeWindows1253(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                      reinterpret_cast<char16_t*>(result.text.data()));
    return result;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    LineSource source = LineSource::fromText(text);
    while (!source.atEnd())
        lines.append(source.nextView().toString());
    return lines;
}

LineSource LineSource::fromText(const QString& text)
{
    LineSource source;
    source.text_ = text;
    return source;
}

LineSource LineSource::fromLessonBytes(const QByteArray& bytes, TextEncoding* encoding)
{
    LineSource source;
    if (auto utf = decodeIfUtf(bytes)) {
        source.text_ = std::move(utf->text);
        if (encoding)
            *encoding = utf->encoding;
        return source;
    }
    source.kind_ = Kind::Windows1253;
    source.bytes_ = bytes;
    if (encoding)
        *encoding = TextEncoding::Windows1253;
    return source;
}

namespace {

// Where the next line starts after the CR at i. CR LF, and CR CR LF (CR LF
// converted once more) and longer runs of CR before an LF, end one line; a
// CR with no LF after its run ends its line alone. runEnd keeps where the
// last run of CRs ended, so that a run without an LF is walked once, not
// once for each of its CRs.
template <typename Char>
qsizetype afterCr(const Char* chars, qsizetype i, qsizetype n, qsizetype& runEnd)
{
    if (i < runEnd)
        return i + 1;
    qsizetype j = i + 1;
    while (j < n && chars[j] == Char('\r'))
        ++j;
    runEnd = j;
    return j < n && chars[j] == Char('\n') ? j + 1 : i + 1;
}

} // namespace

QStringView LineSource::nextView()
{
    if (atEnd())
        return {};
    if (kind_ == Kind::Lines)
        return lines_.at(pos_++);
    if (kind_ == Kind::Windows1253)
        return nextWindows1253Line();
    const char16_t* const chars = reinterpret_cast<const char16_t*>(text_.constData());
    const qsizetype n = text_.size();
    const qsizetype start = pos_;
    const qsizetype i = findEither(chars + start, chars + n, u'\r', u'\n') - chars;
    pos_ = i < n && chars[i] == u'\r' ? afterCr(chars, i, n, crRunEnd_) : i + 1;
    return QStringView(chars + start, i - start);
}

// The line ends are found in the bytes, where CR and LF are the only bytes
// that decode to CR and LF, so the lines are those of the decoded text.
QStringView LineSource::nextWindows1253Line()
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(bytes_.constData());
    const qsizetype n = bytes_.size();
    const qsizetype start = pos_;
    const qsizetype end = start + decodeWindows1253Line(bytes + start, n - start, line_);
    pos_ = end < n && bytes[end] == '\r' ? afterCr(bytes, end, n, crRunEnd_) : end + 1;
    return QStringView(line_.constData(), end - start);
}

namespace {

bool fail(FileError* error, FileFault fault, qint64 size = 0)
{
    if (error)
        *error = FileError{fault, size};
    return false;
}

#ifdef Q_OS_UNIX
FileError fromStat(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return st.st_size > kMegistoMegethosArxeiou ? FileError{FileFault::TooLarge, qint64(st.st_size)} : FileError{};
    if (S_ISDIR(st.st_mode))
        return {FileFault::Folder};
    if (S_ISFIFO(st.st_mode))
        return {FileFault::Fifo};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return {FileFault::Device};
    if (S_ISSOCK(st.st_mode))
        return {FileFault::Socket};
    return {FileFault::OtherKind};
}

FileError fromErrno(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return {FileFault::NoPermission};
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return {FileFault::Missing};
    case ENOMEM:
        return {FileFault::NoMemory};
    default:
        return {FileFault::ReadFailed};
    }
}
#endif

// Fills bytes, sized to what the file held when it was opened, from an open
// file; a file that shrank gives fewer bytes, one that grew past the limit is
// refused.
bool readOpenFile(QFile& file, qint64 size, QByteArray& bytes, FileError* error)
{
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n < 0)
            return fail(error, FileFault::ReadFailed);
        if (n == 0)
            break;
        done += n;
    }
    bytes.resize(done);
    // More than the size said: read on, within the limit.
    char more[4096];
    for (;;) {
        const qint64 n = file.read(more, sizeof more);
        if (n < 0)
            return fail(error, FileFault::ReadFailed);
        if (n == 0)
            break;
        if (bytes.size() + n > kMegistoMegethosArxeiou)
            return fail(error, FileFault::TooLarge, bytes.size() + n);
        bytes.append(more, n);
    }
    return true;
}

} // namespace

QString describeSize(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (unit < 5 && std::llround(value * 10) >= 10240) {
        value /= 1024;
        ++unit;
    }
    // One decimal, with the decimal comma, whatever the C library's locale.
    const qint64 tenths = std::llround(value * 10);
    return QStringLiteral("%1,%2 %3").arg(tenths / 10).arg(tenths % 10).arg(QLatin1StringView(units[unit]));
}

QString describeFileError(const FileError& error)
{
    switch (error.fault) {
    case FileFault::None:
        return {};
    case FileFault::Missing:
        return QStringLiteral("δεν υπάρχει");
    case FileFault::BrokenLink:
        return QStringLiteral("είναι σύνδεσμος προς αρχείο που δεν υπάρχει");
    case FileFault::Folder:
        return QStringLiteral("είναι φάκελος, όχι αρχείο");
    case FileFault::Fifo:
        return QStringLiteral("δεν είναι κανονικό αρχείο αλλά σωλήνας (FIFO)");
    case FileFault::Device:
        return QStringLiteral("δεν είναι κανονικό αρχείο αλλά συσκευή");
    case FileFault::Socket:
        return QStringLiteral("δεν είναι κανονικό αρχείο αλλά υποδοχή (socket)");
    case FileFault::OtherKind:
        return QStringLiteral("δεν είναι κανονικό αρχείο");
    case FileFault::TooLarge:
        return QStringLiteral("είναι πολύ μεγάλο για αρχείο μαθήματος: %1, ενώ το όριο είναι %2")
            .arg(describeSize(error.size), describeSize(kMegistoMegethosArxeiou));
    case FileFault::NoPermission:
        return QStringLiteral("δεν επιτρέπεται η ανάγνωσή του");
    case FileFault::ReadFailed:
        return QStringLiteral("δεν μπόρεσε να διαβαστεί");
    case FileFault::NoMemory:
        return QStringLiteral("δεν χωρά στη μνήμη του υπολογιστή");
    }
    return {};
}

QByteArray encodePath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QString decodePath(const QByteArray& nativePath)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(nativePath);
#else
    return QFile::decodeName(nativePath);
#endif
}

FileError inspectNativeFile(const QByteArray& nativePath)
{
    if (nativePath.isEmpty() || nativePath.contains('\0'))
        return {FileFault::Missing};
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(nativePath.constData(), &st) == 0)
        return fromStat(st);
    const int code = errno;
    struct stat link;
    if ((code == ENOENT || code == ELOOP) && ::lstat(nativePath.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return {FileFault::BrokenLink};
    return fromErrno(code);
#else
    const QFileInfo info(decodePath(nativePath));
    if (!info.exists())
        return {info.isSymLink() ? FileFault::BrokenLink : FileFault::Missing};
    if (info.isDir())
        return {FileFault::Folder};
    if (!info.isFile())
        return {FileFault::OtherKind};
    if (info.size() > kMegistoMegethosArxeiou)
        return {FileFault::TooLarge, info.size()};
    return {};
#endif
}

FileError inspectFile(const QString& path)
{
    return inspectNativeFile(encodePath(path));
}

std::optional<QByteArray> readNativeFileBytes(const QByteArray& nativePath, FileError* error)
{
    // The kind is checked before opening: opening a FIFO waits for a writer,
    // and a device may never end.
    const FileError kind = inspectNativeFile(nativePath);
    if (kind.fault != FileFault::None) {
        fail(error, kind.fault, kind.size);
        return std::nullopt;
    }
    QByteArray bytes;
    try {
        QFile file;
        qint64 size = 0;
#ifdef Q_OS_UNIX
        // Non-blocking, and checked again once open, in case the file was
        // replaced since: only what was opened counts.
        const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            const FileError e = fromErrno(errno);
            fail(error, e.fault);
            return std::nullopt;
        }
        struct stat st;
        const FileError opened = ::fstat(fd, &st) == 0 ? fromStat(st) : FileError{FileFault::ReadFailed};
        if (opened.fault != FileFault::None) {
            ::close(fd);
            fail(error, opened.fault, opened.size);
            return std::nullopt;
        }
        size = st.st_size;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            fail(error, FileFault::ReadFailed);
            return std::nullopt;
        }
#else
        file.setFileName(decodePath(nativePath));
        if (!file.open(QIODevice::ReadOnly)) {
            fail(error, file.error() == QFileDevice::PermissionsError ? FileFault::NoPermission : FileFault::ReadFailed);
            return std::nullopt;
        }
        size = file.size();
        if (size > kMegistoMegethosArxeiou) {
            fail(error, FileFault::TooLarge, size);
            return std::nullopt;
        }
#endif
        if (!readOpenFile(file, size, bytes, error))
            return std::nullopt;
    } catch (const std::bad_alloc&) {
        fail(error, FileFault::NoMemory);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> readFileBytes(const QString& path, FileError* error)
{
    return readNativeFileBytes(encodePath(path), error);
}

std::optional<LessonText> readLessonText(const QString& path, FileError* error)
{
    auto bytes = readFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    try {
        return decodeLessonBytes(*bytes);
    } catch (const std::bad_alloc&) {
        fail(error, FileFault::NoMemory);
        return std::nullopt;
    }
}

std::optional<LineSource> readLessonLines(const QString& path, FileError* error)
{
    auto bytes = readFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    try {
        return LineSource::fromLessonBytes(*bytes);
    } catch (const std::bad_alloc&) {
        fail(error, FileFault::NoMemory);
        return std::nullopt;
    }
}

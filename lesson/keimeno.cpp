#include "keimeno.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cctype>
#include <climits>
#include <cmath>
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
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool mantissaDigits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number += s[i++];
        mantissaDigits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            mantissaDigits = true;
        }
    }
    if (!mantissaDigits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        bool exponentDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent += s[j++];
            exponentDigits = true;
        }
        if (exponentDigits) // "12e" or "12e-" stays 12
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    const double rounded = std::nearbyint(value);
    if (!(rounded < static_cast<double>(INT_MAX)))
        return INT_MAX;
    if (!(rounded > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(rounded);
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

// One byte of Windows-1253; kept inline, it is the whole of the decoding loop.
inline char16_t fromWindows1253(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : kWindows1253High[byte - 0x80];
}

// Decodes UTF text and normalises it to NFC; when `strict`, nothing for
// bytes that hold an error.
std::optional<QString> decodeUtf(QStringDecoder::Encoding encoding, const QByteArray& bytes, bool strict = false)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (strict && decoder.hasError())
        return std::nullopt;
    return text.normalized(QString::NormalizationForm_C);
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

LessonText decodeLessonBytes(const QByteArray& bytes)
{
    LessonText result;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.encoding = TextEncoding::Utf8;
        result.text = *decodeUtf(QStringDecoder::Utf8, bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        result.encoding = TextEncoding::Utf16LE;
        result.text = *decodeUtf(QStringDecoder::Utf16LE, bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        result.encoding = TextEncoding::Utf16BE;
        result.text = *decodeUtf(QStringDecoder::Utf16BE, bytes.mid(2));
    } else if (auto utf8 = mightBeUtf8WithMultibyte(bytes) ? decodeUtf(QStringDecoder::Utf8, bytes, true) : std::nullopt) {
        result.encoding = TextEncoding::Utf8;
        result.text = std::move(*utf8);
    } else {
        result.encoding = TextEncoding::Windows1253;
        result.text.resize(bytes.size());
        QChar* out = result.text.data();
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = QChar(fromWindows1253(in[i]));
    }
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

QStringView LineSource::nextView()
{
    if (atEnd())
        return {};
    if (fromLines_)
        return lines_.at(pos_++);
    const QChar* const chars = text_.constData();
    const qsizetype n = text_.size();
    const qsizetype start = pos_;
    qsizetype i = start;
    while (i < n && chars[i] != u'\r' && chars[i] != u'\n')
        ++i;
    pos_ = i + 1;
    if (i + 1 < n && chars[i] == u'\r' && chars[i + 1] == u'\n')
        ++pos_;
    return QStringView(chars + start, i - start);
}

std::optional<QByteArray> readFileBytes(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        if (error)
            *error = QStringLiteral("is a folder");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<LessonText> readLessonText(const QString& path, QString* error)
{
    auto bytes = readFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return decodeLessonBytes(*bytes);
}

// Shared by the fuzz targets: the invariant check and slow, plain versions
// of the decoding and the line splitting to hold the real ones against.
#pragma once

#include "keimeno.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>

#define CHECK(condition)                                                             \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #condition,       \
                         __FILE__, __LINE__);                                        \
            __builtin_trap();                                                        \
        }                                                                            \
    } while (0)

// The decoding rule spelled out the slow way: a byte-order mark picks its
// UTF, else bytes that Qt's UTF-8 decoder takes without error and that hold a
// non-ASCII byte are UTF-8, else every byte is one Windows-1253 character.
inline void checkDecoding(const QByteArray& bytes, const LessonText& decoded)
{
    const auto utf = [](QStringDecoder::Encoding encoding, const QByteArray& body, bool* error) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(body);
        if (error)
            *error = decoder.hasError();
        return text.normalized(QString::NormalizationForm_C);
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        CHECK(decoded.encoding == TextEncoding::Utf8);
        CHECK(decoded.text == utf(QStringDecoder::Utf8, bytes.mid(3), nullptr));
        return;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        CHECK(decoded.encoding == TextEncoding::Utf16LE);
        CHECK(decoded.text == utf(QStringDecoder::Utf16LE, bytes.mid(2), nullptr));
        return;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        CHECK(decoded.encoding == TextEncoding::Utf16BE);
        CHECK(decoded.text == utf(QStringDecoder::Utf16BE, bytes.mid(2), nullptr));
        return;
    }
    bool nonAscii = false;
    for (const char c : bytes)
        nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    bool error = true;
    const QString asUtf8 = nonAscii ? utf(QStringDecoder::Utf8, bytes, &error) : QString();
    if (nonAscii && !error) {
        CHECK(decoded.encoding == TextEncoding::Utf8);
        CHECK(decoded.text == asUtf8);
        return;
    }
    CHECK(decoded.encoding == TextEncoding::Windows1253);
    CHECK(decoded.text.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        CHECK(decoded.text[i] == decodeWindows1253(static_cast<unsigned char>(bytes[i])));
}

// Lines end at LF with any CRs right before it, or at CR, and a final line
// end starts no further line.
inline void checkLines(const QString& text, const QStringList& lines)
{
    // By hand, not with QRegularExpression: PCRE refuses text with lone
    // surrogates (a UTF-16 file may hold them) and then replaces nothing.
    QString lf;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            lf += text[i];
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && text[j] == u'\r')
            ++j;
        if (j < text.size() && text[j] == u'\n') {
            i = j;
            lf += u'\n';
        } else {
            // Each CR of a run without an LF ends a line of its own.
            lf += QString(j - i, u'\n');
            i = j - 1;
        }
    }
    QStringList expected = lf.split(u'\n');
    if (expected.last().isEmpty())
        expected.removeLast();
    CHECK(lines == expected);
}

#pragma once

// Decoding of lesson bytes for the readers: Windows-1253 by blocks and by
// lines, the common UTF-8 in one pass, NFC. Internal to the lesson library.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace lessondecoding {

// False as soon as the bytes break the shape of UTF-8: a continuation byte
// without a lead, a lead without its continuations, or a byte no UTF-8 holds.
// Cheaper than decoding, and a Greek Windows-1253 text fails it within its
// first word. Finer rules (overlong forms, surrogates) are left to the decoder.
bool mightBeUtf8WithMultibyte(const QByteArray& bytes);

// Decodes the whole of in, block by block where it can.
void decodeWindows1253(const unsigned char* in, qsizetype n, char16_t* out);

// Decodes the line at the start of in (n bytes at most) into line, which
// grows as needed and may get characters past the line's end; returns the
// line's length, up to its CR or LF.
qsizetype decodeWindows1253Line(const unsigned char* in, qsizetype n, QString& line);

// UTF-8 as lessons hold it, Greek in two-byte sequences and punctuation such
// as ’ and – in three, decoded in one pass, which costs a fraction of Qt's
// decoder and of the check before it: two bytes led by C2..DF and three led
// by E1..EC, with continuation bytes, are always valid UTF-8 for characters
// that are neither surrogates nor noncharacters, so the text is Qt's
// decoding of them to the letter. Nothing for text without a multi-byte
// sequence or with any other byte above 0x7F (a Windows-1253 text among
// them, at its first Greek letter): Qt's decoder then takes the bytes.
std::optional<QString> decodeCommonUtf8(QByteArrayView bytes);

// The text in NFC; text that NFC would leave as it is is not normalised again.
QString toNfc(QString text);

// Decodes UTF text and normalises it to NFC; when `strict`, nothing for
// bytes that hold an error.
std::optional<QString> decodeUtf(QStringDecoder::Encoding encoding, QByteArrayView bytes, bool strict = false);

} // namespace lessondecoding

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The number at the start of a text, as the lesson files write counts and
// rule numbers: blanks are skipped (also between digits), an optional sign,
// digits, a decimal point, an exponent; the number ends at the first character
// that cannot continue it. No number gives 0. Rounded halves to even and
// clamped to the range of int.
int numberFromText(const QString& text);

enum class TextEncoding { Windows1253, Utf8, Utf16LE, Utf16BE };

struct LessonText {
    QString text;
    TextEncoding encoding = TextEncoding::Windows1253;
};

// Decodes one Windows-1253 byte; bytes the code page leaves undefined give U+FFFD.
QChar decodeWindows1253(unsigned char byte);
bool isUndefinedInWindows1253(unsigned char byte);

// Decodes a lesson file's bytes. Windows-1253 unless the bytes carry a UTF
// byte-order mark, or are all valid UTF-8 with at least one multi-byte
// sequence; text decoded from UTF is normalised to NFC.
LessonText decodeLessonBytes(const QByteArray& bytes);

// Splits at CR LF, LF or CR; no line holds its end, and a final line end
// does not start another line.
QStringList splitLines(const QString& text);

// Lines read one by one with an end-of-file test, from a file or from text.
// From text, the lines are found as they are read (as splitLines finds them),
// so a large file is not copied line by line first.
class LineSource {
public:
    LineSource() = default;
    explicit LineSource(QStringList lines) : lines_(std::move(lines)), fromLines_(true) {}
    static LineSource fromText(const QString& text);

    bool atEnd() const { return fromLines_ ? pos_ >= lines_.size() : pos_ >= text_.size(); }
    // The next line; empty text once at the end.
    QString next() { return fromLines_ ? (atEnd() ? QString() : lines_.at(pos_++)) : nextView().toString(); }
    // The same, without a copy: valid while the source lives.
    QStringView nextView();
    // Where the next line starts in the text of a source made by fromText.
    qsizetype offset() const { return fromLines_ ? 0 : pos_; }

private:
    QStringList lines_;
    QString text_;
    bool fromLines_ = false;
    qsizetype pos_ = 0; // the next line, or the next character of text_
};

// Reads a whole lesson file. On failure returns nothing and, when error is
// given, a short reason.
std::optional<QByteArray> readFileBytes(const QString& path, QString* error = nullptr);
std::optional<LessonText> readLessonText(const QString& path, QString* error = nullptr);

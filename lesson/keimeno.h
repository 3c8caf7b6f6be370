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

// Splits at CR LF, LF or CR; CRs right before an LF belong to that one line
// end (CR CR LF is what a CR LF file converted once more holds). No line
// holds its end, and a final line end does not start another line.
QStringList splitLines(const QString& text);

// Lines read one by one with an end-of-file test, from a file or from text.
// From text, the lines are found as they are read (as splitLines finds them),
// so a large file is not copied line by line first.
class LineSource {
public:
    LineSource() = default;
    explicit LineSource(QStringList lines) : lines_(std::move(lines)), kind_(Kind::Lines) {}
    static LineSource fromText(const QString& text);
    // The lines of a lesson file's bytes, decoded as decodeLessonBytes decodes
    // them. Windows-1253 is decoded a line at a time as the lines are read, so
    // the whole text is never made; UTF is decoded whole at once.
    static LineSource fromLessonBytes(const QByteArray& bytes, TextEncoding* encoding = nullptr);

    bool atEnd() const { return pos_ >= (kind_ == Kind::Lines ? lines_.size() : kind_ == Kind::Text ? text_.size() : bytes_.size()); }
    // The next line; empty text once at the end.
    QString next() { return kind_ == Kind::Lines ? (atEnd() ? QString() : lines_.at(pos_++)) : nextView().toString(); }
    // The same, without a copy: valid until the next call, while the source lives.
    QStringView nextView();
    // Where the next line starts in the text of a source made by fromText or
    // fromLessonBytes (in Windows-1253, one byte is one character).
    qsizetype offset() const { return kind_ == Kind::Lines ? 0 : pos_; }
    // Back to the first line.
    void rewind()
    {
        pos_ = 0;
        crRunEnd_ = 0;
    }

private:
    enum class Kind { Lines, Text, Windows1253 };
    QStringView nextWindows1253Line();

    QStringList lines_;
    QString text_;
    QByteArray bytes_;   // Windows-1253
    QString line_;       // the last line of bytes_, decoded; its block serves every line
    Kind kind_ = Kind::Text;
    qsizetype pos_ = 0; // the next line, or the next character of text_ or byte of bytes_
    qsizetype crRunEnd_ = 0; // where the last run of CRs that was looked at ends
};

// Lesson files are refused above this size, before a byte is read. A class
// file at the format's row limit (32,766 rows) is about 1.1 MB in Windows-1253
// and 2.2 MB in UTF-16; 16 MB leaves room for long fields many times over,
// while reading it stays well under a second and a few hundred MB. A larger
// file is no lesson (a disk image, a log), and reading it whole could exhaust
// the memory of a school computer.
constexpr qint64 kMegistoMegethosArxeiou = qint64(16) * 1024 * 1024;

// Why a lesson file was not read.
enum class FileFault {
    None,
    Missing,
    BrokenLink,   // a symbolic link to nothing
    Folder,
    Fifo,
    Device,
    Socket,
    OtherKind,    // anything else that is not a regular file
    TooLarge,
    NoPermission,
    ReadFailed,
    NoMemory,
};

struct FileError {
    FileFault fault = FileFault::None;
    qint64 size = 0; // the file's size, for TooLarge
};

// The reason in Greek, lower-case and without a full stop, to follow a path:
// "δεν είναι κανονικό αρχείο αλλά σωλήνας (FIFO)".
QString describeFileError(const FileError& error);
// A size as a teacher reads it: "950 bytes", "12,5 KB", "2,0 GB".
QString describeSize(qint64 bytes);

// What the path holds after following symbolic links, without opening it:
// None for a regular file within kMegistoMegethosArxeiou.
FileError inspectFile(const QString& path);

// Reads a whole lesson file. Only a regular file (after following links) is
// opened, and never in a way that can block; one above kMegistoMegethosArxeiou,
// or one that grows past it while it is read, is refused. On failure returns
// nothing and, when error is given, the reason.
std::optional<QByteArray> readFileBytes(const QString& path, FileError* error = nullptr);
// A path as the bytes the system names it by, and back: QFile::encodeName on
// Unix; on Windows, whose names are UTF-16, UTF-8, since the local code page
// would lose the letters it lacks.
QByteArray encodePath(const QString& path);
QString decodePath(const QByteArray& nativePath);
// The same by the path's bytes as the system names it (encodePath), for
// names that are not valid UTF-8 and cannot pass through a QString.
FileError inspectNativeFile(const QByteArray& nativePath);
std::optional<QByteArray> readNativeFileBytes(const QByteArray& nativePath, FileError* error = nullptr);
std::optional<LessonText> readLessonText(const QString& path, FileError* error = nullptr);
// The file's lines, as LineSource::fromLessonBytes gives them.
std::optional<LineSource> readLessonLines(const QString& path, FileError* error = nullptr);

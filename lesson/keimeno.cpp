#include "keimeno.h"
#include "decoding.h"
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


using namespace lessondecoding;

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

/*
 * Gives tests their predictable input: scripted random values, and lesson text as lines, rows or
 * bytes.
 */
#include "skripto.h"

#include "eggrafh.h"

double SkriptoTyxaia::epomenh()
{
    ++dothhkan;
    // With the script used up, the last value is repeated.
    if (!times_.isEmpty())
        teleytaia_ = times_.takeFirst();
    return teleytaia_;
}

double giaGrammh(int row, int n)
{
    // Row 3 of 20 gives 2.5 / 20 = 0.125, and floor(0.125 * 20) + 1 is 3 again. The middle leaves
    // room for rounding.
    return (row - 0.5) / n;
}

QString crlf(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList ekfonhsh(int count, int rule)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("σωστή%1,λάθος%1,%2,").arg(i).arg(rule);
    return lines;
}

QByteArray toWindows1253(const QString& text)
{
    QByteArray encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<unsigned char> byte = byteWindows1253(c);
        if (!byte)
            qFatal("no Windows-1253 byte for U+%04X", unsigned(c.unicode()));
        encoded += static_cast<char>(*byte);
    }
    return encoded;
}

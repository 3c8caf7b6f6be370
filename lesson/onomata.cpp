/*
 * Matches class-file names and lesson titles across the ways Greek text can differ: composed or
 * decomposed, accented or not, capital or small. Normalized forms serve only for comparing; the
 * folder list returns the names untouched, since those open the files.
 */
#include "onomata.h"

#include <QRegularExpression>

#include <algorithm>

QString onomaGiaEmfanish(const QString& onoma)
{
    return onoma.normalized(QString::NormalizationForm_C);
}

QString xwrisTonous(const QString& s)
{
    QString out;
    // Decomposed, ά is α and a separate mark, which the category test drops: "Τάξη" and "ΤΑΞΗ"
    // both end as "ταξη".
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

bool onomaTajhs(const QString& onoma)
{
    static const QString kKatalhxh = QStringLiteral(".txt");
    const QString n = onomaGiaEmfanish(onoma);
    if (n.size() < 4 + kKatalhxh.size() || !n.endsWith(kKatalhxh, kPezaKefalaiaOnomatwn))
        return false;
    return xwrisTonous(n.left(4)) == QStringLiteral("ταξη");
}

QStringList tajeisFakelou(const QDir& fakelos)
{
    QStringList onomata;
    for (const QString& onoma : fakelos.entryList(QDir::Files)) {
        // A name that is not valid UTF-8 reaches Qt with replacement
        // characters, and that name opens nothing.
        if (onomaTajhs(onoma) && !onoma.contains(QChar::ReplacementCharacter))
            onomata << onoma;
    }
    std::sort(onomata.begin(), onomata.end(), [](const QString& a, const QString& b) {
        // Names alike once composed fall back to their raw text, so the order stays fixed.
        const int c = onomaGiaEmfanish(a).compare(onomaGiaEmfanish(b));
        return c != 0 ? c < 0 : a < b;
    });
    return onomata;
}

QString tajhTitlou(const QString& titlos)
{
    // The Δ of "Δημοτικού" is passed over: a letter follows it and no numeral mark.
    static const QRegularExpression gramma(QStringLiteral("(?<![\\p{L}])(ΣΤ|Στ|στ|[ΑΒΓΔΕ])(?:[΄'ʹ’]|(?![\\p{L}]))"));
    const QRegularExpressionMatch m = gramma.match(titlos.normalized(QString::NormalizationForm_C));
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

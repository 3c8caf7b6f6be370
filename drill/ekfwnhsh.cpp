/*
 * Builds the Greek sentences given to the answer buttons and the next button, as plain strings
 * made from the arguments alone, with no state kept between calls.
 */
#include "ekfwnhsh.h"

namespace {

// A sentence ends with its own mark, or gets a full stop.
QString protash(const QString& keimeno)
{
    const QString k = keimeno.trimmed();
    // The empty test comes first because back() needs at least one character. "νίκη" becomes
    // "νίκη.", while "νίκη!" stays as it is.
    if (k.isEmpty() || QStringLiteral(".!;·:…").contains(k.back()))
        return k;
    return k + u'.';
}

} // namespace

QString onomaKoumpiouApanthshs(int thesh, const QString& lejh)
{
    return QStringLiteral("%1, %2").arg(thesh).arg(lejh);
}

QString onomaEpomenouMetaApanthsh(bool swsta, const QString& swsthLejh, const QStringList& kanonas,
                                  int sostes, int lauh, int baumos)
{
    QStringList meroi;
    meroi << (swsta ? QStringLiteral("Σωστά!") : QStringLiteral("Λάθος: η σωστή γραφή είναι «%1».").arg(swsthLejh));
    const QStringList titloi{QStringLiteral("Κανόνας"), QStringLiteral("Παραδείγματα"), QStringLiteral("Εξαιρέσεις")};
    // Rule, examples and exceptions are matched to their titles by position. A blank part is
    // skipped with its title, and an empty list adds nothing.
    for (qsizetype i = 0; i < kanonas.size() && i < titloi.size(); ++i) {
        if (!kanonas[i].trimmed().isEmpty())
            meroi << titloi[i] + QStringLiteral(": ") + protash(kanonas[i]);
    }
    meroi << QStringLiteral("Σωστές: %1, λάθος: %2, βαθμός: %3.").arg(sostes).arg(lauh).arg(baumos);
    meroi << QStringLiteral("Επόμενη ερώτηση");
    return meroi.join(u' ');
}

QString perigrafhKoumpiouApanthshs(int thesh, bool perimenei)
{
    if (perimenei)
        return QStringLiteral("Πάτα το, αν η λέξη %1 έχει το λάθος").arg(thesh);
    return QStringLiteral("Καμία ερώτηση δεν περιμένει απάντηση");
}

/*
 * Builds the Greek phrases a screen reader speaks for the drill's buttons; nothing is kept between
 * calls. The phrase after an answer is put together from the smaller ones: the result, the counts,
 * the filled rule parts and the button's own name, joined by spaces.
 */
#include "ekfwnhsh.h"

#include "grammata.h"

namespace {

// A sentence ends with its own mark, or gets a full stop.
QString protash(const QString& keimeno)
{
    const QString k = keimeno.trimmed();
    // The empty text must leave first, since back() needs at least one character.
    if (k.isEmpty() || QStringLiteral(".!;·:…").contains(k.back()))
        return k;
    return k + u'.';
}

} // namespace

QString onomaKoumpiouApanthshs(int thesh, const QString& lejh)
{
    const QString grammata = GrammaGramma(lejh);
    if (grammata.isEmpty())
        return QStringLiteral("%1, %2").arg(thesh).arg(lejh);
    // The word and its spelling go in by one arg() call, so a "%3" inside the word is not taken
    // for a place to fill.
    return QStringLiteral("%1, %2: %3").arg(thesh).arg(lejh, grammata);
}

QString baumologia(int sostes, int lauh, int baumos)
{
    return QStringLiteral("Σωστές %1, λάθος %2, βαθμός %3.").arg(sostes).arg(lauh).arg(baumos);
}

QString onomaEpomenouStoAnoigma(const QString& titlos, int lejeis)
{
    const QString t = titlos.trimmed();
    const QString plhuos = lejeis == 1 ? QStringLiteral("1 λέξη") : QStringLiteral("%1 λέξεις").arg(lejeis);
    return (t.isEmpty() ? plhuos : t + QStringLiteral(", ") + plhuos) + QStringLiteral(". Πάτα Επόμενη ερώτηση.");
}

QString onomaEpomenouMetaApanthsh(const QString& apotelesma, const QStringList& kanonas,
                                  int sostes, int lauh, int baumos)
{
    QStringList meroi{protash(apotelesma), baumologia(sostes, lauh, baumos)};
    const QStringList titloi{QStringLiteral("Κανόνας"), QStringLiteral("Παραδείγματα"), QStringLiteral("Εξαιρέσεις")};
    // Stops at the shorter list: an empty kanonas adds nothing, and a fourth entry would have no
    // title and is passed over.
    for (qsizetype i = 0; i < kanonas.size() && i < titloi.size(); ++i) {
        if (!kanonas[i].trimmed().isEmpty())
            meroi << titloi[i] + QStringLiteral(": ") + protash(kanonas[i]);
    }
    meroi << QStringLiteral("Επόμενη ερώτηση");
    return meroi.join(u' ');
}

QString perigrafhKoumpiouApanthshs(int thesh, bool perimenei, bool prwthErwthsh)
{
    if (!perimenei)
        return QStringLiteral("Καμία ερώτηση δεν περιμένει απάντηση");
    if (thesh == 1 && prwthErwthsh)
        return QStringLiteral("Πάτα το κουμπί της λέξης που έχει το λάθος, ή τον αριθμό της");
    return QString();
}

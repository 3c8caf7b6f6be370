/*
 * Runs the checker on the lesson as it would be saved and turns its findings, which name lines of
 * a file, into entries that name rows of the editor's tables. analysh serves both public
 * functions: it gets the bytes of the two files, checks the class with its rules, then the rules
 * against their use. For errors alone it drops the warnings and skips the check of the rules file.
 */
#include "problhmata.h"

#include "keimeno.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The checker speaks of lines of the file; the editor of its words, which in
// the canonical form stand from line 3. "υπάρχει ήδη στη γραμμή 5" becomes
// "υπάρχει ήδη ως λέξη 3", not "στη λέξη 3".
QString seLejeis(QString keimeno)
{
    static const QRegularExpression grammh(QStringLiteral("(ήδη )?στη γραμμή (\\d+)"));
    QString apotelesma;
    qsizetype teleytaio = 0;
    for (auto it = grammh.globalMatch(keimeno); it.hasNext();) {
        const auto m = it.next();
        const int n = m.captured(2).toInt();
        apotelesma += keimeno.mid(teleytaio, m.capturedStart() - teleytaio);
        if (n < 3)
            apotelesma += m.captured(0);
        else if (m.capturedLength(1) > 0)
            apotelesma += QStringLiteral("ήδη ως λέξη %1").arg(n - 2);
        else
            apotelesma += QStringLiteral("στη λέξη %1").arg(n - 2);
        teleytaio = m.capturedEnd();
    }
    // The rest after the last match; a text without any match comes back whole.
    return apotelesma + keimeno.mid(teleytaio);
}

} // namespace

namespace {

QList<ProblhmaEpimeleias> analysh(const Mathima& m, const XrhseisKanonwn& alloi, QList<int>* axrhstoi,
                                  bool monoSfalmata)
{
    // Emptied first, so the caller keeps no rows from an earlier run even when the rules are not
    // checked.
    if (axrhstoi)
        axrhstoi->clear();
    QList<ProblhmaEpimeleias> lista;
    QString giati;
    auto tajh = m.bytesTajhs(&giati);
    if (!tajh) {
        lista.append({Barythta::Sfalma, EidosPinaka::Lejeis, 0, false,
                      QStringLiteral("Δεν αποθηκεύεται: %1").arg(giati)});
        // Written as UTF-8 for the check alone, so that a lesson whose save is refused still has
        // its other problems listed after the refusal.
        tajh = kanonikhTajh(m.titlos(), m.pinakas(EidosPinaka::Lejeis), KwdikopoihshEggrafhs::Utf8);
    }
    auto kanones = m.bytesKanonwn(&giati);
    if (!kanones) {
        lista.append({Barythta::Sfalma, EidosPinaka::Kanones, 0, false,
                      QStringLiteral("Οι κανόνες δεν αποθηκεύονται: %1").arg(giati)});
        kanones = kanonikoiKanones(m.pinakas(EidosPinaka::Kanones), KwdikopoihshEggrafhs::Utf8);
    }

    if (tajh) {
        // A lesson without a file yet is checked under this name.
        const QString onoma = m.arxeioTajhs.isEmpty() ? QStringLiteral("Τάξη.txt") : m.arxeioTajhs;
        const AnaforaArxeiou a =
            ElegxosTajhs(onoma, *tajh, kanones ? kanonesGiaTajh(*kanones) : KanonesGiaTajh{}, monoSfalmata);
        for (const Problhma& p : a.problhmata) {
            // The flag is handed to the checker too, but it is this test that keeps everything
            // except errors out of the list.
            if (monoSfalmata && p.barythta != Barythta::Sfalma)
                continue;
            ProblhmaEpimeleias e{p.barythta, EidosPinaka::Lejeis, 0, p.grammh == 1, {}};
            QString pou;
            if (p.grammh >= 3) {
                e.grammh = p.grammh - 2;
                pou = QStringLiteral("Λέξη %1").arg(e.grammh);
            } else if (p.grammh == 1) {
                pou = QStringLiteral("Τίτλος");
            } else {
                pou = QStringLiteral("Μάθημα");
            }
            e.keimeno = pou + QStringLiteral(": ") + seLejeis(p.keimeno);
            lista.append(e);
        }
    }
    // The rules the editor writes hold no ΣΦΑΛΜΑ but what their writer refuses.
    if (kanones && !monoSfalmata) {
        XrhshKanonvn xrhsh;
        xrhsh.olesOiTajeis = true;
        // Rule numbers are read from the table being edited, so a rule named only in an unsaved
        // edit counts as used.
        for (int r = 1; r <= m.plhuos(EidosPinaka::Lejeis); ++r)
            xrhsh.kanones.insert(numberFromText(m.pedio(EidosPinaka::Lejeis, r, 3)));
        for (auto it = alloi.cbegin(); it != alloi.cend(); ++it)
            xrhsh.kanones.insert(it.key());
        const AnaforaArxeiou a = ElegxosKanonvn(QStringLiteral("kanones.txt"), *kanones, xrhsh);
        QList<int> axrhstes;
        QList<ProblhmaEpimeleias> axrhstwn;
        qsizetype uesh = -1; // where the first of them stands among the others
        for (const Problhma& p : a.problhmata) {
            ProblhmaEpimeleias e{p.barythta, EidosPinaka::Kanones, 0, false, {}};
            if (p.grammh >= 2)
                e.grammh = (p.grammh - 2) / 3 + 1;
            e.keimeno = (e.grammh > 0 ? QStringLiteral("Κανόνας %1: ").arg(e.grammh) : QStringLiteral("Κανόνες: "))
                + p.keimeno;
            if (p.eidos == EidosProblhmatos::AxrhstosKanonas) {
                axrhstes << e.grammh;
                axrhstwn << e;
                // Unused rules are held back until their number is known. Later entries are only
                // appended, so this index still marks the place where the first one belongs.
                if (uesh < 0)
                    uesh = lista.size();
                continue;
            }
            lista.append(e);
        }
        if (axrhstwn.size() == 1) {
            lista.insert(uesh, axrhstwn.first());
        } else if (axrhstwn.size() > 1) {
            // One entry, leading to the first of them.
            ProblhmaEpimeleias e = axrhstwn.first();
            e.keimeno = QStringLiteral("%1 κανόνες του φακέλου δεν χρησιμοποιούνται· δες την καρτέλα Κανόνες")
                            .arg(axrhstwn.size());
            lista.insert(uesh, e);
        }
        if (axrhstoi)
            *axrhstoi = axrhstes;
    }
    return lista;
}

} // namespace

QList<ProblhmaEpimeleias> problhmataMathimatos(const Mathima& m, const XrhseisKanonwn& alloi, QList<int>* axrhstoi)
{
    return analysh(m, alloi, axrhstoi, false);
}

QList<ProblhmaEpimeleias> sfalmataMathimatos(const Mathima& m)
{
    // The other classes' uses can be left empty, since they are read only in the rules check that
    // this call skips.
    return analysh(m, {}, nullptr, true);
}

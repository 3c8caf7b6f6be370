#include "analysh.h"
#include "analysh_koina.h"

#include "anagnwsh.h"
#include "katastash.h"
#include "keimeno.h"
#include "platos.h"

using namespace analysh;

AnaforaArxeiou ElegxosKanonvn(const QString& diadromh, const QByteArray& bytes,
                              const std::optional<XrhshKanonvn>& xrhsh)
{
    AnaforaArxeiou a;
    a.diadromh = diadromh;
    a.kanones = true;
    const Syllogh add{a.problhmata};
    using B = Barythta;
    using E = EidosProblhmatos;

    if (bytes.isEmpty()) {
        add(0, B::Prosoxh, E::KanonesAdeio,
            QStringLiteral("το αρχείο κανόνων είναι άδειο: καμία λέξη δεν θα δείχνει κανόνα"));
        return a;
    }
    const LessonText lt = decodeLessonBytes(bytes);
    const QStringList lines = splitLines(lt.text);
    kvdikopoihshKaiTelh(bytes, lt, a.plhrofories, add);
    // The result is not used: the rule checks below still run when the text reads as garbage, and
    // each finding here is a warning whatever its line.
    elegxosXarakthrwn(bytes, lt, lines, [](int) { return B::Prosoxh; }, add);

    Katastash k;
    LineSource phgh(lines);
    DiabasmaKanonvn(k, phgh);
    const int M = k.AriumosKanonvn;
    const QString grammh1 = lines.value(0);
    const int dhlwmenoi = numberFromText(grammh1);
    const int meta = static_cast<int>(lines.size()) - 1; // lines after the count
    // Blank lines at the end must not count as surplus, so the search goes backwards for the last
    // line with text. The number is 1-based; 0 means that all lines are blank.
    int teleytaiaMhKenh = 0;
    for (qsizetype g = lines.size() - 1; g >= 0; --g) {
        if (!kenh(lines.at(g))) {
            teleytaiaMhKenh = static_cast<int>(g) + 1;
            break;
        }
    }
    a.plhrofories << QStringLiteral("δηλωμένο πλήθος κανόνων: %1, κανόνες που διαβάζονται: %2").arg(eis(grammh1)).arg(M);

    // The value 0 alone does not tell a written 0 from a line without a number, so the shape of
    // the line is tested first; a plain "0" gives no problem here.
    if (!arxizeiMeAriumo(grammh1))
        add(1, B::Prosoxh, E::KanonesPlhuosOxiAriumos,
            QStringLiteral("η γραμμή 1 πρέπει να έχει το πλήθος των κανόνων, αλλά γράφει %1: διαβάζεται 0 και "
                           "κανένας κανόνας δεν θα φαίνεται")
                .arg(eis(grammh1)));
    else if (dhlwmenoi < 0)
        add(1, B::Prosoxh, E::KanonesArnhtikoPlhuos,
            QStringLiteral("το πλήθος των κανόνων %1 είναι αρνητικό: κανένας κανόνας δεν θα φαίνεται").arg(eis(grammh1)));

    if (M < dhlwmenoi) {
        add(1, B::Prosoxh, E::KanonesLigoteresGrammes,
            QStringLiteral("το πλήθος γράφει %1, αλλά μετά τη γραμμή 1 υπάρχουν %2, που φτάνουν για %3 "
                           "(3 γραμμές ο καθένας: κανόνας, παραδείγματα, εξαιρέσεις)· %4")
                .arg(plhuos(dhlwmenoi, "κανόνα", "κανόνες"), plhuos(meta, "γραμμή", "γραμμές"),
                     plhuos(M, "κανόνα", "κανόνες"),
                     M + 1 == dhlwmenoi
                         ? QStringLiteral("ο κανόνας %1 δεν θα φαίνεται").arg(dhlwmenoi)
                         : QStringLiteral("οι κανόνες %1–%2 δεν θα φαίνονται").arg(M + 1).arg(dhlwmenoi)));
    } else if (M > 0 && meta == 3 * M - 2) {
        // Only the exceptions line missing at the end reads the same as an empty one.
        add(3 * M - 1, B::Prosoxh, E::KanonesLigoteresGrammes,
            QStringLiteral("το αρχείο τελειώνει στη γραμμή του κανόνα %1: λείπουν οι γραμμές των παραδειγμάτων και "
                           "των εξαιρέσεών του")
                .arg(M));
    } else if (teleytaiaMhKenh > 3 * M + 1) {
        // The first surplus line with text is reported, past any blank ones. The loop needs no
        // bounds test, because teleytaiaMhKenh is at or after its start and is not blank.
        int prwthPerissia = 3 * M + 2;
        while (kenh(lines.at(prwthPerissia - 1)))
            ++prwthPerissia;
        const int protash = M + (teleytaiaMhKenh - (3 * M + 1) + 2) / 3;
        const QString poies = prwthPerissia == teleytaiaMhKenh
            ? QStringLiteral("η γραμμή %1 δεν διαβάζεται").arg(prwthPerissia)
            : QStringLiteral("οι γραμμές %1–%2 δεν διαβάζονται").arg(prwthPerissia).arg(teleytaiaMhKenh);
        add(prwthPerissia, B::Prosoxh, E::KanonesPerisseiesGrammes,
            QStringLiteral("%1 ποτέ, γιατί το πλήθος στη γραμμή 1 γράφει %2· μήπως πρέπει να γράφει %3;")
                .arg(poies, plhuos(M, "κανόνα", "κανόνες"))
                .arg(protash));
    }

    for (int r = 1; r <= M; ++r) {
        if (kenh(k.PinakasKanonvn[r][1]))
            add(3 * r - 1, B::Prosoxh, E::KenoKeimenoKanona,
                QStringLiteral("ο κανόνας %1 δεν έχει κείμενο: το πλαίσιο του κανόνα θα μείνει κενό").arg(r));
        // The sizes the rule panel gives each text by its length.
        const QString& kanonas = k.PinakasKanonvn[r][1];
        const QString& ejairesh = k.PinakasKanonvn[r][3];
        // A rule of 112 characters is measured at 14 pt and one of 113 at 12; exceptions take 18
        // pt below 30 characters, 14 from 30 to 59 and 12 from 60.
        const struct {
            int grammh;
            const char* ti;
            bool plhuyntikos;  // the sentence agrees with it
            const char* antwnymia; // "γράψτε το/τα/τις πιο σύντομα"
            const QString& keimeno;
            PlaisioKeimenou plaisio;
            double points;
        } kommatia[] = {
            {3 * r - 1, "το κείμενο του κανόνα", false, "το", kanonas, kPlaisioKanona, kanonas.size() <= 112 ? 14.0 : 12.0},
            {3 * r, "τα παραδείγματα του κανόνα", true, "τα", k.PinakasKanonvn[r][2], kPlaisioParadeigmatwn, 13.5},
            {3 * r + 1, "οι εξαιρέσεις του κανόνα", true, "τις", ejairesh, kPlaisioEjairesewn,
             ejairesh.size() < 30 ? 18.0 : ejairesh.size() >= 60 ? 12.0 : 14.0},
        };
        for (const auto& m : kommatia) {
            // This a hides the report a inside the loop; problems still reach the report through
            // add.
            const Anaptyjh a = anaptyjhKeimenou(m.keimeno, m.plaisio, m.points);
            if (!a.kobetai())
                continue;
            const bool pl = m.plhuyntikos;
            // Too many lines is told first; the wide word is named when the lines fit, so then it
            // is the sole reason for the cut.
            const QString giati = a.grammes > a.xwroynGrammes
                ? QStringLiteral("%1 περίπου %2 γραμμές στα %3 pt, ενώ το πλαίσιο χωρά %4")
                      .arg(pl ? QStringLiteral("πιάνουν") : QStringLiteral("πιάνει"))
                      .arg(a.grammes).arg(stigmes(m.points)).arg(a.xwroynGrammes)
                : QStringLiteral("μια λέξη %1 είναι πλατύτερη από το πλαίσιο").arg(pl ? QStringLiteral("τους") : QStringLiteral("του"));
            add(m.grammh, B::Prosoxh, E::MegaloKeimenoKanona,
                QStringLiteral("%1 %2 %3: %4 στο πλαίσιο του κανόνα — γράψτε %5 πιο σύντομα")
                    .arg(QString::fromUtf8(m.ti))
                    .arg(r)
                    .arg(giati, pl ? QStringLiteral("θα κοπούν") : QStringLiteral("θα κοπεί"),
                         QString::fromUtf8(m.antwnymia)));
        }
    }

    if (xrhsh) {
        QList<int> axrhstoi;
        for (int r = 1; r <= M; ++r)
            if (!xrhsh->kanones.contains(r))
                axrhstoi << r;
        // An unused rule is a warning when all classes were looked at. Otherwise a class left out
        // may use it, so the numbers go into one information line.
        if (xrhsh->olesOiTajeis) {
            for (const int r : axrhstoi)
                add(3 * r - 1, B::Prosoxh, E::AxrhstosKanonas,
                    QStringLiteral("ο κανόνας %1%2 δεν τον χρησιμοποιεί καμία τάξη του φακέλου")
                        .arg(r)
                        .arg(kenh(k.PinakasKanonvn[r][1]) ? QString()
                                                          : QStringLiteral(" ") + eis(k.PinakasKanonvn[r][1])));
        } else if (!axrhstoi.isEmpty()) {
            QStringList ar;
            for (const int r : axrhstoi)
                ar << QString::number(r);
            a.plhrofories << QStringLiteral("σημείωση: οι τάξεις που ελέγχθηκαν δεν χρησιμοποιούν %1 %2 (δεν "
                                            "ελέγχθηκαν όλες οι τάξεις του φακέλου)")
                                 .arg(axrhstoi.size() == 1 ? QStringLiteral("τον κανόνα") : QStringLiteral("τους κανόνες"),
                                      ar.join(QStringLiteral(", ")));
        }
    }

    taxinomhsh(a.problhmata);
    return a;
}

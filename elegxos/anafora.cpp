#include "anafora.h"

#include "keimeno.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kMotivoTajhs = QStringLiteral("Τάξη*.txt");
const QString kOnomaKanonvn = QStringLiteral("kanones.txt");

QString plhuos(int n, const char* enikos, const char* plhuyntikos)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? enikos : plhuyntikos));
}

// The class files of one folder and its rules file, checked together.
struct Omada {
    QString fakelos;        // absolute
    QString emfanish;       // the folder as the user wrote it, for the paths shown
    QStringList tajeis;     // class files as shown
    QStringList kanonikes;  // the same, canonical, to notice repeats
    bool kanonesRhta = false; // the rules file was asked for by itself
};

QString mesaSe(const QString& fakelos, const QString& onoma)
{
    if (fakelos.isEmpty() || fakelos == u".")
        return onoma;
    return QDir(fakelos).filePath(onoma);
}

AnaforaArxeiou mhAnagnvsimo(const QString& diadromh, bool kanones, const FileError& sfalma)
{
    AnaforaArxeiou a;
    a.diadromh = diadromh;
    a.kanones = kanones;
    a.problhmata << Problhma{0, Barythta::Sfalma, EidosProblhmatos::MhAnagnvsimo,
                             QStringLiteral("το αρχείο %1").arg(describeFileError(sfalma))};
    return a;
}

// The class files the start window lists: the pattern matched case for case.
// With paromoia, also names that differ only in case; their reports say why
// a pupil will not see them.
QStringList tajeisFakelou(const QString& fakelos, bool paromoia = false)
{
    const QDir::Filters f = paromoia ? QDir::Files : QDir::Files | QDir::CaseSensitive;
    return QDir(fakelos).entryList({kMotivoTajhs}, f, QDir::Name);
}

} // namespace

QString grammhProblhmatos(const Problhma& p)
{
    const QString pou = p.grammh > 0 ? QStringLiteral("γραμμή %1").arg(p.grammh) : QStringLiteral("όλο το αρχείο");
    const QString barythta = p.barythta == Barythta::Sfalma ? QStringLiteral("ΣΦΑΛΜΑ") : QStringLiteral("ΠΡΟΣΟΧΗ");
    return QStringLiteral("%1: %2: %3").arg(pou, barythta, p.keimeno);
}

QStringList grammesAnaforas(const AnaforaArxeiou& a)
{
    QStringList grammes;
    grammes << (a.kanones ? QStringLiteral("Αρχείο κανόνων: ") : QStringLiteral("Αρχείο τάξης: ")) + a.diadromh;
    for (const QString& p : a.plhrofories)
        grammes << QStringLiteral("  ") + p;
    for (const Problhma& p : a.problhmata)
        grammes << QStringLiteral("  ") + grammhProblhmatos(p);
    const int s = a.sfalmata();
    const int w = a.prosoxes();
    QString synopsh = QStringLiteral("Σύνοψη «%1»: ").arg(QFileInfo(a.diadromh).fileName());
    if (s == 0 && w == 0)
        synopsh += QStringLiteral("κανένα πρόβλημα.");
    else if (s > 0)
        synopsh += QStringLiteral("%1, %2 — χρειάζεται διόρθωση.")
                       .arg(plhuos(s, "σφάλμα", "σφάλματα"), plhuos(w, "προειδοποίηση", "προειδοποιήσεις"));
    else
        synopsh += QStringLiteral("%1 — η άσκηση δουλεύει, αλλά δείτε τι γράφει.")
                       .arg(plhuos(w, "προειδοποίηση", "προειδοποιήσεις"));
    grammes << synopsh;
    return grammes;
}

QString keimenoBohueias()
{
    return QStringLiteral(
        "Χρήση: vres-to-lathos-elegxos [--help] ΔΙΑΔΡΟΜΗ...\n"
        "       vres-to-lathos-elegxos --canonical [--utf8] ΑΡΧΕΙΟ ΝΕΟ_ΑΡΧΕΙΟ\n"
        "\n"
        "Ελέγχει τα αρχεία μαθημάτων του «Βρες το λάθος» όπως ακριβώς τα διαβάζει η άσκηση\n"
        "και γράφει για κάθε αρχείο τι βρήκε: ένα πρόβλημα σε κάθε γραμμή, με τον αριθμό\n"
        "της γραμμής του αρχείου μπροστά, και μια σύνοψη.\n"
        "\n"
        "ΔΙΑΔΡΟΜΗ είναι ένα αρχείο τάξης (π.χ. «Τάξη Β.txt»), το «kanones.txt» ή ένας φάκελος·\n"
        "σε φάκελο ελέγχονται όλα τα «Τάξη*.txt» μαζί με το «kanones.txt» του φακέλου.\n"
        "\n"
        "ΣΦΑΛΜΑ: η άσκηση δεν μπορεί να γίνει ή μια λέξη χάνεται ή φαίνεται λάθος:\n"
        "  - λιγότερες από 9 πλήρεις λέξεις· αρχείο άδειο, χωρίς γραμμή πλήθους ή που δεν διαβάζεται·\n"
        "  - λείπει το «kanones.txt» από τον φάκελο της τάξης·\n"
        "  - μισή τελευταία λέξη ή κείμενο μετά το τελευταίο κόμμα·\n"
        "  - πεδίο που συνεχίζεται στην επόμενη γραμμή (συνήθως ξεχασμένο κόμμα)·\n"
        "  - γραμμή με κόμματα που δεν βγαίνουν τρία για κάθε λέξη, ώστε οι λέξεις μπερδεύονται·\n"
        "  - κενή σωστή ή λάθος γραφή, γραφή που είναι αριθμός, λάθος γραφή ίδια με τη σωστή·\n"
        "  - λέξεις στη γραμμή του τίτλου (1) ή του πλήθους (2)·\n"
        "  - χαρακτήρες που η άσκηση δείχνει ως «�» μέσα στις λέξεις, ή αρχείο UTF-8 με\n"
        "    χαλασμένα bytes που διαβάζεται ολόκληρο ως Windows-1253.\n"
        "ΠΡΟΣΟΧΗ: η άσκηση δουλεύει, αλλά κάτι δεν θα φανεί όπως το θέλετε:\n"
        "  - το πλήθος στη γραμμή 2 διαφέρει από τις πλήρεις λέξεις ή δεν είναι αριθμός·\n"
        "  - αριθμός κανόνα κενός, που δεν είναι αριθμός, με άλλα σημάδια μετά τον αριθμό,\n"
        "    αρνητικός ή μεγαλύτερος από τους κανόνες του «kanones.txt» (δεν θα φανεί κανόνας)·\n"
        "  - λέξη με κενό στην αρχή ή στο τέλος· σωστή γραφή που υπάρχει δύο φορές·\n"
        "  - κόμμα στην αρχή της επόμενης γραμμής· κενός τίτλος ή τίτλος που είναι αριθμός·\n"
        "  - στο «kanones.txt»: πλήθος κανόνων που δεν ταιριάζει με τις γραμμές (3 για κάθε\n"
        "    κανόνα: κανόνας, παραδείγματα, εξαιρέσεις), κανόνας χωρίς κείμενο, κανόνας που δεν\n"
        "    χρησιμοποιεί καμία τάξη του φακέλου, χαρακτήρες που θα φανούν ως «�».\n"
        "\n"
        "Διαβάζει αρχεία σε Windows-1253 (Ελληνικά), UTF-8 και UTF-16, με τέλη γραμμών\n"
        "CR LF, LF ή CR, όπως και η άσκηση.\n"
        "\n"
        "Με --canonical ελέγχει το ΑΡΧΕΙΟ και γράφει ό,τι διαβάζει η άσκηση από αυτό στο\n"
        "ΝΕΟ_ΑΡΧΕΙΟ, στη μορφή που γράφει και η επιμέλεια μαθημάτων: Windows-1253 με CR LF\n"
        "(UTF-8 με --utf8), τίτλος, πλήθος, μία λέξη σε κάθε γραμμή «σωστή,λάθος,κανόνας,»·\n"
        "το «kanones.txt» με το πλήθος και τρεις γραμμές για κάθε κανόνα. Ο κωδικός εξόδου\n"
        "είναι του ελέγχου· 1 και όταν το ΝΕΟ_ΑΡΧΕΙΟ δεν γράφτηκε.\n"
        "\n"
        "Κωδικός εξόδου: 0 όταν κανένα αρχείο δεν έχει ΣΦΑΛΜΑ, 1 όταν κάποιο έχει, 2 για λάθος\n"
        "ορίσματα (καμία διαδρομή, άγνωστη επιλογή, διαδρομή που δεν υπάρχει, φάκελος χωρίς\n"
        "αρχεία μαθημάτων).\n");
}

int ElegxosDiadromwn(const QStringList& orismata, QTextStream& out, QTextStream& err)
{
    QStringList diadromes;
    bool telosEpilogwn = false;
    for (const QString& o : orismata) {
        if (!telosEpilogwn && (o == u"--help" || o == u"-h")) {
            out << keimenoBohueias();
            out.flush();
            return 0;
        }
        if (!telosEpilogwn && o == u"--") {
            telosEpilogwn = true;
        } else if (!telosEpilogwn && o.startsWith(u'-') && o.size() > 1) {
            err << QStringLiteral("vres-to-lathos-elegxos: άγνωστη επιλογή «%1» (δείτε --help)\n").arg(o);
            return 2;
        } else {
            diadromes << o;
        }
    }
    if (diadromes.isEmpty()) {
        err << QStringLiteral("vres-to-lathos-elegxos: δώστε ένα αρχείο τάξης ή έναν φάκελο (δείτε --help)\n");
        return 2;
    }

    QList<Omada> omades;
    auto omada = [&](const QString& apolyto, const QString& emfanish) -> Omada& {
        for (Omada& o : omades)
            if (o.fakelos == apolyto)
                return o;
        omades.append(Omada{apolyto, emfanish, {}, {}, false});
        return omades.last();
    };
    auto prosuese = [](Omada& o, const QString& emfanish) {
        const QString kanonikh = QFileInfo(emfanish).canonicalFilePath();
        if (!o.kanonikes.contains(kanonikh)) {
            o.tajeis << emfanish;
            o.kanonikes << kanonikh;
        }
    };
    bool lathos = false;
    for (const QString& d : diadromes) {
        const QFileInfo fi(d);
        if (!fi.exists() && !fi.isSymLink()) {
            err << QStringLiteral("vres-to-lathos-elegxos: δεν υπάρχει «%1»\n").arg(d);
            lathos = true;
        } else if (fi.isDir()) {
            const QStringList tajeis = tajeisFakelou(d, true);
            const bool meKanones = inspectFile(QDir(d).filePath(kOnomaKanonvn)).fault != FileFault::Missing;
            if (tajeis.isEmpty() && !meKanones) {
                err << QStringLiteral("vres-to-lathos-elegxos: ο φάκελος «%1» δεν έχει αρχεία «%2» ούτε «%3»\n")
                           .arg(d, kMotivoTajhs, kOnomaKanonvn);
                lathos = true;
                continue;
            }
            Omada& o = omada(QDir(d).canonicalPath(), d);
            for (const QString& t : tajeis)
                prosuese(o, mesaSe(d, t));
            if (tajeis.isEmpty())
                o.kanonesRhta = true;
        } else {
            Omada& o = omada(fi.dir().canonicalPath(), fi.path());
            if (fi.fileName() == kOnomaKanonvn)
                o.kanonesRhta = true;
            else
                prosuese(o, d);
        }
    }
    if (lathos)
        return 2;

    int arxeia = 0, meSfalmata = 0, meProsoxes = 0;
    bool prwto = true;
    auto typwse = [&](const AnaforaArxeiou& a) {
        if (!prwto)
            out << '\n';
        prwto = false;
        for (const QString& g : grammesAnaforas(a))
            out << g << '\n';
        ++arxeia;
        if (a.sfalmata() > 0)
            ++meSfalmata;
        else if (a.prosoxes() > 0)
            ++meProsoxes;
    };

    for (const Omada& o : omades) {
        const QString diadromhKanonvn = QDir(o.fakelos).filePath(kOnomaKanonvn);
        const QString emfanishKanonvn = mesaSe(o.emfanish, kOnomaKanonvn);
        KanonesGiaTajh kanones;
        std::optional<QByteArray> bytesKanonvn;
        FileError sfalmaKanonvn = inspectFile(diadromhKanonvn);
        if (sfalmaKanonvn.fault != FileFault::Missing) {
            bytesKanonvn = readFileBytes(diadromhKanonvn, &sfalmaKanonvn);
            if (bytesKanonvn)
                kanones = kanonesGiaTajh(*bytesKanonvn);
            else
                kanones.giati = QStringLiteral("το «%1» του φακέλου %2: η άσκηση θα ξεκινά με μήνυμα και δεν θα "
                                               "δείχνει κανόνες")
                                    .arg(kOnomaKanonvn, describeFileError(sfalmaKanonvn));
        } else {
            kanones.giati = QStringLiteral("λείπει το «%1» από τον φάκελο της τάξης: η άσκηση θα ξεκινά με μήνυμα "
                                           "και δεν θα δείχνει κανόνες")
                                .arg(kOnomaKanonvn);
            for (const QString& onoma : QDir(o.fakelos).entryList(QDir::Files)) {
                if (onoma.compare(kOnomaKanonvn, Qt::CaseInsensitive) == 0) {
                    kanones.giati += QStringLiteral(" (υπάρχει «%1»: το όνομα πρέπει να είναι ακριβώς «%2»)")
                                         .arg(onoma, kOnomaKanonvn);
                    break;
                }
            }
        }

        XrhshKanonvn xrhsh;
        for (const QString& t : o.tajeis) {
            FileError sfalma;
            const auto bytes = readFileBytes(t, &sfalma);
            const AnaforaArxeiou a = bytes ? ElegxosTajhs(t, *bytes, kanones) : mhAnagnvsimo(t, false, sfalma);
            xrhsh.kanones.unite(a.kanonesPouOnomazei);
            typwse(a);
        }
        if (bytesKanonvn) {
            const QStringList oles = tajeisFakelou(o.fakelos);
            xrhsh.olesOiTajeis = std::all_of(oles.begin(), oles.end(), [&](const QString& t) {
                return o.kanonikes.contains(QFileInfo(QDir(o.fakelos).filePath(t)).canonicalFilePath());
            });
            typwse(ElegxosKanonvn(emfanishKanonvn, *bytesKanonvn,
                                  o.tajeis.isEmpty() ? std::nullopt : std::optional<XrhshKanonvn>(xrhsh)));
        } else if (o.kanonesRhta) {
            typwse(mhAnagnvsimo(emfanishKanonvn, true, sfalmaKanonvn));
        }
    }

    out << '\n' << QStringLiteral("Αποτέλεσμα: %1").arg(plhuos(arxeia, "αρχείο", "αρχεία"));
    if (meSfalmata == 0 && meProsoxes == 0)
        out << QStringLiteral(", όλα χωρίς πρόβλημα.");
    else
        out << QStringLiteral(": %1 με σφάλματα, %2 μόνο με προειδοποιήσεις.").arg(meSfalmata).arg(meProsoxes);
    out << '\n';
    out.flush();
    return meSfalmata > 0 ? 1 : 0;
}

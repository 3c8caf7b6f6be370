/*
 * Checks one lesson file, then writes it again from what the drill's reader kept of it. The
 * checker runs first; the file is then read anew, parsed into Katastash, turned into bytes in
 * memory and saved, so a failure before the save leaves OUT as it was. The exit code is 2 for
 * wrong arguments or an unreadable file, 1 when the output could not be made or saved, else the
 * checker's.
 */
#include "kanonikh.h"

#include "anafora.h"
#include "anagnwsh.h"
#include "eggrafh.h"
#include "keimeno.h"

#include <QDir>
#include <QFileInfo>

int KanonikhMorfh(const QStringList& orismata, QTextStream& out, QTextStream& err)
{
    const QString onomaProgrammatos = QStringLiteral("vres-to-lathos-elegxos --canonical");
    QStringList diadromes;
    bool utf8 = false;
    bool telosEpilogwn = false;
    for (const QString& o : orismata) {
        // After "--" even "--utf8" is a path; a lone "-" is one too.
        if (!telosEpilogwn && o == u"--utf8") {
            utf8 = true;
        } else if (!telosEpilogwn && o == u"--") {
            telosEpilogwn = true;
        } else if (!telosEpilogwn && o.startsWith(u'-') && o.size() > 1) {
            err << QStringLiteral("%1: άγνωστη επιλογή «%2» (δείτε --help)\n").arg(onomaProgrammatos, o);
            return 2;
        } else {
            diadromes << o;
        }
    }
    if (diadromes.size() != 2) {
        err << QStringLiteral("%1: δώστε το αρχείο που διαβάζεται και το αρχείο που γράφεται (δείτε --help)\n")
                   .arg(onomaProgrammatos);
        return 2;
    }
    const QString& eisodos = diadromes.at(0);
    const QString& ejodos = diadromes.at(1);
    if (QFileInfo(eisodos).isDir()) {
        err << QStringLiteral("%1: το «%2» είναι φάκελος· δώστε ένα αρχείο\n").arg(onomaProgrammatos, eisodos);
        return 2;
    }
    // IN and OUT may be the same file: it is read whole before it is replaced.
    const int kwdikos = ElegxosDiadromwn({QStringLiteral("--"), eisodos}, out, err);
    // Other codes go on to the write, and the last line hands them back.
    if (kwdikos == 2)
        return 2;

    FileError sfalma;
    const auto keimeno = readLessonText(eisodos, &sfalma);
    if (!keimeno) {
        err << QStringLiteral("%1: το «%2» %3\n").arg(onomaProgrammatos, eisodos, describeFileError(sfalma));
        return 2;
    }
    const auto kwd = utf8 ? KwdikopoihshEggrafhs::Utf8 : KwdikopoihshEggrafhs::Windows1253;
    Katastash k;
    LineSource grammes = LineSource::fromText(keimeno->text);
    QString giati;
    std::optional<QByteArray> bytes;
    // The comparison is exact, so "Kanones.txt" is read as a class file.
    if (QFileInfo(eisodos).fileName() == u"kanones.txt") {
        DiabasmaKanonvn(k, grammes);
        // Rules count from 1, so 12 rules need 13 entries; entries past them are cut off.
        k.PinakasKanonvn.resize(k.AriumosKanonvn + 1);
        bytes = kanonikoiKanones(k.PinakasKanonvn, kwd, &giati);
    } else {
        const ApotelesmaTajhs a = DiabasmaTajhs(k, grammes);
        // Row 0 stays even when Grammh is 0.
        k.Pinakas.resize(std::max(k.Grammh, 1));
        bytes = kanonikhTajh(a.Titlos, k.Pinakas, kwd, &giati);
    }
    if (!bytes) {
        // The hint is left out when UTF-8 was already asked for.
        err << QStringLiteral("%1: το «%2» δεν γράφτηκε: %3%4\n")
                   .arg(onomaProgrammatos, ejodos, giati,
                        utf8 ? QString() : QStringLiteral(" (με --utf8 γράφεται σε UTF-8, που το διαβάζει κι αυτό η άσκηση)"));
        return 1;
    }
    SaveFileGrafeas grafeas;
    if (!grafeas.grapse({{ejodos, *bytes}}, &giati)) {
        err << QStringLiteral("%1: %2\n").arg(onomaProgrammatos, giati);
        return 1;
    }
    out << QStringLiteral("Γράφτηκε το «%1» (%2, %3 bytes).\n")
               .arg(QDir::toNativeSeparators(ejodos), utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1253"))
               .arg(bytes->size());
    out.flush();
    return kwdikos;
}

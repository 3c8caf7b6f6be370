/*
 * Checks lesson files and folders given as paths and writes a report for each, a total and an exit
 * code. Paths stay raw bytes as the system holds them, so that a name that is not valid UTF-8 can
 * still be opened; decoded text serves for showing and comparing. The paths are first gathered
 * into one group per folder, because a class is judged against the rules file beside it. In each
 * group the rules are read first, then the classes, which add up the rules they use, and the rules
 * file is reported last against that sum.
 */
#include "anafora.h"

#include "keimeno.h"
#include "version.h"
#include "onomata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

#include <algorithm>
#include <cstdio>
#include <new>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

const QString kEisodos = QStringLiteral("(τυπική είσοδος)");

// The singular is for 1 alone: 0 takes the plural, as in "0 προειδοποιήσεις".
QString plhuos(int n, const char* enikos, const char* plhuyntikos)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? enikos : plhuyntikos));
}

bool egkyroUtf8(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end an error, where the decoder would otherwise
    // wait for more bytes. The text itself is thrown away, but it has to be built: decode() does
    // its work only when its result is turned into a string, and hasError() knows nothing before
    // that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8.decode(bytes));
    return !utf8.hasError();
}

// A name as the system holds it, shown readably: valid UTF-8 as it is, any
// other byte as \xNN; with the system's own separators.
QString emfanishBytes(const QByteArray& native)
{
    if (egkyroUtf8(native))
        return decodePath(native);
    QString out;
    for (qsizetype i = 0; i < native.size();) {
        // The longest valid UTF-8 sequence from here, else one escaped byte.
        qsizetype mhkos = 0;
        // Four bytes hold the longest UTF-8 character, and may hold several short ones. In "abc"
        // followed by the two bytes of "α", the first window ends in half a letter and fails,
        // three bytes pass as "abc", and the next round starts cleanly at the letter.
        for (qsizetype n = std::min<qsizetype>(4, native.size() - i); n >= 1 && !mhkos; --n)
            if (egkyroUtf8(native.mid(i, n)))
                mhkos = n;
        if (mhkos) {
            out += QString::fromUtf8(native.mid(i, mhkos));
            i += mhkos;
        } else {
            // Without the cast a byte above 127 could turn negative and print as a long number;
            // byte 0xE1 gives "\xE1". Only the digits are raised to capitals, the "x" stays small.
            out += QStringLiteral("\\x") + QStringLiteral("%1").arg(uint(static_cast<unsigned char>(native[i])), 2, 16, QLatin1Char('0')).toUpper();
            ++i;
        }
    }
    return out;
}

// For showing only: an escaped byte looks the same as a name that really holds those characters,
// so files are opened by their native bytes and not by this text.
QString emfanish(const QByteArray& native)
{
    return QDir::toNativeSeparators(emfanishBytes(native));
}

QString apoWindows1253(const QByteArray& bytes)
{
    QString s;
    // Greek letters lie above 127 here, and a plain char may be signed, hence the cast.
    for (const char b : bytes)
        s += decodeWindows1253(static_cast<unsigned char>(b));
    return s;
}

// Outside Windows a backslash is an ordinary character of a name and must not split the path.
bool eisaiDiaxwrisths(char c)
{
#ifdef Q_OS_WIN
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// What follows the last separator: "a/b.txt" gives "b.txt", a path without a separator comes back
// whole, and one that ends in a separator gives an empty name.
QByteArray onomaTou(const QByteArray& native)
{
    qsizetype i = native.size();
    while (i > 0 && !eisaiDiaxwrisths(native[i - 1]))
        --i;
    return native.mid(i);
}

QByteArray fakelosTou(const QByteArray& native)
{
    qsizetype i = native.size();
    while (i > 0 && !eisaiDiaxwrisths(native[i - 1]))
        --i;
    // A bare file name lies in the current folder.
    if (i == 0)
        return QByteArrayLiteral(".");
    // Drops the separator with the name, except when it is the path's first character: "/b.txt"
    // must give "/", as an empty path would no longer mean the root. "a/b.txt" gives "a".
    return i == 1 ? native.left(1) : native.left(i - 1);
}

QByteArray mesaSe(const QByteArray& fakelos, const QByteArray& onoma)
{
    // In the current folder the name stays bare, so that the report shows it as the user would
    // type it, without "./" in front.
    if (fakelos.isEmpty() || fakelos == ".")
        return onoma;
    return eisaiDiaxwrisths(fakelos.back()) ? fakelos + onoma : fakelos + '/' + onoma;
}

// A key for noticing that two paths lead to the same file, not a path to open. canonicalFilePath()
// gives nothing when the file cannot be found, and the decoded form of a name that is not valid
// UTF-8 cannot be relied on to lead back to it; both cases use the bytes in hexadecimal, which
// match only when the path is spelled the same way.
QString kanonikh(const QByteArray& native)
{
    const QString c = QFileInfo(decodePath(native)).canonicalFilePath();
    return c.isEmpty() || !egkyroUtf8(native) ? QString::fromLatin1(native.toHex()) : c;
}

// One class file to check.
struct Arxeio {
    QString emfanish;  // the path as shown
    QByteArray native; // as the system names it; empty for standard input
    std::optional<Problhma> onoma; // what its name means for the start window
    bool fakelos = false;          // a folder with a class file's name
};

// The class files of one folder and its rules file, checked together.
struct Omada {
    QString fakelos;          // canonical, to find the same folder twice
    QByteArray native;        // the folder as the user wrote it
    QList<Arxeio> tajeis;
    QStringList kanonikes;    // the class files, canonical, to notice repeats
    bool kanonesRhta = false; // the rules file was asked for by itself
};

AnaforaArxeiou mhAnagnvsimo(const QString& diadromh, bool kanones, const FileError& sfalma)
{
    AnaforaArxeiou a;
    a.diadromh = diadromh;
    a.kanones = kanones;
    a.problhmata << Problhma{0, Barythta::Sfalma, EidosProblhmatos::MhAnagnvsimo,
                             QStringLiteral("το αρχείο %1").arg(describeFileError(sfalma))};
    return a;
}

// A name that is not valid UTF-8 read byte by byte in Windows-1253, and
// read with its valid UTF-8 kept and only the other bytes in Windows-1253
// (a name written in UTF-8 and edited on an old computer).
QString apoMeikto(const QByteArray& bytes)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype mhkos = 0;
        // Stops at 2, not 1: a byte that starts no valid run goes to Windows-1253, where ASCII
        // reads the same anyway. The bytes CE B1 E2 fail as three, pass as two for "α", and the E2
        // left over reads as "β".
        for (qsizetype n = std::min<qsizetype>(4, bytes.size() - i); n >= 2 && !mhkos; --n)
            if (egkyroUtf8(bytes.mid(i, n)))
                mhkos = n;
        if (mhkos) {
            out += QString::fromUtf8(bytes.mid(i, mhkos));
            i += mhkos;
        } else {
            out += decodeWindows1253(static_cast<unsigned char>(bytes[i]));
            ++i;
        }
    }
    return out;
}

// A Latin or Cyrillic letter that looks like one of "Τάξη", as the Greek one.
QChar ellhnikoGia(QChar c)
{
    // Each line pairs a Latin letter with its Cyrillic twin. A letter not listed comes back as it
    // was, and by that paromoioOnoma knows that nothing was swapped.
    switch (c.unicode()) {
    case u'T': case u'Т': return u'Τ';
    case u'A': case u'А': return u'Α';
    case u'a': case u'а': return u'α';
    case u'H': case u'Н': return u'Η';
    case u'X': case u'Х': return u'Χ';
    default: return c;
    }
}

// A name that looks like a class file's but is not listed: the name it
// needs and why it is not listed; nothing for any other name.
struct Paromoio {
    QString swsto;
    QStringList giati;
};

// Judges the name in two halves: the first four characters must read as "ταξη" once look-alike
// letters are swapped and xwrisTonous has been over them, and the rest must end in some form of
// ".txt". Each oddity met on the way adds a reason. The reasons may stay empty, also for a name
// with nothing wrong, so callers ask onomaTajhs first or fall back on a general reason.
std::optional<Paromoio> paromoioOnoma(const QString& onoma)
{
    const QString n = onomaGiaEmfanish(onoma);
    QString arxh = n.left(4);
    QStringList jena;
    for (QChar& c : arxh) {
        const QChar g = ellhnikoGia(c);
        if (g != c) {
            // Described before it is overwritten, so the message shows the letter found.
            // ellhnikoGia swaps only Latin and Cyrillic letters, so one that is not Cyrillic is
            // Latin.
            jena << QStringLiteral("«%1» (%2)").arg(c, c.script() == QChar::Script_Cyrillic
                                                           ? QStringLiteral("κυριλλικό")
                                                           : QStringLiteral("λατινικό"));
            c = g;
        }
    }
    if (xwrisTonous(arxh) != QStringLiteral("ταξη"))
        return std::nullopt;
    QString ypoloipo = n.mid(4);
    qsizetype telos = ypoloipo.size();
    // Trimmed at the end only: the space after "Τάξη" is part of the name and goes into the
    // corrected one.
    while (telos > 0 && ypoloipo[telos - 1].isSpace())
        --telos;
    const bool kenoMeta = telos < ypoloipo.size();
    ypoloipo.truncate(telos);
    // Allows white space after the dot and capitals in the ending, so that these slips are
    // recognised and explained instead of making the name look unrelated. Built once, as it runs
    // for each name in a folder.
    static const QRegularExpression katalhxh(QStringLiteral("\\.\\s*txt$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = katalhxh.match(ypoloipo);
    if (!m.hasMatch())
        return std::nullopt;
    Paromoio p;
    // Keeps what stands between the two halves: for "ΤΑΞΗ Β.TXT" the rest is " Β.TXT", the ending
    // starts at 2, and the name becomes "Τάξη Β.txt".
    p.swsto = QStringLiteral("Τάξη") + ypoloipo.left(m.capturedStart()) + QStringLiteral(".txt");
    if (jena.size() == 1)
        p.giati << QStringLiteral("το %1 δεν είναι ελληνικό γράμμα, αν και μοιάζει").arg(jena[0]);
    else if (!jena.isEmpty())
        p.giati << QStringLiteral("τα %1 δεν είναι ελληνικά γράμματα, αν και μοιάζουν").arg(jena.join(QStringLiteral(", ")));
    // ".txt" is 4 characters, so a longer match can only have white space after the dot: ". txt"
    // is 5.
    if (m.capturedLength() > 4)
        p.giati << QStringLiteral("μέσα στο «.txt» υπάρχει κενό");
    if (kenoMeta)
        p.giati << QStringLiteral("μετά το «.txt» υπάρχει κενό, που δεν φαίνεται");
    // kPezaKefalaiaOnomatwn decides whether ".TXT" counts as wrong; where it ignores case, this
    // reason is not given.
    if (!m.captured().endsWith(QStringLiteral("txt"), kPezaKefalaiaOnomatwn))
        p.giati << QStringLiteral("η κατάληξη πρέπει να είναι «.txt» με μικρά γράμματα");
    return p;
}

// What a name found in a folder reads as, and whether it is valid UTF-8.
struct Anagnwsh {
    QString keimeno;
    bool utf8 = true;
};

Anagnwsh anagnwshOnomatos(const QByteArray& onoma)
{
    if (egkyroUtf8(onoma))
        return {decodePath(onoma), true};
    // Whichever reading looks like a class file's name.
    const QString olo = apoWindows1253(onoma);
    if (onomaTajhs(olo) || paromoioOnoma(olo))
        return {olo, false};
    // The last resort, returned even if it resembles no class file either, so the caller must
    // still test the text.
    return {apoMeikto(onoma), false};
}

// What a class file's name means for the start window: nothing for a name
// it lists, a ΠΡΟΣΟΧΗ with the reason and the name it needs for one that
// only looks like it.
std::optional<Problhma> elegxosOnomatos(const QByteArray& onoma, bool fakelos = false)
{
    const Anagnwsh a = anagnwshOnomatos(onoma);
    const QString telos = QStringLiteral(", οπότε η λίστα των τάξεων δεν θα το δείξει και οι μαθητές δεν θα το βρουν");
    // Comes before the name is looked at: a folder gets this warning even when its name is exactly
    // right.
    if (fakelos)
        return Problhma{0, Barythta::Prosoxh, EidosProblhmatos::OnomaArxeiou,
                        QStringLiteral("είναι φάκελος με όνομα αρχείου τάξης, όχι αρχείο") + telos
                            + QStringLiteral("· τα αρχεία των τάξεων μπαίνουν στον φάκελο ως αρχεία")};
    // Both conditions matter: a Windows-1253 name may read perfectly as "Τάξη Β.txt" while its
    // bytes are not that name, and it still needs the warning.
    if (a.utf8 && onomaTajhs(a.keimeno))
        return std::nullopt;
    const std::optional<Paromoio> p = paromoioOnoma(a.keimeno);
    QStringList giati;
    if (!a.utf8)
        giati << QStringLiteral("το όνομα δεν είναι έγκυρο UTF-8 (γράφτηκε, όλο ή ένα μέρος του, σε Windows-1253, όπου "
                                "διαβάζεται «%1»)")
                     .arg(a.keimeno);
    else if (p)
        giati = p->giati;
    // Reached by a name wrong only in its accents or capitals, and by one that resembles nothing,
    // as when a file with some other name is given by its path. The pattern itself then serves as
    // the reason.
    if (giati.isEmpty())
        giati << QStringLiteral("το όνομα δεν ταιριάζει με «%1»").arg(kMotivoTajhs);
    QString keimeno = giati.join(QStringLiteral(" και ")) + telos;
    // A new name is offered only when there is one to offer and it differs from the present one.
    // For a name that is not valid UTF-8 it is offered even if the two read alike, because the
    // bytes still have to change.
    keimeno += !p || (a.utf8 && p->swsto == a.keimeno)
        ? QStringLiteral("· το όνομα πρέπει να αρχίζει με «Τάξη» και να τελειώνει σε «.txt»")
        : QStringLiteral("· μετονομάστε το σε «%1»").arg(p->swsto);
    return Problhma{0, Barythta::Prosoxh, EidosProblhmatos::OnomaArxeiou, keimeno};
}

// The names in a folder as the system holds them, not decoded, so that a
// name that is not valid UTF-8 can still be opened.
QList<QByteArray> onomataFakelou(const QByteArray& fakelos)
{
    QList<QByteArray> onomata;
#ifdef Q_OS_UNIX
    // A folder that cannot be opened gives an empty list, the same as one with nothing in it.
    if (DIR* d = ::opendir(fakelos.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QByteArray onoma(e->d_name);
            if (onoma != "." && onoma != "..")
                onomata << onoma;
        }
        ::closedir(d);
    }
#else
    for (const QString& onoma : QDir(decodePath(fakelos)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        onomata << encodePath(onoma);
#endif
    // The system promises no order; sorting by bytes keeps the report the same from one run to the
    // next.
    std::sort(onomata.begin(), onomata.end());
    return onomata;
}

// Everything in a folder that is or looks like a class file, folders too.
struct Ypopshfio {
    QByteArray onoma;
    bool fakelos = false;
};

QList<Ypopshfio> moiazounTajeis(const QByteArray& fakelos)
{
    QList<Ypopshfio> tajeis;
    for (const QByteArray& onoma : onomataFakelou(fakelos)) {
        const QString keimeno = anagnwshOnomatos(onoma).keimeno;
        // Near misses are kept along with the right names, so that the report can explain why a
        // class is absent from the list.
        if (!onomaTajhs(keimeno) && !paromoioOnoma(keimeno))
            continue;
        // Looked up by its path inside the folder, since the bare name would be sought in the
        // current one. Folders are marked here so that nobody tries to read them later.
        tajeis << Ypopshfio{onoma, inspectNativeFile(mesaSe(fakelos, onoma)).fault == FileFault::Folder};
    }
    return tajeis;
}

// Standard input, read whole within the size limit.
std::optional<QByteArray> diabasmaEisodou(FileError* sfalma)
{
#ifdef Q_OS_WIN
    // The bytes as they are: in text mode CR LF would arrive as LF.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    // Plain stdio: on Windows QFile takes the end of a pipe for an error.
    QByteArray bytes;
    char kommati[65536];
    for (;;) {
        const qint64 n = qint64(std::fread(kommati, 1, sizeof kommati, stdin));
        // fread gives 0 both at the end and on failure, so the error has to be asked about before
        // 0 is taken for the end.
        if (n == 0 && std::ferror(stdin)) {
            *sfalma = FileError{FileFault::ReadFailed};
            return std::nullopt;
        }
        if (n == 0)
            return bytes;
        // Tested before the piece is added, so the bytes kept never pass the limit, while input of
        // exactly that size is accepted. The size reported is what had arrived by then, not the
        // length of the whole input.
        if (bytes.size() + n > kMegistoMegethosArxeiou) {
            *sfalma = FileError{FileFault::TooLarge, bytes.size() + n};
            return std::nullopt;
        }
        bytes.append(kommati, n);
    }
}

} // namespace

QString grammhProblhmatos(const QString& diadromh, const Problhma& p)
{
    const QString barythta = p.barythta == Barythta::Sfalma ? QStringLiteral("ΣΦΑΛΜΑ") : QStringLiteral("ΠΡΟΣΟΧΗ");
    // Lines count from 1, and 0 is for the whole file: "Τάξη Β.txt:14: ΣΦΑΛΜΑ: …" against "Τάξη
    // Β.txt: ΣΦΑΛΜΑ: …".
    if (p.grammh > 0)
        return QStringLiteral("%1:%2: %3: %4").arg(diadromh).arg(p.grammh).arg(barythta, p.keimeno);
    return QStringLiteral("%1: %2: %3").arg(diadromh, barythta, p.keimeno);
}

QStringList grammesAnaforas(const AnaforaArxeiou& a)
{
    QStringList grammes;
    grammes << (a.kanones ? QStringLiteral("Αρχείο κανόνων: ") : QStringLiteral("Αρχείο τάξης: ")) + a.diadromh;
    for (const QString& p : a.plhrofories)
        grammes << QStringLiteral("  ") + p;
    for (const Problhma& p : a.problhmata)
        grammes << grammhProblhmatos(a.diadromh, p);
    const int s = a.sfalmata();
    const int w = a.prosoxes();
    QString onoma = a.diadromh;
    // The path is shown with the system's separators but may also hold "/", so the later of the
    // two positions counts. With neither present both are -1 and the name stays whole, as for
    // standard input.
    const qsizetype teleytaio = std::max(onoma.lastIndexOf(u'/'), onoma.lastIndexOf(QDir::separator()));
    if (teleytaio >= 0)
        onoma = onoma.mid(teleytaio + 1);
    QString synopsh = QStringLiteral("Σύνοψη «%1»: ").arg(onoma);
    // Errors decide the wording: with any error both counts are told, even "0 προειδοποιήσεις",
    // while a file with warnings alone is told by that count only.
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

// The exit codes promised at the end of this text are the ones ElegxosDiadromwn returns; change
// the two together.
QString keimenoBohueias()
{
    return QStringLiteral(
        "Χρήση: vres-to-lathos-elegxos [--help] [--version] ΔΙΑΔΡΟΜΗ...\n"
        "       vres-to-lathos-elegxos --canonical [--utf8] ΑΡΧΕΙΟ ΝΕΟ_ΑΡΧΕΙΟ\n"
        "\n"
        "Ελέγχει τα αρχεία μαθημάτων του «Βρες το λάθος» όπως ακριβώς τα διαβάζει η\n"
        "άσκηση και γράφει για κάθε αρχείο τι βρήκε: ένα πρόβλημα σε κάθε γραμμή, με τη\n"
        "διαδρομή του αρχείου και τον αριθμό της γραμμής μπροστά\n"
        "(«Τάξη Β.txt:14: ΣΦΑΛΜΑ: …», όπως οι μεταγλωττιστές, ώστε grep και επεξεργαστές\n"
        "κειμένου να πηγαίνουν στη γραμμή), και μια σύνοψη.\n"
        "\n"
        "ΔΙΑΔΡΟΜΗ είναι ένα αρχείο τάξης (π.χ. «Τάξη Β.txt»), το «kanones.txt» ή ένας\n"
        "φάκελος· σε φάκελο ελέγχονται όλα τα «Τάξη*.txt» μαζί με το «kanones.txt» του\n"
        "φακέλου, και όσα μοιάζουν με αρχεία τάξης αλλά η άσκηση δεν θα τα δείξει. Το\n"
        "«-» διαβάζει ένα αρχείο τάξης από την τυπική είσοδο, με το «kanones.txt» του\n"
        "τρέχοντος φακέλου.\n"
        "\n"
        "ΣΦΑΛΜΑ: η άσκηση δεν μπορεί να γίνει ή μια λέξη χάνεται ή φαίνεται λάθος:\n"
        "  - λιγότερες από 9 πλήρεις λέξεις· αρχείο άδειο, χωρίς γραμμή πλήθους ή που\n"
        "    δεν διαβάζεται·\n"
        "  - λείπει το «kanones.txt» από τον φάκελο της τάξης ή δεν είναι κανονικό\n"
        "    αρχείο·\n"
        "  - αρχείο που δεν είναι κανονικό αρχείο (φάκελος, σωλήνας, συσκευή) ή είναι\n"
        "    πάνω από 16 MB·\n"
        "  - μισή τελευταία λέξη ή κείμενο μετά το τελευταίο κόμμα·\n"
        "  - πεδίο που συνεχίζεται στην επόμενη γραμμή (συνήθως ξεχασμένο κόμμα)·\n"
        "  - γραμμή με κόμματα που δεν βγαίνουν τρία για κάθε λέξη, ώστε οι λέξεις\n"
        "    μπερδεύονται·\n"
        "  - κενή σωστή ή λάθος γραφή, γραφή που είναι αριθμός, λάθος γραφή ίδια με τη\n"
        "    σωστή·\n"
        "  - λέξεις στη γραμμή του τίτλου (1) ή του πλήθους (2)·\n"
        "  - χαρακτήρες που η άσκηση δείχνει ως «�» μέσα στις λέξεις, ή αρχείο UTF-8 με\n"
        "    χαλασμένα bytes που διαβάζεται ολόκληρο ως Windows-1253.\n"
        "ΠΡΟΣΟΧΗ: η άσκηση δουλεύει, αλλά κάτι δεν θα φανεί όπως το θέλετε:\n"
        "  - το πλήθος στη γραμμή 2 διαφέρει από τις πλήρεις λέξεις ή δεν είναι αριθμός·\n"
        "  - αριθμός κανόνα κενός, που δεν είναι αριθμός, με άλλα σημάδια μετά τον\n"
        "    αριθμό, αρνητικός ή μεγαλύτερος από τους κανόνες του «kanones.txt» (δεν θα\n"
        "    φανεί κανόνας)·\n"
        "  - λέξη με κενό στην αρχή ή στο τέλος· σωστή γραφή που υπάρχει δύο φορές·\n"
        "    πεδία σε εισαγωγικά («\"σπίτι\"»), που οι μαθητές θα δουν·\n"
        "  - κόμμα στην αρχή της επόμενης γραμμής· κενός τίτλος ή τίτλος που είναι\n"
        "    αριθμός·\n"
        "  - όνομα αρχείου τάξης που η λίστα των τάξεων δεν θα δείξει («ΤΑΞΗ Β.txt»,\n"
        "    «Τάξη Δ.TXT», όνομα που δεν είναι έγκυρο UTF-8)·\n"
        "  - χαρακτήρες ελέγχου (π.χ. NUL) μέσα στο κείμενο· τέλη γραμμών «CR CR LF»·\n"
        "  - λέξη που δεν χωρά στο πλαίσιό της (θα φανεί με μικρότερα γράμματα ή θα\n"
        "    κοπεί), κανόνας, παραδείγματα ή εξαιρέσεις που δεν χωρούν στο πλαίσιο του\n"
        "    κανόνα·\n"
        "  - στο «kanones.txt»: πλήθος κανόνων που δεν ταιριάζει με τις γραμμές (3 για\n"
        "    κάθε κανόνα: κανόνας, παραδείγματα, εξαιρέσεις), κανόνας χωρίς κείμενο,\n"
        "    κανόνας που δεν τον χρησιμοποιεί καμία τάξη του φακέλου, χαρακτήρες που θα\n"
        "    φανούν ως «�».\n"
        "\n"
        "Διαβάζει αρχεία σε Windows-1253 (Ελληνικά), UTF-8 και UTF-16, με τέλη γραμμών\n"
        "CR LF, LF ή CR, όπως και η άσκηση.\n"
        "\n"
        "Με --canonical ελέγχει το ΑΡΧΕΙΟ και γράφει ό,τι διαβάζει η άσκηση από αυτό στο\n"
        "ΝΕΟ_ΑΡΧΕΙΟ, στη μορφή που γράφει και η επιμέλεια μαθημάτων: Windows-1253 με\n"
        "CR LF (UTF-8 με --utf8), τίτλος, πλήθος, μία λέξη σε κάθε γραμμή\n"
        "«σωστή,λάθος,κανόνας,»· το «kanones.txt» με το πλήθος και τρεις γραμμές για\n"
        "κάθε κανόνα. Ο κωδικός εξόδου είναι του ελέγχου· 1 και όταν το ΝΕΟ_ΑΡΧΕΙΟ δεν\n"
        "γράφτηκε.\n"
        "\n"
        "Κωδικός εξόδου: 0 όταν κανένα αρχείο δεν έχει ΣΦΑΛΜΑ, 1 όταν κάποιο έχει, 2 για\n"
        "λάθος ορίσματα (καμία διαδρομή, άγνωστη επιλογή, διαδρομή που δεν υπάρχει,\n"
        "φάκελος χωρίς αρχεία μαθημάτων)· οι υπόλοιπες διαδρομές ελέγχονται κι έτσι.\n");
}

QString keimenoEkdoshs()
{
    return QStringLiteral("vres-to-lathos-elegxos %1 (%2)\n").arg(QLatin1StringView(VRES_VERSION), QLatin1StringView(VRES_RELEASE_DATE));
}

// Only a front for callers that hold text: the byte version below does the work and gives the exit
// code.
int ElegxosDiadromwn(const QStringList& orismata, QTextStream& out, QTextStream& err)
{
    QList<QByteArray> native;
    for (const QString& o : orismata)
        native << encodePath(o);
    return ElegxosDiadromwn(native, out, err);
}

// Works in three steps: tells options from paths, gathers the paths into groups by folder, then
// checks and prints group by group. A path named twice is therefore checked once, and files of one
// folder share one reading of its rules, wherever they stand among the arguments.
int ElegxosDiadromwn(const QList<QByteArray>& orismata, QTextStream& out, QTextStream& err)
{
    const QString programma = QStringLiteral("vres-to-lathos-elegxos");
    QList<QByteArray> diadromes;
    bool telosEpilogwn = false;
    for (const QByteArray& o : orismata) {
        // Help and version end the run at once, even with paths before them. Arguments are taken
        // in order, so an unknown option that comes earlier wins and the result is 2.
        if (!telosEpilogwn && (o == "--help" || o == "-h")) {
            out << keimenoBohueias();
            out.flush();
            return 0;
        }
        if (!telosEpilogwn && o == "--version") {
            out << keimenoEkdoshs();
            out.flush();
            return 0;
        }
        // From here on a leading dash belongs to a name: "-- -a.txt" checks the file "-a.txt".
        // Only the first "--" is dropped; a second would be taken as a path.
        if (!telosEpilogwn && o == "--") {
            telosEpilogwn = true;
        } else if (!telosEpilogwn && o.startsWith('-') && o.size() > 1) {
            err << QStringLiteral("%1: άγνωστη επιλογή «%2» (δείτε --help)\n").arg(programma, emfanish(o));
            return 2;
        } else {
            // A lone "-" lands here too, by the size test above, and is read as standard input
            // further down.
            diadromes << o;
        }
    }
    if (diadromes.isEmpty()) {
        err << QStringLiteral("%1: δώστε ένα αρχείο τάξης ή έναν φάκελο (δείτε --help)\n").arg(programma);
        return 2;
    }

    QList<Omada> omades;
    // Finds the folder's group or starts one. The reference points into the list and may not
    // outlive the next append, so each round below asks for its own. The group keeps the first
    // spelling of the folder, and the rules file is shown by that.
    auto omada = [&](const QString& kanonikos, const QByteArray& native) -> Omada& {
        for (Omada& o : omades)
            if (o.fakelos == kanonikos)
                return o;
        omades.append(Omada{kanonikos, native, {}, {}, false});
        return omades.last();
    };
    // Leaves out a file already in the group, such as one given by itself and again through its
    // folder; the first mention decides how it is shown. Standard input has no path, so "-" is its
    // key, and a second "-" is dropped instead of finding the input already used up.
    auto prosuese = [](Omada& o, Arxeio arxeio) {
        const QString k = arxeio.native.isEmpty() ? QStringLiteral("-") : kanonikh(arxeio.native);
        if (!o.kanonikes.contains(k)) {
            o.tajeis << std::move(arxeio);
            o.kanonikes << k;
        }
    };
    // The same kind of key as kanonikh makes, for a folder, with the same fallback to hexadecimal.
    // Groups are matched by it, so "a" and "a/" end up in one.
    auto kanonikosFakelos = [](const QByteArray& native) {
        const QString c = QDir(decodePath(native)).canonicalPath();
        return c.isEmpty() || !egkyroUtf8(native) ? QString::fromLatin1(native.toHex()) : c;
    };
    // A path that does not exist, or a folder without lessons, is told on
    // stderr and makes the exit code 2, but the other paths are checked.
    bool lathos = false;
    for (const QByteArray& d : diadromes) {
        if (d == "-") {
            // Placed in the current folder's group, so that the rules file found there applies.
            // The empty native name marks it as standard input, and there is no file name to
            // judge.
            prosuese(omada(kanonikosFakelos("."), "."), Arxeio{kEisodos, {}, std::nullopt});
            continue;
        }
        const FileError eidos = inspectNativeFile(d);
        if (eidos.fault == FileFault::Missing) {
            err << QStringLiteral("%1: το «%2» δεν υπάρχει\n").arg(programma, emfanish(d));
            lathos = true;
        } else if (eidos.fault == FileFault::Folder) {
            const QList<Ypopshfio> tajeis = moiazounTajeis(d);
            const bool meKanones = inspectNativeFile(mesaSe(d, encodePath(kOnomaKanonvn))).fault != FileFault::Missing;
            // A folder with only a rules file is still worth checking; it is refused when it has
            // neither.
            if (tajeis.isEmpty() && !meKanones) {
                err << QStringLiteral("%1: ο φάκελος «%2» δεν έχει αρχεία «%3» ούτε «%4»\n")
                           .arg(programma, emfanish(d), kMotivoTajhs, kOnomaKanonvn);
                lathos = true;
                continue;
            }
            Omada& o = omada(kanonikosFakelos(d), d);
            for (const Ypopshfio& t : tajeis) {
                const QByteArray path = mesaSe(d, t.onoma);
                prosuese(o, Arxeio{emfanish(path), path, elegxosOnomatos(t.onoma, t.fakelos), t.fakelos});
            }
            // With no class to carry the message, a rules file that cannot be read must get a
            // report of its own.
            if (tajeis.isEmpty())
                o.kanonesRhta = true;
        } else {
            // Takes any path that is neither missing nor a folder; if it turns out unreadable, its
            // own report says so later. The group is that of the file's folder, so the rules
            // beside it are used without being named.
            const QByteArray fakelos = fakelosTou(d);
            Omada& o = omada(kanonikosFakelos(fakelos), fakelos);
            // Only the exact name counts as the rules file. Any other spelling is checked as a
            // class file, with a warning about its name.
            if (onomaTou(d) == encodePath(kOnomaKanonvn))
                o.kanonesRhta = true;
            else
                prosuese(o, Arxeio{emfanish(d), d, elegxosOnomatos(onomaTou(d))});
        }
    }

    int arxeia = 0, meSfalmata = 0, meProsoxes = 0;
    bool prwto = true;
    auto typwse = [&](const AnaforaArxeiou& a) {
        if (!prwto)
            out << '\n';
        prwto = false;
        for (const QString& g : grammesAnaforas(a))
            out << g << '\n';
        ++arxeia;
        // A file with errors is counted there only, even if it has warnings too, which is what
        // "μόνο με προειδοποιήσεις" in the total relies on.
        if (a.sfalmata() > 0)
            ++meSfalmata;
        else if (a.prosoxes() > 0)
            ++meProsoxes;
    };

    for (const Omada& o : omades) {
        const QByteArray diadromhKanonvn = mesaSe(o.native, encodePath(kOnomaKanonvn));
        const QString emfanishKanonvn = emfanish(diadromhKanonvn);
        KanonesGiaTajh kanones;
        std::optional<QByteArray> bytesKanonvn;
        // Kept for the whole group: it explains to each class why there are no rules, and at the
        // end it fills the rules file's own report.
        FileError sfalmaKanonvn = inspectNativeFile(diadromhKanonvn);
        if (sfalmaKanonvn.fault != FileFault::Missing) {
            bytesKanonvn = readNativeFileBytes(diadromhKanonvn, &sfalmaKanonvn);
            if (bytesKanonvn) {
                try {
                    kanones = kanonesGiaTajh(*bytesKanonvn);
                } catch (const std::bad_alloc&) {
                    // Clearing the bytes makes the rest of the group treat the rules as
                    // unreadable, and its classes are still checked.
                    bytesKanonvn.reset();
                    sfalmaKanonvn = FileError{FileFault::NoMemory};
                }
            }
            if (!bytesKanonvn)
                kanones.giati = QStringLiteral("το «%1» του φακέλου %2: η άσκηση θα ξεκινά με μήνυμα και δεν θα "
                                               "δείχνει κανόνες")
                                    .arg(kOnomaKanonvn, describeFileError(sfalmaKanonvn));
        } else {
            kanones.giati = QStringLiteral("λείπει το «%1» από τον φάκελο της τάξης: η άσκηση θα ξεκινά με μήνυμα "
                                           "και δεν θα δείχνει κανόνες")
                                .arg(kOnomaKanonvn);
            // A file such as "KANONES.TXT" may be there where the system tells capitals apart.
            // Naming it shows the user what to rename; the first one found is enough.
            for (const QByteArray& onoma : onomataFakelou(o.native)) {
                if (decodePath(onoma).compare(kOnomaKanonvn, Qt::CaseInsensitive) == 0) {
                    kanones.giati += QStringLiteral(" (υπάρχει «%1»: το όνομα πρέπει να είναι ακριβώς «%2»)")
                                         .arg(emfanish(onoma), kOnomaKanonvn);
                    break;
                }
            }
        }

        XrhshKanonvn xrhsh;
        for (const Arxeio& t : o.tajeis) {
            if (t.fakelos) {
                // Nothing to read: only its name is told.
                AnaforaArxeiou a;
                a.diadromh = t.emfanish;
                // Safe to take without a test: elegxosOnomatos gives a problem for each folder.
                a.problhmata << *t.onoma;
                typwse(a);
                continue;
            }
            FileError sfalma;
            const auto bytes = t.native.isEmpty() ? diabasmaEisodou(&sfalma) : readNativeFileBytes(t.native, &sfalma);
            AnaforaArxeiou a;
            try {
                a = bytes ? ElegxosTajhs(t.emfanish, *bytes, kanones) : mhAnagnvsimo(t.emfanish, false, sfalma);
            } catch (const std::bad_alloc&) {
                // Running out of memory on one file costs only that file's check; it is reported
                // as unreadable and the next one follows.
                a = mhAnagnvsimo(t.emfanish, false, FileError{FileFault::NoMemory});
            }
            // Added after the content's own problems, so the name comes last, and also when the
            // file could not be read.
            if (t.onoma)
                a.problhmata << *t.onoma;
            xrhsh.kanones.unite(a.kanonesPouOnomazei);
            typwse(a);
        }
        // Must follow the loop over the classes, because xrhsh is complete only then.
        if (bytesKanonvn) {
            const QString fakelos = decodePath(o.native);
            const QStringList oles = tajeisFakelou(QDir(fakelos));
            // True only if each class listed for the folder was among those checked. When one
            // class of two is given, the other may use rules that seem unused, and this flag says
            // that the sum is partial. Both sides go through kanonikh, so that the keys can match.
            xrhsh.olesOiTajeis = std::all_of(oles.begin(), oles.end(), [&](const QString& t) {
                return o.kanonikes.contains(kanonikh(encodePath(QDir(fakelos).filePath(t))));
            });
            AnaforaArxeiou a;
            try {
                a = ElegxosKanonvn(emfanishKanonvn, *bytesKanonvn,
                                   o.tajeis.isEmpty() ? std::nullopt : std::optional<XrhshKanonvn>(xrhsh));
            } catch (const std::bad_alloc&) {
                a = mhAnagnvsimo(emfanishKanonvn, true, FileError{FileFault::NoMemory});
            }
            typwse(a);
        } else if (o.kanonesRhta) {
            typwse(mhAnagnvsimo(emfanishKanonvn, true, sfalmaKanonvn));
        }
    }

    // When no path led to a file there is no total, only the messages on stderr.
    if (arxeia > 0) {
        out << '\n' << QStringLiteral("Αποτέλεσμα: %1").arg(plhuos(arxeia, "αρχείο", "αρχεία"));
        if (meSfalmata == 0 && meProsoxes == 0)
            out << QStringLiteral(", όλα χωρίς πρόβλημα.");
        else
            out << QStringLiteral(": %1 με σφάλματα, %2 μόνο με προειδοποιήσεις.").arg(meSfalmata).arg(meProsoxes);
        out << '\n';
    }
    out.flush();
    // A wrong path outweighs errors inside files: with both, the result is 2. Warnings alone still
    // give 0.
    if (lathos)
        return 2;
    return meSfalmata > 0 ? 1 : 0;
}

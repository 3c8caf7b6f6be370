/*
 * Turns a lesson table or a rule table into the bytes of its file, and puts finished bytes on
 * disk, with a reason in Greek when either step fails. The two builders check each text before
 * encoding it and return nothing at the first one that does not fit, so a half-built file is not
 * handed on. Checks and encoding share one reverse table for Windows-1253, so they agree on which
 * characters have a byte. Saving writes every file to a temporary one before the first rename;
 * when that fails, the cause is worked out from the QSaveFile error, the free space and a trial
 * file in the same folder.
 */
#include "eggrafh.h"

#include "keimeno.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#ifdef Q_OS_WIN
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Unicode to Windows-1253 for the upper half; 0 for no byte.
const std::array<unsigned char, 0x2200>& pinakasByte()
{
    // Built on the first call and kept for the life of the program. The index is the UTF-16 unit,
    // so callers must check it against size() first.
    static const auto pinakas = [] {
        std::array<unsigned char, 0x2200> p{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            // Skipped bytes leave no entry, so no character is written as a byte the code page
            // does not define.
            if (isUndefinedInWindows1253(static_cast<unsigned char>(b)))
                continue;
            const char16_t u = decodeWindows1253(static_cast<unsigned char>(b)).unicode();
            if (u < p.size())
                p[u] = static_cast<unsigned char>(b);
        }
        return p;
    }();
    return pinakas;
}

QString xarakthras(QChar c)
{
    // For "é" the number is "e9", then "E9", then "00E9", giving «é» (U+00E9). Both arguments go
    // in with one call, so a "%" as the character is not taken for a place marker.
    return QStringLiteral("«%1» (U+%2)").arg(c, QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

void orise(QString* error, const QString& keimeno)
{
    // Callers may pass null when they do not want the reason.
    if (error)
        *error = keimeno;
}

// Appends the text with its line end to the output; false at a character the
// encoding cannot hold.
bool prosthese(QByteArray& out, QStringView keimeno, KwdikopoihshEggrafhs kwd)
{
    if (kwd == KwdikopoihshEggrafhs::Utf8) {
        out.append(keimeno.toUtf8());
        return true;
    }
    // On false the characters before the bad one are already in the output, so the caller has to
    // throw it away.
    const auto& p = pinakasByte();
    for (const QChar c : keimeno) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(static_cast<char>(u));
        } else if (u < p.size() && p[u] != 0) {
            out.append(static_cast<char>(p[u]));
        } else {
            return false;
        }
    }
    return true;
}

void telosGrammhs(QByteArray& out)
{
    out.append("\r\n", 2);
}

QByteArray arxh(KwdikopoihshEggrafhs kwd, qsizetype megethos)
{
    QByteArray out;
    // Only a reservation: Greek letters take two bytes in UTF-8 and one in Windows-1253, and 3
    // more hold the byte order mark. A size of 100 reserves 203 or 100; longer output still grows
    // as needed.
    out.reserve(kwd == KwdikopoihshEggrafhs::Utf8 ? megethos * 2 + 3 : megethos);
    if (kwd == KwdikopoihshEggrafhs::Utf8)
        out.append("\xEF\xBB\xBF", 3);
    return out;
}

// A line or field that the format cannot hold: the reason in Greek.
QString giatiOxiGrammh(const QString& keimeno, KwdikopoihshEggrafhs kwd)
{
    // A line break inside a text would push every later line out of its place, since the format
    // finds its parts by line.
    for (const QChar c : keimeno) {
        if (c == u'\r' || c == u'\n')
            return QStringLiteral("έχει αλλαγή γραμμής· κάθε κείμενο πρέπει να είναι σε μία γραμμή");
    }
    if (kwd == KwdikopoihshEggrafhs::Windows1253) {
        const qsizetype i = prwtoXwrisByte(keimeno);
        if (i >= 0)
            return QStringLiteral("ο χαρακτήρας %1 δεν γράφεται στην ελληνική κωδικοσελίδα Windows-1253· "
                                  "αποθηκεύστε σε UTF-8, που το διαβάζει κι αυτό η άσκηση, ή σβήστε τον")
                .arg(xarakthras(keimeno.at(i)));
    }
    // The limit counts UTF-16 units, not the bytes they become in either encoding.
    if (keimeno.size() > kMegistoMhkosGrammhs)
        return QStringLiteral("είναι πολύ μεγάλο (%1 χαρακτήρες· μία γραμμή χωράει έως %2)")
            .arg(keimeno.size())
            .arg(kMegistoMhkosGrammhs);
    return {};
}

} // namespace

std::optional<unsigned char> byteWindows1253(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII must be answered before the table, which has no entries for it; U+0000 in particular
    // would look like "no byte" there.
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    const auto& p = pinakasByte();
    if (u < p.size() && p[u] != 0)
        return p[u];
    return std::nullopt;
}

qsizetype prwtoXwrisByte(const QString& keimeno)
{
    // Gives the first index without a byte, or -1 when all fit or the text is empty. Both halves
    // of a surrogate pair lie past the end of the table, so such a character is reported at its
    // first half.
    for (qsizetype i = 0; i < keimeno.size(); ++i) {
        if (!byteWindows1253(keimeno.at(i)))
            return i;
    }
    return -1;
}

QString giatiOxiPedio(const QString& keimeno, KwdikopoihshEggrafhs kwd, bool kommaEpitrepetai)
{
    if (!kommaEpitrepetai && keimeno.contains(u','))
        return QStringLiteral("έχει κόμμα· στο αρχείο της τάξης το κόμμα χωρίζει τα πεδία, οπότε μια λέξη "
                              "δεν μπορεί να έχει κόμμα");
    return giatiOxiGrammh(keimeno, kwd);
}

std::optional<QByteArray> kanonikhTajh(const QString& titlos, const PinakasKeimenwn& pinakas,
                                       KwdikopoihshEggrafhs kwd, QString* error)
{
    // Row 0 is not written, so the count is one less than the rows; an empty table gives 0, not
    // -1.
    const qsizetype grammes = std::max<qsizetype>(pinakas.size() - 1, 0);
    if (grammes > kMegistesLejeis) {
        orise(error, QStringLiteral("το μάθημα έχει %1 λέξεις· το αρχείο της τάξης χωράει έως %2")
                         .arg(grammes)
                         .arg(kMegistesLejeis));
        return std::nullopt;
    }
    // The title has a line to itself, so a comma in it splits nothing and is allowed.
    if (const QString giati = giatiOxiPedio(titlos, kwd, true); !giati.isEmpty()) {
        orise(error, QStringLiteral("Ο τίτλος %1.").arg(giati));
        return std::nullopt;
    }
    // An estimate for the reservation: the 5 for each row is three commas and the two bytes of the
    // line end.
    qsizetype megethos = titlos.size() + 16;
    for (qsizetype r = 1; r < pinakas.size(); ++r)
        megethos += pinakas[r][1].size() + pinakas[r][2].size() + pinakas[r][3].size() + 5;
    QByteArray out = arxh(kwd, megethos);
    // The result can be ignored: the check above has already refused a title with a character that
    // has no byte.
    prosthese(out, titlos, kwd);
    telosGrammhs(out);
    out.append(QByteArray::number(grammes));
    telosGrammhs(out);
    static const char* const onomata[] = {"", "η σωστή γραφή", "η λάθος γραφή", "ο αριθμός κανόνα"};
    for (qsizetype r = 1; r < pinakas.size(); ++r) {
        const GrammhPinaka& g = pinakas[r];
        // Starts at 3 for the comma after each field, the last included. Fields of 6, 5 and 1
        // characters make a line of 15.
        qsizetype mhkos = 3;
        for (int c = 1; c <= 3; ++c) {
            mhkos += g[c].size();
            const QString giati = giatiOxiPedio(g[c], kwd);
            // The text is encoded only when the check found no reason against it.
            if (!giati.isEmpty() || !prosthese(out, g[c], kwd)) {
                // The field's own text goes in last, together with the reason, so a "%4" typed in
                // a word is not replaced.
                orise(error, QStringLiteral("Στη λέξη %1, %2 «%3» %4.")
                                 .arg(r)
                                 .arg(QString::fromUtf8(onomata[c]), g[c], giati));
                return std::nullopt;
            }
            out.append(',');
        }
        // Each field can be within the limit while the joined line is over it, so the sum is
        // checked as well.
        if (mhkos > kMegistoMhkosGrammhs) {
            orise(error, QStringLiteral("Η λέξη %1 είναι πολύ μεγάλη: η γραμμή της θα είχε %2 χαρακτήρες, "
                                        "ενώ χωράει έως %3.")
                             .arg(r)
                             .arg(mhkos)
                             .arg(kMegistoMhkosGrammhs));
            return std::nullopt;
        }
        telosGrammhs(out);
    }
    return out;
}

// Writes the count and then three lines for each rule, with no title: two rules make 7 lines. An
// empty text still gets its line, which keeps the later ones in step.
std::optional<QByteArray> kanonikoiKanones(const PinakasKeimenwn& kanones, KwdikopoihshEggrafhs kwd, QString* error)
{
    const qsizetype M = std::max<qsizetype>(kanones.size() - 1, 0);
    if (M > kMegistoiKanones) {
        orise(error, QStringLiteral("Οι κανόνες είναι %1· το αρχείο κανόνων χωράει έως %2.").arg(M).arg(kMegistoiKanones));
        return std::nullopt;
    }
    qsizetype megethos = 16;
    for (qsizetype r = 1; r < kanones.size(); ++r)
        megethos += kanones[r][1].size() + kanones[r][2].size() + kanones[r][3].size() + 6;
    QByteArray out = arxh(kwd, megethos);
    out.append(QByteArray::number(M));
    telosGrammhs(out);
    static const char* const onomata[] = {"", "το κείμενο", "τα παραδείγματα", "οι εξαιρέσεις"};
    for (qsizetype r = 1; r < kanones.size(); ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString& keimeno = kanones[r][c];
            // Commas are allowed here, unlike in a lesson's words, because each text fills a whole
            // line.
            const QString giati = giatiOxiGrammh(keimeno, kwd);
            if (!giati.isEmpty() || !prosthese(out, keimeno, kwd)) {
                orise(error, QStringLiteral("Στον κανόνα %1, %2 %3.").arg(r).arg(QString::fromUtf8(onomata[c]), giati));
                return std::nullopt;
            }
            telosGrammhs(out);
        }
    }
    return out;
}

namespace {

// Why the save failed, as far as the writer can tell.
enum class Aitia { Agnwsth, MonoAnagnwshArxeio, OxiAdeiaFakelou, MonoAnagnwshDiskos, Gemise, MegaloOnoma };

// Tries to make a new file beside the target, with a name of the same
// length, and returns the system's error number (0 when it could be made).
// QSaveFile keeps the number to itself, and its English text is no use to a
// Greek teacher.
int sfalmaDhmiourgias(const QString& diadromh)
{
    constexpr char kSyma[] = "~vres~0";
    // Without the terminating null, so 7.
    constexpr qsizetype kMhkos = sizeof kSyma - 1;
#ifdef Q_OS_WIN
    std::wstring dokimh = QDir::toNativeSeparators(diadromh).toStdWString();
    // With no separator the search gives npos, and adding 1 wraps it to 0: the whole string is the
    // name.
    const std::size_t onoma = dokimh.find_last_of(L'\\') + 1;
    const std::size_t n = std::min<std::size_t>(kMhkos, dokimh.size() - onoma);
    // Overwrites the end of the name: "mathima.txt" becomes "math~vres~0". A name shorter than 7
    // is replaced whole and keeps its length, so the system's length limit applies as it does to
    // the target.
    for (std::size_t i = 0; i < n; ++i)
        dokimh[dokimh.size() - n + i] = static_cast<wchar_t>(kSyma[i]);
    // The exclusive flag refuses a file that exists, so the delete below can only hit the one made
    // here.
    const int fd = _wopen(dokimh.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL, _S_IWRITE);
    const int e = errno;
    if (fd >= 0) {
        _close(fd);
        _wunlink(dokimh.c_str());
    }
#else
    QByteArray dokimh = QFile::encodeName(diadromh);
    const qsizetype onoma = dokimh.lastIndexOf('/') + 1;
    const qsizetype n = std::min(kMhkos, dokimh.size() - onoma);
    dokimh.replace(dokimh.size() - n, n, kSyma, n);
    const int fd = ::open(dokimh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Read at once, because close and unlink may change errno.
    const int e = errno;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(dokimh.constData());
    }
#endif
    // A name already taken says nothing about why the save failed, so it counts as no error found.
    return fd >= 0 || e == EEXIST ? 0 : e;
}

Aitia aitiaApoErrno(int e)
{
    // 0, for a trial file that could be made, falls to the default and leaves the cause unknown.
    switch (e) {
    case EACCES:
    case EPERM:
        return Aitia::OxiAdeiaFakelou;
    case EROFS:
        return Aitia::MonoAnagnwshDiskos;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Aitia::Gemise;
    case ENAMETOOLONG:
        return Aitia::MegaloOnoma;
    default:
        return Aitia::Agnwsth;
    }
}

// No system takes a name of more than 255 characters: Windows says "not
// found", and Wine cuts it to 255 bytes and writes the file there.
constexpr qsizetype kMegistoOnoma = 255;

// The tests run from the surest sign to the weakest, and the trial file comes after those that
// need no write. ypoloipa is the number of bytes not written, 0 when the failure was not in
// writing.
Aitia aitia(const QString& diadromh, const QSaveFile& arxeio, qint64 ypoloipa)
{
    const QFileInfo info(diadromh);
    if (info.fileName().size() > kMegistoOnoma)
        return Aitia::MegaloOnoma;
    if (arxeio.error() == QFileDevice::ResourceError)
        return Aitia::Gemise;
    // A plain write error does not name a full disk, so the free space decides: with 5000 bytes
    // left to write and 1000 free, the disk is taken as full.
    if (arxeio.error() == QFileDevice::WriteError && ypoloipa > 0) {
        const QStorageInfo diskos(info.absolutePath());
        if (diskos.isValid() && diskos.bytesAvailable() < ypoloipa)
            return Aitia::Gemise;
    }
    const Aitia a = aitiaApoErrno(sfalmaDhmiourgias(info.absoluteFilePath()));
    // On a read-only disk every file is read-only too: the disk is the news.
    if (a != Aitia::MonoAnagnwshDiskos && info.exists() && !info.isWritable())
        return Aitia::MonoAnagnwshArxeio;
    return a;
}

QString giatiDenGrafthke(const QString& diadromh, const QSaveFile& arxeio, qint64 ypoloipa = 0)
{
    const QFileInfo info(diadromh);
    const QString onoma = QDir::toNativeSeparators(info.fileName());
    const QString fakelos = QDir::toNativeSeparators(info.absolutePath());
    // Joined with + below, so arg() fills only the sentence after it and a "%1" in the file name
    // stays as it is.
    const QString arxh = QStringLiteral("Το «%1» δεν αποθηκεύτηκε: ").arg(onoma);
    // Asked first, since a missing folder would make the trial file fail with an error that
    // aitiaApoErrno does not know.
    if (!QFileInfo(info.absolutePath()).isDir())
        return arxh + QStringLiteral("ο φάκελος «%1» δεν υπάρχει.").arg(fakelos);
    switch (aitia(diadromh, arxeio, ypoloipa)) {
    case Aitia::MonoAnagnwshArxeio:
        return arxh + QStringLiteral("το αρχείο είναι μόνο για ανάγνωση (κλειδωμένο). Αποθηκεύστε το με άλλο όνομα "
                                     "ή σε άλλο φάκελο, ή ξεκλειδώστε το πρώτα.");
    case Aitia::OxiAdeiaFakelou:
        return arxh + QStringLiteral("δεν επιτρέπεται η εγγραφή στον φάκελο «%1». Αποθηκεύστε το σε άλλο φάκελο, "
                                     "π.χ. στα Έγγραφα.")
                          .arg(fakelos);
    case Aitia::MonoAnagnwshDiskos:
        return arxh + QStringLiteral("ο φάκελος «%1» είναι σε δίσκο μόνο για ανάγνωση (π.χ. κλειδωμένο στικάκι ή "
                                     "κοινόχρηστο φάκελο χωρίς δικαίωμα εγγραφής). Αποθηκεύστε το σε άλλο "
                                     "φάκελο.")
                          .arg(fakelos);
    case Aitia::Gemise:
        return arxh + QStringLiteral("ο δίσκος γέμισε πριν γραφτεί όλο. Ελευθερώστε χώρο ή αποθηκεύστε το σε άλλο "
                                     "δίσκο.");
    case Aitia::MegaloOnoma:
        return arxh + QStringLiteral("το όνομα ή η διαδρομή του είναι πολύ μεγάλα για τον δίσκο. Δώστε ένα "
                                     "συντομότερο όνομα.");
    case Aitia::Agnwsth:
        break;
    }
    // With the cause unknown, the system's own text is shown, in whatever language it comes.
    const QString systhma = arxeio.errorString();
    if (arxeio.error() == QFileDevice::WriteError || arxeio.error() == QFileDevice::ResourceError)
        return arxh + QStringLiteral("η εγγραφή απέτυχε (το σύστημα λέει: %1).").arg(systhma);
    return arxh + QStringLiteral("δεν ήταν δυνατό να γραφτεί στον φάκελο «%1» (το σύστημα λέει: %2).")
        .arg(fakelos, systhma);
}

// Writes the whole content. A write that stops part-way (the disk filled)
// returns the bytes it wrote without an error; the rest, tried once more,
// fails with the reason.
qint64 grapseOla(QSaveFile& arxeio, const QByteArray& periexomeno)
{
    qint64 grafthkan = 0;
    while (grafthkan < periexomeno.size()) {
        const qint64 n = arxeio.write(periexomeno.constData() + grafthkan, periexomeno.size() - grafthkan);
        // Zero ends the loop too, or it would never stop. If 600 of 1000 bytes go out and the next
        // write fails, 600 is returned and the caller reports 400 left.
        if (n <= 0)
            break;
        grafthkan += n;
    }
    return grafthkan;
}

} // namespace

SaveFileGrafeas::SaveFileGrafeas(std::function<void(const QString&)> metaMetonomasia)
    : metaMetonomasia_(std::move(metaMetonomasia))
{
}

// Works in two rounds: write all, then rename all. A failure in the first round leaves every
// target as it was; one in the second can leave earlier files already replaced.
bool SaveFileGrafeas::grapse(const QList<EggrafhArxeiou>& arxeia, QString* error)
{
    // Holds the files open between the rounds. A QSaveFile destroyed without commit() discards its
    // temporary file, so an early return cleans up by itself.
    std::vector<std::unique_ptr<QSaveFile>> anoixta;
    for (const EggrafhArxeiou& e : arxeia) {
        const QFileInfo info(e.diadromh);
        if (info.isDir()) {
            orise(error, QStringLiteral("Το «%1» δεν αποθηκεύτηκε: υπάρχει φάκελος με αυτό το όνομα.")
                             .arg(QDir::toNativeSeparators(e.diadromh)));
            return false;
        }
        auto arxeio = std::make_unique<QSaveFile>(e.diadromh);
        // Stops before open(), and aitia tests the length first, so the message names the long
        // name as the cause.
        if (info.fileName().size() > kMegistoOnoma) {
            orise(error, giatiDenGrafthke(e.diadromh, *arxeio));
            return false;
        }
        // Unbuffered, so that a full disk fails the write itself: a buffered
        // write that fails while commit() flushes was seen to leave an empty
        // file renamed over the old one.
        if (!arxeio->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            orise(error, giatiDenGrafthke(e.diadromh, *arxeio));
            return false;
        }
        const qint64 grafthkan = grapseOla(*arxeio, e.periexomeno);
        // Both are checked: a short count shows bytes missing, and the error state catches a
        // failure the count does not show.
        if (grafthkan != e.periexomeno.size() || arxeio->error() != QFileDevice::NoError) {
            orise(error, giatiDenGrafthke(e.diadromh, *arxeio, e.periexomeno.size() - grafthkan));
            arxeio->cancelWriting();
            return false; // the files opened so far are dropped, their old versions untouched
        }
        anoixta.push_back(std::move(arxeio));
    }
    for (std::size_t i = 0; i < anoixta.size(); ++i) {
        // Each file that passed the first round was added once and in order, so index i is the
        // same file in both lists.
        const QString& diadromh = arxeia.at(static_cast<qsizetype>(i)).diadromh;
        if (!anoixta[i]->commit()) {
            QString giati = giatiDenGrafthke(diadromh, *anoixta[i]);
            // If the second of three fails, the first is already in place and the message says so,
            // while the third is dropped unrenamed.
            if (i > 0) {
                QStringList ta;
                for (std::size_t j = 0; j < i; ++j)
                    ta << QStringLiteral("«%1»").arg(QFileInfo(arxeia.at(static_cast<qsizetype>(j)).diadromh).fileName());
                giati += QStringLiteral(" Το %1 είχε ήδη αποθηκευτεί.").arg(ta.join(QStringLiteral(", ")));
            }
            orise(error, giati);
            return false;
        }
        // Runs after each rename and before the next, so it has already been called for the
        // earlier files when a later one fails. The test is needed because calling an empty
        // std::function throws.
        if (metaMetonomasia_)
            metaMetonomasia_(diadromh);
    }
    return true;
}

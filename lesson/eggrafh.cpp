/*
 * Turns lesson tables into the bytes of a class file or rules file, and writes such bytes to disk.
 * kanonikhTajh and kanonikoiKanones build a whole file in memory, checking each text before
 * appending it, and return nothing at the first one refused, with a Greek reason. The Windows-1253
 * checks and the encoder share one reverse table. SaveFileGrafeas takes finished contents and
 * commits no file until all of them have been written to their temporaries.
 */
#include "eggrafh.h"

#include "keimeno.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <memory>

namespace {

// Unicode to Windows-1253 for the upper half; 0 for no byte.
const std::array<unsigned char, 0x2200>& pinakasByte()
{
    // Built once, on first use, by decoding bytes 0x80 to 0xFF and storing each at its character's
    // code, so that encoding agrees with decodeWindows1253. Zero can stand for no byte because no
    // byte below 0x80 is stored here.
    static const auto pinakas = [] {
        std::array<unsigned char, 0x2200> p{};
        for (int b = 0x80; b <= 0xFF; ++b) {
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
    // The code is padded to four hex digits: é gives «é» (U+00E9).
    return QStringLiteral("«%1» (U+%2)").arg(c, QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

void orise(QString* error, const QString& keimeno)
{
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
    const auto& p = pinakasByte();
    for (const QChar c : keimeno) {
        const char16_t u = c.unicode();
        // ASCII is its own byte and has no entry in the table, so it is handled before the lookup.
        if (u < 0x80) {
            out.append(static_cast<char>(u));
        } else if (u < p.size() && p[u] != 0) {
            out.append(static_cast<char>(p[u]));
        } else {
            // The characters before the refused one are already in out, so a caller must discard
            // the buffer on false.
            return false;
        }
    }
    return true;
}

// Separate from prosthese, which appends the text alone, so that three fields and their commas can
// share one line.
void telosGrammhs(QByteArray& out)
{
    out.append("\r\n", 2);
}

QByteArray arxh(KwdikopoihshEggrafhs kwd, qsizetype megethos)
{
    QByteArray out;
    // Only a reservation: Greek letters take two bytes in UTF-8, and the 3 is for the mark. Longer
    // text just makes the array grow.
    out.reserve(kwd == KwdikopoihshEggrafhs::Utf8 ? megethos * 2 + 3 : megethos);
    if (kwd == KwdikopoihshEggrafhs::Utf8)
        out.append("\xEF\xBB\xBF", 3);
    return out;
}

// A line or field that the format cannot hold: the reason in Greek.
QString giatiOxiGrammh(const QString& keimeno, KwdikopoihshEggrafhs kwd)
{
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
    // Counts UTF-16 units, not bytes; exactly 32766 still passes.
    if (keimeno.size() > kMegistoMhkosGrammhs)
        return QStringLiteral("είναι πολύ μεγάλο (%1 χαρακτήρες· μία γραμμή χωράει έως %2)")
            .arg(keimeno.size())
            .arg(kMegistoMhkosGrammhs);
    return {};
}

} // namespace

// The optional separates U+0000, whose byte is 0, from a character without a byte, which the table
// marks with 0.
std::optional<unsigned char> byteWindows1253(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    const auto& p = pinakasByte();
    if (u < p.size() && p[u] != 0)
        return p[u];
    return std::nullopt;
}

// The index counts UTF-16 units, so for a character stored as a surrogate pair it is that of the
// first half.
qsizetype prwtoXwrisByte(const QString& keimeno)
{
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
    // Row 0 is a placeholder and isn't counted. An empty table would give -1, which max turns into
    // 0, so the output is then the title and a count of 0.
    const qsizetype grammes = std::max<qsizetype>(pinakas.size() - 1, 0);
    if (grammes > kMegistesLejeis) {
        orise(error, QStringLiteral("το μάθημα έχει %1 λέξεις· το αρχείο της τάξης χωράει έως %2")
                         .arg(grammes)
                         .arg(kMegistesLejeis));
        return std::nullopt;
    }
    if (const QString giati = giatiOxiPedio(titlos, kwd, true); !giati.isEmpty()) {
        orise(error, QStringLiteral("Ο τίτλος %1.").arg(giati));
        return std::nullopt;
    }
    // The 5 covers a row's three commas and its CR LF; the 16 leaves room for the count and the
    // first line ends.
    qsizetype megethos = titlos.size() + 16;
    for (qsizetype r = 1; r < pinakas.size(); ++r)
        megethos += pinakas[r][1].size() + pinakas[r][2].size() + pinakas[r][3].size() + 5;
    QByteArray out = arxh(kwd, megethos);
    prosthese(out, titlos, kwd);
    telosGrammhs(out);
    out.append(QByteArray::number(grammes));
    telosGrammhs(out);
    static const char* const onomata[] = {"", "η σωστή γραφή", "η λάθος γραφή", "ο αριθμός κανόνα"};
    for (qsizetype r = 1; r < pinakas.size(); ++r) {
        const GrammhPinaka& g = pinakas[r];
        // Starts at 3 for the commas, so fields of 5, 6 and 1 characters give 15; CR LF is not
        // counted.
        qsizetype mhkos = 3;
        for (int c = 1; c <= 3; ++c) {
            mhkos += g[c].size();
            const QString giati = giatiOxiPedio(g[c], kwd);
            // The check runs first because it supplies the reason; prosthese sees only text that
            // passed it.
            if (!giati.isEmpty() || !prosthese(out, g[c], kwd)) {
                // The three texts go into one arg call, so a sequence such as %4 inside a word is
                // not taken for a placeholder.
                orise(error, QStringLiteral("Στη λέξη %1, %2 «%3» %4.")
                                 .arg(r)
                                 .arg(QString::fromUtf8(onomata[c]), g[c], giati));
                return std::nullopt;
            }
            out.append(',');
        }
        // Each field has passed the limit alone, but the row can still exceed it: fields of 20000,
        // 20000 and 0 characters give 40003.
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
        // An empty text still gets its line end, so each rule keeps exactly three lines and the
        // next one starts in its place. Commas are not refused here, since giatiOxiGrammh is
        // called directly.
        for (int c = 1; c <= 3; ++c) {
            const QString& keimeno = kanones[r][c];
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

// A missing folder is looked for first, so that it gets its own message whatever error QSaveFile
// reports. After that the error held by arxeio picks the message, so the object must still carry
// the original failure.
QString giatiDenGrafthke(const QString& diadromh, const QSaveFile& arxeio)
{
    const QFileInfo info(diadromh);
    const QString onoma = QDir::toNativeSeparators(info.fileName());
    const QString fakelos = QDir::toNativeSeparators(info.absolutePath());
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("Το «%1» δεν αποθηκεύτηκε: ο φάκελος «%2» δεν υπάρχει.").arg(onoma, fakelos);
    switch (arxeio.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Το «%1» δεν αποθηκεύτηκε: δεν επιτρέπεται η εγγραφή στον φάκελο «%2».").arg(onoma, fakelos);
    case QFileDevice::OpenError:
        if (info.exists() && !info.isWritable())
            return QStringLiteral("Το «%1» δεν αποθηκεύτηκε: το αρχείο είναι μόνο για ανάγνωση.").arg(onoma);
        return QStringLiteral("Το «%1» δεν αποθηκεύτηκε: δεν ήταν δυνατό να γραφτεί στον φάκελο «%2» (%3).")
            .arg(onoma, fakelos, arxeio.errorString());
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("Το «%1» δεν αποθηκεύτηκε: η εγγραφή απέτυχε — μήπως γέμισε ο δίσκος; (%2)")
            .arg(onoma, arxeio.errorString());
    default:
        return QStringLiteral("Το «%1» δεν αποθηκεύτηκε (%2).").arg(onoma, arxeio.errorString());
    }
}

} // namespace

bool SaveFileGrafeas::grapse(const QList<EggrafhArxeiou>& arxeia, QString* error)
{
    // Keeps every file open until all are written. Destroying a QSaveFile that was not committed
    // removes its temporary, so an early return from the first loop discards them all.
    std::vector<std::unique_ptr<QSaveFile>> anoixta;
    for (const EggrafhArxeiou& e : arxeia) {
        const QFileInfo info(e.diadromh);
        if (info.isDir()) {
            orise(error, QStringLiteral("Το «%1» δεν αποθηκεύτηκε: υπάρχει φάκελος με αυτό το όνομα.")
                             .arg(QDir::toNativeSeparators(e.diadromh)));
            return false;
        }
        auto arxeio = std::make_unique<QSaveFile>(e.diadromh);
        // Unbuffered, so that a full disk fails the write itself: a buffered
        // write that fails while commit() flushes was seen to leave an empty
        // file renamed over the old one.
        if (!arxeio->open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || arxeio->write(e.periexomeno) != e.periexomeno.size() || arxeio->error() != QFileDevice::NoError) {
            // Built before cancelWriting, which sets an error of its own over the real one.
            orise(error, giatiDenGrafthke(e.diadromh, *arxeio));
            arxeio->cancelWriting();
            return false; // the files opened so far are dropped, their old versions untouched
        }
        anoixta.push_back(std::move(arxeio));
    }
    // The first loop added one entry for each file or returned, so index i names the same file in
    // both lists. An empty list commits nothing and succeeds.
    for (std::size_t i = 0; i < anoixta.size(); ++i) {
        if (!anoixta[i]->commit()) {
            orise(error, giatiDenGrafthke(arxeia.at(static_cast<qsizetype>(i)).diadromh, *anoixta[i]));
            return false;
        }
    }
    return true;
}

/*
 * Keeps a lesson in memory as a title and two tables, words and rules, read from a class file and
 * the kanones.txt beside it and written back through a file writer. Rows and columns count from 1;
 * index 0 is kept out of use. Changes pass through a few methods that emit signals and raise one
 * version counter per table, and comparing the counters with those of the last save tells whether
 * anything is unsaved. The undoable edits hold the old and new data and call those same methods
 * both to apply and to undo. The remaining functions find which classes use a rule, and turn rows
 * into text and back.
 */
#include "mathima.h"

#include "anagnwsh.h"
#include "keimeno.h"
#include "onomata.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The bytes of a lesson file, or the reason in Greek.
std::optional<QByteArray> bytesArxeiou(const QString& diadromh, QString* error)
{
    FileError sfalma;
    if (auto bytes = readFileBytes(diadromh, &sfalma))
        return bytes;
    // Both values go in with one arg call, so a "%2" inside the path is not taken for a place
    // marker.
    if (error)
        *error = QStringLiteral("Το «%1» %2.").arg(QDir::toNativeSeparators(diadromh), describeFileError(sfalma));
    return std::nullopt;
}

KwdikopoihshEggrafhs kwdikopoihshApo(TextEncoding e)
{
    // UTF-16 has no counterpart here, so a lesson read from UTF-16 goes on as UTF-8.
    return e == TextEncoding::Windows1253 ? KwdikopoihshEggrafhs::Windows1253 : KwdikopoihshEggrafhs::Utf8;
}

// The rows as numbers, "3, 17, 40", cut after ten.
QString listaGrammwn(const QList<int>& grammes)
{
    QStringList l;
    for (qsizetype i = 0; i < grammes.size() && i < 10; ++i)
        l << QString::number(grammes.at(i));
    QString s = l.join(QStringLiteral(", "));
    // Twelve rows give the first ten and then "και άλλες 2"; the word in front is singular only
    // for a single row.
    if (grammes.size() > 10)
        s += QStringLiteral(" και άλλες %1").arg(grammes.size() - 10);
    return (grammes.size() == 1 ? QStringLiteral("λέξη ") : QStringLiteral("λέξεις ")) + s;
}

// The count of the rules file at the path as the drill reads it, 0 when there
// is none.
int plhuosKanonwnStoDisko(const QString& diadromh)
{
    if (!QFileInfo(diadromh).isFile())
        return 0;
    // A file that cannot be read counts as 0 rules, the same as no file; apouhkeysh then puts the
    // rules first, as any count is at least 0.
    const auto bytes = readFileBytes(diadromh);
    if (!bytes)
        return 0;
    const LessonText lt = decodeLessonBytes(*bytes);
    Katastash k;
    LineSource grammes = LineSource::fromText(lt.text);
    // Counted by the same reader that fortwseKanones uses, so the number can be compared with that
    // of the table in memory.
    DiabasmaKanonvn(k, grammes);
    return k.AriumosKanonvn;
}

} // namespace

Mathima::Mathima(QObject* parent) : QObject(parent) {}

QString shmeiwshOnomatosTajhs()
{
    return QStringLiteral("Η άσκηση δείχνει μόνο αρχεία με όνομα «Τάξη….txt» (π.χ. «Τάξη Γ.txt»)· για να το βρουν "
                          "οι μαθητές, αποθηκεύστε το με τέτοιο όνομα («Αποθήκευση ως»).");
}

QString Mathima::arxeioKanonwn() const
{
    return QDir(fakelos).filePath(QStringLiteral("kanones.txt"));
}

void Mathima::neo(const QString& fakelosNeou)
{
    // Sent while the old contents still stand; allaxanOla closes the pair once everything has been
    // replaced.
    emit thaAllaxoynOla();
    titlos_.clear();
    // An empty table has size 1, since row 0 is never a real row.
    lejeis_ = PinakasKeimenwn(1);
    fakelos = fakelosNeou;
    arxeioTajhs.clear();
    kwdTajhs = KwdikopoihshEggrafhs::Windows1253;
    // Must come after fakelos is set, because the path of kanones.txt is built from it. Notes are
    // dropped here.
    fortwseKanones(nullptr);
    ++ekdoshTajhs_;
    ++ekdoshKanonwn_;
    // Any value other than the current counter makes exeiAllages true at once. The rules start as
    // saved; apouhkeysh still writes them if the folder has no kanones.txt.
    apouhkeymenhTajh_ = ekdoshTajhs_ - 1; // a new lesson has not been saved
    apouhkeymenoiKanones_ = ekdoshKanonwn_;
    emit allaxanOla();
    emit allaxe();
}

void Mathima::fortwseKanones(QStringList* shmeiwseis)
{
    // Everything is reset before the file is looked at, so both early returns leave an empty rule
    // table and yparxounKanones false, not the rules of the previous folder.
    kanones_ = PinakasKeimenwn(1);
    kwdKanonwn = KwdikopoihshEggrafhs::Windows1253;
    yparxounKanones = false;
    const QString kanonesPath = arxeioKanonwn();
    if (!QFileInfo::exists(kanonesPath)) {
        if (shmeiwseis)
            *shmeiwseis << QStringLiteral("Ο φάκελος δεν έχει «kanones.txt»· θα γραφτεί με τους κανόνες που θα "
                                          "προσθέσετε, μαζί με την τάξη.");
        return;
    }
    QString giati;
    const auto bytes = bytesArxeiou(kanonesPath, &giati);
    if (!bytes) {
        if (shmeiwseis)
            *shmeiwseis << giati + QStringLiteral(" Οι κανόνες του φακέλου δεν φορτώθηκαν.");
        return;
    }
    const LessonText lt = decodeLessonBytes(*bytes);
    Katastash k;
    LineSource grammes = LineSource::fromText(lt.text);
    DiabasmaKanonvn(k, grammes);
    kanones_ = std::move(k.PinakasKanonvn);
    // Cut to the rules that were read, plus the unused row 0: 40 rules leave 41 entries, numbered
    // 0 to 40.
    kanones_.resize(k.AriumosKanonvn + 1);
    kwdKanonwn = kwdikopoihshApo(lt.encoding);
    yparxounKanones = true;
}

bool Mathima::anoigma(const QString& diadromh, QString* error, QStringList* notes, QByteArray* diabasmena)
{
    // The class file is read and parsed into locals first; if it cannot be read, the lesson
    // already open stays as it was and no signal goes out.
    const auto bytes = bytesArxeiou(diadromh, error);
    if (!bytes)
        return false;
    const LessonText lt = decodeLessonBytes(*bytes);
    Katastash k;
    LineSource grammes = LineSource::fromText(lt.text);
    const ApotelesmaTajhs a = DiabasmaTajhs(k, grammes);

    const QFileInfo info(diadromh);
    QStringList shmeiwseis;
    if (!onomaTajhs(info.fileName()))
        shmeiwseis << shmeiwshOnomatosTajhs();
    // Grammh is the row the reader would fill next, so the finished rows are one fewer: Grammh 41
    // gives K = 40. The max keeps K from going below 0.
    const int K = std::max(k.Grammh - 1, 0);
    // Text left in Pedio, or a first column already filled in row K + 1, means the file ended in
    // the middle of a word.
    if (!k.Pedio.isEmpty() || (K + 1 < k.Pinakas.size() && !k.Pinakas[K + 1][1].isEmpty()))
        shmeiwseis << QStringLiteral("Στο τέλος του αρχείου μένει μισή λέξη, που η άσκηση δεν διαβάζει· δεν "
                                     "φαίνεται στον πίνακα και δεν θα αποθηκευτεί.");

    emit thaAllaxoynOla();
    titlos_ = a.Titlos;
    lejeis_ = std::move(k.Pinakas);
    // Drops the half-read row along with the reader's spare ones, leaving rows 1 to K; squeeze
    // then gives back the unused memory.
    lejeis_.resize(K + 1);
    lejeis_.squeeze();
    arxeioTajhs = info.absoluteFilePath();
    fakelos = info.absolutePath();
    kwdTajhs = kwdikopoihshApo(lt.encoding);

    // Needs the new fakelos, and adds its own notes to those gathered above.
    fortwseKanones(&shmeiwseis);
    ++ekdoshTajhs_;
    ++ekdoshKanonwn_;
    // Taken after the counters are raised, so a lesson just opened has no unsaved changes.
    apouhkeymenhTajh_ = ekdoshTajhs_;
    apouhkeymenoiKanones_ = ekdoshKanonwn_;
    if (notes)
        *notes = shmeiwseis;
    if (diabasmena)
        *diabasmena = *bytes;
    // Sent last, when title, tables, paths and counters all belong to the new lesson, so that a
    // slot reading any of them finds them in step.
    emit allaxanOla();
    emit allaxe();
    return true;
}

std::optional<QByteArray> Mathima::bytesTajhs(QString* error) const
{
    return kanonikhTajh(titlos_, lejeis_, kwdTajhs, error);
}

std::optional<QByteArray> Mathima::bytesKanonwn(QString* error) const
{
    return kanonikoiKanones(kanones_, kwdKanonwn, error);
}

bool Mathima::apouhkeysh(const QString& diadromh, GrafeasArxeiwn& grafeas, QString* error)
{
    // The bytes are made before any file is written; text that cannot be turned into bytes ends
    // the save here with the disk untouched.
    const auto tajh = bytesTajhs(error);
    if (!tajh)
        return false;
    const QFileInfo info(diadromh);
    const QString neosFakelos = info.absolutePath();
    const QString kanonesPath = QDir(neosFakelos).filePath(QStringLiteral("kanones.txt"));
    const bool allosFakelos = QDir::cleanPath(neosFakelos) != QDir::cleanPath(fakelos);
    // The rules are written when they have changed, when the class goes to another folder (its
    // words refer to the rules of this lesson, so they go along), or when there is no kanones.txt.
    // Editing only words and saving in the same folder writes one file.
    const bool meKanones = ekdoshKanonwn_ != apouhkeymenoiKanones_ || allosFakelos || !QFileInfo::exists(kanonesPath);
    QList<EggrafhArxeiou> arxeia{{info.absoluteFilePath(), *tajh}};
    if (meKanones) {
        const auto kanones = bytesKanonwn(error);
        if (!kanones)
            return false;
        // The two files replace their old versions one after the other; a
        // save stopped between them leaves one old file beside one new. Rules
        // are only added at the end or taken from it, never renumbered: with
        // more rules (or as many) the new kanones.txt goes first, so the old
        // class file meets all its numbers; with fewer the class file goes
        // first, as the old rules still hold every number the new one names.
        if (plhuos(EidosPinaka::Kanones) >= plhuosKanonwnStoDisko(kanonesPath))
            arxeia.prepend({kanonesPath, *kanones});
        else
            arxeia.append({kanonesPath, *kanones});
    }
    // Paths and saved counters change only after the writer succeeds; after a failure the lesson
    // keeps its old place and still counts as unsaved.
    if (!grafeas.grapse(arxeia, error))
        return false;
    arxeioTajhs = info.absoluteFilePath();
    fakelos = neosFakelos;
    // True on either path: kanones.txt was just written, or was found to exist above.
    yparxounKanones = true;
    apouhkeymenhTajh_ = ekdoshTajhs_;
    apouhkeymenoiKanones_ = ekdoshKanonwn_;
    return true;
}

bool Mathima::exeiAllages() const
{
    // The methods that edit only raise the counters, so undoing an edit is one more change: a
    // lesson brought back to its saved contents by undo still counts as unsaved.
    return ekdoshTajhs_ != apouhkeymenhTajh_ || ekdoshKanonwn_ != apouhkeymenoiKanones_;
}

void Mathima::oriseKwdikopoihsh(KwdikopoihshEggrafhs kwd)
{
    // A new encoding changes the bytes of the file though no text changed, so it counts as an
    // edit, but only for a table whose encoding really differs.
    if (kwdTajhs != kwd) {
        kwdTajhs = kwd;
        metaAllaghs(EidosPinaka::Lejeis);
    }
    if (kwdKanonwn != kwd) {
        kwdKanonwn = kwd;
        metaAllaghs(EidosPinaka::Kanones);
    }
}

void Mathima::metaAllaghs(EidosPinaka p)
{
    if (p == EidosPinaka::Lejeis)
        ++ekdoshTajhs_;
    else
        ++ekdoshKanonwn_;
    emit allaxe();
}

void Mathima::oriseTitlo(const QString& titlos)
{
    titlos_ = titlos;
    emit titlosAllaxe();
    // The title is stored in the class file, so it raises the counter of the words.
    metaAllaghs(EidosPinaka::Lejeis);
}

void Mathima::orisePedio(EidosPinaka p, int grammh, int sthlh, const QString& keimeno)
{
    PinakasKeimenwn& t = p == EidosPinaka::Lejeis ? lejeis_ : kanones_;
    // A place outside the table is ignored without a signal or a raised counter; row 0 and column
    // 0 cannot be written.
    if (grammh < 1 || grammh >= t.size() || sthlh < 1 || sthlh > 3)
        return;
    t[grammh][sthlh] = keimeno;
    emit pedioAllaxe(p, grammh, sthlh);
    metaAllaghs(p);
}

void Mathima::eisagwgh(EidosPinaka p, int uesh, const QList<GrammhPinaka>& grammes)
{
    PinakasKeimenwn& t = p == EidosPinaka::Lejeis ? lejeis_ : kanones_;
    // The size itself is allowed and means "after the last row": with 5 rows the size is 6, so 9
    // becomes 6. Clamping comes before thaMpoun, so listeners are told the place really used.
    uesh = std::clamp(uesh, 1, static_cast<int>(t.size()));
    if (grammes.isEmpty())
        return;
    emit thaMpoun(p, uesh, static_cast<int>(grammes.size()));
    // Opens the whole gap at once, so the rows below shift one time and not once for each new row.
    t.insert(uesh, grammes.size(), GrammhPinaka{});
    std::copy(grammes.begin(), grammes.end(), t.begin() + uesh);
    // Column 0 is not part of a row's text, so whatever the caller's rows hold there is dropped.
    for (qsizetype i = 0; i < grammes.size(); ++i)
        t[uesh + i][0].clear();
    emit mphkan(p);
    metaAllaghs(p);
}

QList<GrammhPinaka> Mathima::diagrafh(EidosPinaka p, int uesh, int plhuos)
{
    PinakasKeimenwn& t = p == EidosPinaka::Lejeis ? lejeis_ : kanones_;
    // The whole range must exist, or nothing is deleted. With 5 rows (size 6), 2 rows from row 4
    // are fine, while 3 from row 4 are refused entirely.
    if (uesh < 1 || plhuos < 1 || uesh + plhuos > t.size())
        return {};
    emit thaBgoun(p, uesh, plhuos);
    // Copied before the removal, to be handed back to the caller.
    QList<GrammhPinaka> bghkan(t.begin() + uesh, t.begin() + uesh + plhuos);
    t.remove(uesh, plhuos);
    // The local list has the same name as the signal and hides it, hence this->.
    emit this->bghkan(p);
    metaAllaghs(p);
    return bghkan;
}

void Mathima::metakinhsh(EidosPinaka p, int apo, int pros)
{
    PinakasKeimenwn& t = p == EidosPinaka::Lejeis ? lejeis_ : kanones_;
    // pros counts in the numbering before the move: the row lands in front of the row now at pros,
    // and the size means the end. With pros equal to apo or apo + 1 the row would stay where it
    // is, so no signals are sent.
    if (apo < 1 || apo >= t.size() || pros < 1 || pros > t.size() || pros == apo || pros == apo + 1)
        return;
    emit thaMetakinhthei(p, apo, pros);
    GrammhPinaka g = t.takeAt(apo);
    // Taking the row out moves the later ones up by one. Moving row 2 to pros 5 inserts at 4,
    // right in front of what was row 5.
    t.insert(pros > apo ? pros - 1 : pros, std::move(g));
    emit metakinhthike(p);
    metaAllaghs(p);
}

namespace {

QString onomaLejewn(EidosPinaka p, int n)
{
    if (p == EidosPinaka::Lejeis)
        return n == 1 ? QStringLiteral("λέξης") : QStringLiteral("%1 λέξεων").arg(n);
    return n == 1 ? QStringLiteral("κανόνα") : QStringLiteral("%1 κανόνων").arg(n);
}

// The edits keep no pointer to the lesson; it is passed in on each call, and going through its
// methods gives undo the same signals and counters as a first edit.
class AllaghTitlou final : public Allagh {
public:
    AllaghTitlou(QString palios, QString neos) : palios_(std::move(palios)), neos_(std::move(neos)) {}
    void efarmogh(Mathima& m) override { m.oriseTitlo(neos_); }
    void anairesh(Mathima& m) override { m.oriseTitlo(palios_); }
    QString perigrafh() const override { return QStringLiteral("Αλλαγή τίτλου"); }

private:
    QString palios_, neos_;
};

class AllaghPediou final : public Allagh {
public:
    AllaghPediou(EidosPinaka p, int grammh, int sthlh, QString palio, QString neo)
        : p_(p), grammh_(grammh), sthlh_(sthlh), palio_(std::move(palio)), neo_(std::move(neo)) {}
    void efarmogh(Mathima& m) override { m.orisePedio(p_, grammh_, sthlh_, neo_); }
    void anairesh(Mathima& m) override { m.orisePedio(p_, grammh_, sthlh_, palio_); }
    QString perigrafh() const override
    {
        return p_ == EidosPinaka::Lejeis ? QStringLiteral("Αλλαγή λέξης") : QStringLiteral("Αλλαγή κανόνα");
    }

private:
    EidosPinaka p_;
    int grammh_, sthlh_;
    QString palio_, neo_;
};

class EisagwghGrammwn final : public Allagh {
public:
    EisagwghGrammwn(EidosPinaka p, int uesh, QList<GrammhPinaka> grammes)
        : p_(p), uesh_(uesh), grammes_(std::move(grammes)) {}
    void efarmogh(Mathima& m) override { m.eisagwgh(p_, uesh_, grammes_); }
    // Takes the rows out again by place and count alone, so it fits only the table as efarmogh
    // left it.
    void anairesh(Mathima& m) override { m.diagrafh(p_, uesh_, static_cast<int>(grammes_.size())); }
    QString perigrafh() const override
    {
        return QStringLiteral("Προσθήκη %1").arg(onomaLejewn(p_, static_cast<int>(grammes_.size())));
    }

private:
    EidosPinaka p_;
    int uesh_;
    QList<GrammhPinaka> grammes_;
};

// Deleted rows in runs of neighbours, so a large selection goes in a few steps.
class DiagrafhGrammwn final : public Allagh {
public:
    struct Seira {
        // The run's first row in the numbering of the full table, before anything is deleted.
        int arxh;
        QList<GrammhPinaka> grammes;
    };
    DiagrafhGrammwn(EidosPinaka p, QList<Seira> seires, int plhuos)
        : p_(p), seires_(std::move(seires)), plhuos_(plhuos) {}
    void efarmogh(Mathima& m) override
    {
        // From the last run to the first, so the numbers of the runs still to go stay right. Rows
        // 2, 3 and 7 form the runs 2-3 and 7; with 7 deleted first, 2 and 3 have not moved.
        for (auto it = seires_.crbegin(); it != seires_.crend(); ++it)
            m.diagrafh(p_, it->arxh, static_cast<int>(it->grammes.size()));
    }
    void anairesh(Mathima& m) override
    {
        // From the first run to the last: once rows 2 and 3 are back, 7 is again the proper place
        // for the last run.
        for (const Seira& s : seires_)
            m.eisagwgh(p_, s.arxh, s.grammes);
    }
    QString perigrafh() const override { return QStringLiteral("Διαγραφή %1").arg(onomaLejewn(p_, plhuos_)); }

private:
    EidosPinaka p_;
    QList<Seira> seires_;
    int plhuos_;
};

// Moves a block of rows by one place, by carrying the single neighbour row across to the other
// side of the block; however long the block, this is one metakinhsh.
class MetakinhshGrammwn final : public Allagh {
public:
    MetakinhshGrammwn(EidosPinaka p, int prwth, int plhuos, int bhma)
        : p_(p), prwth_(prwth), plhuos_(plhuos), bhma_(bhma) {}
    void efarmogh(Mathima& m) override
    {
        // Up, for rows 4 to 6: row 3 moves in front of row 7 and lands at 6, so the block becomes
        // 3 to 5. Down: row 7 moves to 4 and the block becomes 5 to 7. At the top or bottom of the
        // table the neighbour does not exist and metakinhsh ignores the call.
        if (bhma_ < 0)
            m.metakinhsh(p_, prwth_ - 1, prwth_ + plhuos_);
        else
            m.metakinhsh(p_, prwth_ + plhuos_, prwth_);
    }
    void anairesh(Mathima& m) override
    {
        // The block now stands one row away, so the places differ from those above: after a move
        // up of rows 4 to 6 the neighbour is at 6 and returns to 3, after a move down it is at 4
        // and returns to 7. Where the move was ignored at an edge, these places are out of range
        // too and the undo does nothing.
        if (bhma_ < 0)
            m.metakinhsh(p_, prwth_ + plhuos_ - 1, prwth_ - 1);
        else
            m.metakinhsh(p_, prwth_, prwth_ + plhuos_ + 1);
    }
    QString perigrafh() const override
    {
        return QStringLiteral("Μετακίνηση %1 %2")
            .arg(onomaLejewn(p_, plhuos_), bhma_ < 0 ? QStringLiteral("πάνω") : QStringLiteral("κάτω"));
    }

private:
    EidosPinaka p_;
    int prwth_, plhuos_, bhma_;
};

} // namespace

std::unique_ptr<Allagh> allaghTitlou(const Mathima& m, const QString& neos)
{
    return std::make_unique<AllaghTitlou>(m.titlos(), neos);
}

std::unique_ptr<Allagh> allaghPediou(const Mathima& m, EidosPinaka p, int grammh, int sthlh, const QString& neo)
{
    // A null result means there is no edit to make. The old text is read now, so the edit has to
    // be applied before that field changes again.
    if (grammh < 1 || grammh > m.plhuos(p) || sthlh < 1 || sthlh > 3)
        return nullptr;
    return std::make_unique<AllaghPediou>(p, grammh, sthlh, m.pedio(p, grammh, sthlh), neo);
}

std::unique_ptr<Allagh> eisagwghGrammwn(EidosPinaka p, int uesh, QList<GrammhPinaka> grammes)
{
    if (grammes.isEmpty())
        return nullptr;
    return std::make_unique<EisagwghGrammwn>(p, uesh, std::move(grammes));
}

std::unique_ptr<Allagh> diagrafhGrammwn(const Mathima& m, EidosPinaka p, QList<int> grammes)
{
    // The runs below need rising numbers without repeats; a repeated row would start a second run
    // at the same place and delete one row too many.
    std::sort(grammes.begin(), grammes.end());
    grammes.erase(std::unique(grammes.begin(), grammes.end()), grammes.end());
    grammes.removeIf([&](int g) { return g < 1 || g > m.plhuos(p); });
    if (grammes.isEmpty())
        return nullptr;
    // Runs in the numbering after the earlier runs are gone, as they are
    // deleted from the last and put back from the first.
    QList<DiagrafhGrammwn::Seira> seires;
    for (const int g : grammes) {
        // A row joins the last run when it directly follows it: after 2 and 3 the run expects 4,
        // so 7 starts a new one.
        if (seires.isEmpty() || seires.last().arxh + seires.last().grammes.size() != g)
            seires.append(DiagrafhGrammwn::Seira{g, {}});
        seires.last().grammes.append(m.pinakas(p)[g]);
    }
    return std::make_unique<DiagrafhGrammwn>(p, std::move(seires), static_cast<int>(grammes.size()));
}

std::unique_ptr<Allagh> metakinhshGrammwn(EidosPinaka p, int prwth, int plhuos, int bhma)
{
    // The rows are not checked against a table, as none is given; metakinhsh ignores a move past
    // the edges.
    if (plhuos < 1 || (bhma != -1 && bhma != 1))
        return nullptr;
    return std::make_unique<MetakinhshGrammwn>(p, prwth, plhuos, bhma);
}

XrhseisKanonwn xrhseisStonFakelo(const QString& fakelos, const QString& ektos)
{
    // Rule number, then file name, then rows. The maps are sorted, so the messages list the files
    // in order of name.
    QMap<int, QMap<QString, QList<int>>> xrhseis;
    const QDir dir(fakelos);
    // Links are resolved on both sides, so the left-out file is recognised under another path too.
    // The result is empty for a file that does not exist, and then nothing is left out.
    const QString ektosKanoniko = QFileInfo(ektos).canonicalFilePath();
    const QStringList onomata = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& onomaArxeiou : onomata) {
        if (!onomaTajhs(onomaArxeiou))
            continue;
        const QString diadromh = dir.filePath(onomaArxeiou);
        if (!ektosKanoniko.isEmpty() && QFileInfo(diadromh).canonicalFilePath() == ektosKanoniko)
            continue;
        const auto bytes = bytesArxeiou(diadromh, nullptr);
        // A class that cannot be read is passed over without a message, so its uses are missing
        // from the result.
        if (!bytes)
            continue;
        const LessonText lt = decodeLessonBytes(*bytes);
        Katastash k;
        LineSource grammes = LineSource::fromText(lt.text);
        DiabasmaTajhs(k, grammes);
        // Only finished rows count: a half word at the end of the file is left out, as in anoigma.
        for (int r = 1; r < k.Grammh && r < k.Pinakas.size(); ++r) {
            const int n = numberFromText(k.Pinakas[r][3]);
            // Empty or non-numeric text in column 3 gives 0, which names no rule.
            if (n > 0)
                xrhseis[n][onomaArxeiou].append(r);
        }
    }
    XrhseisKanonwn apotelesma;
    for (auto it = xrhseis.cbegin(); it != xrhseis.cend(); ++it) {
        QStringList l;
        for (auto f = it->cbegin(); f != it->cend(); ++f)
            l << QStringLiteral("«%1», %2").arg(f.key(), listaGrammwn(f.value()));
        apotelesma.insert(it.key(), l);
    }
    return apotelesma;
}

QString giatiOxiAllaghAriumwn(const Mathima& m, const XrhseisKanonwn& alloi, const QList<int>& allagmenoi)
{
    QStringList logoi;
    for (const int kanonas : allagmenoi) {
        QList<int> dikes;
        // Looks at the words in memory, unsaved edits included. The saved copy of this lesson
        // should therefore be left out of alloi, through ektos, or its uses appear twice.
        for (int r = 1; r <= m.plhuos(EidosPinaka::Lejeis); ++r)
            if (numberFromText(m.pedio(EidosPinaka::Lejeis, r, 3)) == kanonas)
                dikes.append(r);
        QStringList pou;
        if (!dikes.isEmpty())
            pou << QStringLiteral("σε αυτό το μάθημα, %1").arg(listaGrammwn(dikes));
        const QStringList allou = alloi.value(kanonas);
        // A few class files a rule; the message has to fit a small screen.
        constexpr qsizetype kArxeia = 3;
        // Five other files give the first three by name and then "και σε άλλες 2 τάξεις".
        pou << allou.mid(0, kArxeia);
        if (allou.size() > kArxeia)
            pou << QStringLiteral("και σε άλλες %1 τάξεις").arg(allou.size() - kArxeia);
        // The joined text is put in last, so a "%1" in a file name stays as it is.
        if (!pou.isEmpty())
            logoi << QStringLiteral("Ο κανόνας %1 χρησιμοποιείται: %2.").arg(kanonas).arg(pou.join(QStringLiteral("· ")));
    }
    // Empty text means that none of the given rule numbers is in use.
    if (logoi.isEmpty())
        return {};
    constexpr qsizetype kKanones = 5;
    const qsizetype n = logoi.size();
    // Six rules in use give five lines and the singular ending; seven give five lines and a count
    // of 2.
    if (n > kKanones) {
        logoi = logoi.mid(0, kKanones);
        logoi << (n - kKanones == 1 ? QStringLiteral("… και άλλος ένας κανόνας που χρησιμοποιείται.")
                                    : QStringLiteral("… και άλλοι %1 κανόνες που χρησιμοποιούνται.").arg(n - kKanones));
    }
    return QStringLiteral("Οι αριθμοί των κανόνων δεν αλλάζουν, γιατί τους χρησιμοποιούν λέξεις των τάξεων του "
                          "φακέλου:\n")
        + logoi.join(u'\n');
}

QString seTSV(const QList<GrammhPinaka>& grammes)
{
    QString s;
    // A row of three empty fields still gives two tabs, so apoTSV does not take it for an empty
    // line and the row survives the round trip.
    for (const GrammhPinaka& g : grammes)
        s += g[1] + u'\t' + g[2] + u'\t' + g[3] + u'\n';
    return s;
}

QList<GrammhPinaka> apoTSV(const QString& keimeno)
{
    QList<GrammhPinaka> grammes;
    for (const QString& line : splitLines(keimeno)) {
        if (line.isEmpty())
            continue;
        const QStringList kelia = line.split(u'\t');
        GrammhPinaka g;
        // Cells after the third are dropped and missing ones stay empty.
        for (int c = 0; c < 3 && c < kelia.size(); ++c)
            g[c + 1] = kelia.at(c);
        grammes.append(g);
    }
    return grammes;
}

// Reads the rows by lines, one row a line, and gives a result only if some line departs from the
// regular three commas; when all lines have exactly three, or there are no rows, it returns
// nothing.
std::optional<QList<GrammhPinaka>> anagnwshAnaGrammh(const QByteArray& bytes)
{
    const LessonText lt = decodeLessonBytes(bytes);
    const QStringList grammes = splitLines(lt.text);
    QList<GrammhPinaka> seires;
    bool allh = false; // some line's commas are not three
    // The first two lines are not rows and are skipped.
    for (qsizetype i = 2; i < grammes.size(); ++i) {
        const QString& grammh = grammes.at(i);
        if (grammh.trimmed().isEmpty())
            continue;
        QStringList pedia = grammh.split(u',');
        // "a,b,3," splits into four parts, the last one empty, and is left with three. Only one
        // such part is removed.
        if (pedia.size() > 1 && pedia.last().trimmed().isEmpty())
            pedia.removeLast(); // the comma that ends the last field
        // Four fields, as in "a,b,c,d", cannot be told apart into three columns, so the whole
        // reading is given up, not just this line.
        if (pedia.size() > 3)
            return std::nullopt;
        // Counts the commas of the line itself, not the fields left: "a,b,3" has three fields but
        // two commas, and so marks the text as irregular.
        allh = allh || grammh.count(u',') != 3;
        GrammhPinaka g;
        for (qsizetype c = 0; c < pedia.size(); ++c)
            g[c + 1] = pedia.at(c).normalized(QString::NormalizationForm_C);
        seires.append(g);
    }
    if (!allh || seires.isEmpty())
        return std::nullopt;
    return seires;
}

bool meEisagwgika(const QString& pedio)
{
    const QString t = pedio.trimmed();
    // One end is enough, so the halves of a quoted field that was split at a comma, such as "a and
    // b", are both recognised.
    return t.startsWith(u'"') || t.endsWith(u'"');
}

QString xwrisEisagwgika(const QString& pedio)
{
    if (!meEisagwgika(pedio))
        return pedio;
    QString t = pedio.trimmed();
    const bool prin = t.startsWith(u'"');
    // A lone quote mark is both start and end; the size test counts it only as a start, so it is
    // removed once and leaves empty text.
    const bool meta = t.size() > 1 && t.endsWith(u'"');
    if (prin && meta) {
        t = t.mid(1, t.size() - 2);
        // Doubled marks stand for one only inside a field quoted at both ends; with a mark at one
        // end, just that mark goes and the rest stays as written.
        t.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    } else if (prin) {
        t.remove(0, 1);
    } else {
        t.chop(1);
    }
    return t;
}

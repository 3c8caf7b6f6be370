#pragma once

// The lesson as the teachers' editor holds it: the title, the words and the
// rules of its folder, with the edits that change them and their undoing.

#include "eggrafh.h"
#include "katastash.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <memory>

// Which of the two tables: the words of the class file or the folder's rules.
enum class EidosPinaka { Lejeis, Kanones };

class Mathima : public QObject {
    Q_OBJECT

public:
    explicit Mathima(QObject* parent = nullptr);

    const QString& titlos() const { return titlos_; }
    // Rows from 1, columns 1..3; row 0 and column 0 stay empty, as the readers leave them.
    const PinakasKeimenwn& pinakas(EidosPinaka p) const { return p == EidosPinaka::Lejeis ? lejeis_ : kanones_; }
    int plhuos(EidosPinaka p) const { return static_cast<int>(pinakas(p).size()) - 1; }
    const QString& pedio(EidosPinaka p, int grammh, int sthlh) const { return pinakas(p)[grammh][sthlh]; }

    // The class file, empty for a lesson not yet saved, and its folder, where
    // kanones.txt lies.
    QString arxeioTajhs;
    QString fakelos;
    KwdikopoihshEggrafhs kwdTajhs = KwdikopoihshEggrafhs::Windows1253;
    KwdikopoihshEggrafhs kwdKanonwn = KwdikopoihshEggrafhs::Windows1253;
    // Whether kanones.txt was in the folder when the lesson was opened or last saved.
    bool yparxounKanones = false;
    QString arxeioKanonwn() const;

    // Counts every change of the class file's content and of the rules; an
    // undo counts as a change too.
    quint64 ekdoshTajhs() const { return ekdoshTajhs_; }
    quint64 ekdoshKanonwn() const { return ekdoshKanonwn_; }

    // A new empty lesson in the folder.
    void neo(const QString& fakelos);
    // Replaces the content with the class file at the path and the
    // kanones.txt of its folder, read by the drill's readers. False, with the
    // reason in Greek, when the class file cannot be read; the lesson is then
    // unchanged. notes gets what the editor should tell (a missing rules file,
    // rows the drill does not read). bytes gets the class file as it was read.
    bool anoigma(const QString& diadromh, QString* error, QStringList* notes = nullptr, QByteArray* bytes = nullptr);

    // The two files as they would be written.
    std::optional<QByteArray> bytesTajhs(QString* error = nullptr) const;
    std::optional<QByteArray> bytesKanonwn(QString* error = nullptr) const;

    // Writes the class file at the path (kanones.txt beside it too, when the
    // rules changed, the folder has none or the folder is another one).
    // On success the path becomes the lesson's.
    bool apouhkeysh(const QString& diadromh, GrafeasArxeiwn& grafeas, QString* error);
    // The content written last (or opened), to tell whether there is something to save.
    bool exeiAllages() const;

    // Both files in this encoding from the next save on; a change of the content.
    void oriseKwdikopoihsh(KwdikopoihshEggrafhs kwd);

    // The edits below are what Allagh objects call; each emits what it changed.
    void oriseTitlo(const QString& titlos);
    void orisePedio(EidosPinaka p, int grammh, int sthlh, const QString& keimeno);
    void eisagwgh(EidosPinaka p, int uesh, const QList<GrammhPinaka>& grammes);
    QList<GrammhPinaka> diagrafh(EidosPinaka p, int uesh, int plhuos);
    // Moves one row from apo to before the row pros (pros counted before the
    // move, as QAbstractItemModel::beginMoveRows counts it).
    void metakinhsh(EidosPinaka p, int apo, int pros);

signals:
    void titlosAllaxe();
    void pedioAllaxe(EidosPinaka p, int grammh, int sthlh);
    void thaMpoun(EidosPinaka p, int uesh, int plhuos);
    void mphkan(EidosPinaka p);
    void thaBgoun(EidosPinaka p, int uesh, int plhuos);
    void bghkan(EidosPinaka p);
    void thaMetakinhthei(EidosPinaka p, int apo, int pros);
    void metakinhthike(EidosPinaka p);
    void thaAllaxoynOla();
    void allaxanOla();
    // After any change of the content.
    void allaxe();

private:
    void metaAllaghs(EidosPinaka p);
    // The kanones.txt of the folder, or no rules; notes say why not.
    void fortwseKanones(QStringList* shmeiwseis);

    QString titlos_;
    PinakasKeimenwn lejeis_{GrammhPinaka{}};
    PinakasKeimenwn kanones_{GrammhPinaka{}};
    quint64 ekdoshTajhs_ = 0;
    quint64 ekdoshKanonwn_ = 0;
    quint64 apouhkeymenhTajh_ = 0;
    quint64 apouhkeymenoiKanones_ = 0;
};

// What the editor tells about a class file whose name the start window
// will not list.
QString shmeiwshOnomatosTajhs();

// One edit of a lesson that can be undone.
class Allagh {
public:
    virtual ~Allagh() = default;
    virtual void efarmogh(Mathima& m) = 0;
    virtual void anairesh(Mathima& m) = 0;
    // For the undo menu, in Greek: "Αλλαγή λέξης", "Διαγραφή 3 λέξεων".
    virtual QString perigrafh() const = 0;
};

std::unique_ptr<Allagh> allaghTitlou(const Mathima& m, const QString& neos);
std::unique_ptr<Allagh> allaghPediou(const Mathima& m, EidosPinaka p, int grammh, int sthlh, const QString& neo);
std::unique_ptr<Allagh> eisagwghGrammwn(EidosPinaka p, int uesh, QList<GrammhPinaka> grammes);
// Rows in any order; repeats count once.
std::unique_ptr<Allagh> diagrafhGrammwn(const Mathima& m, EidosPinaka p, QList<int> grammes);
// The rows first..first+plhuos-1 one place up (bhma -1) or down (bhma +1).
std::unique_ptr<Allagh> metakinhshGrammwn(EidosPinaka p, int prwth, int plhuos, int bhma);

// Where the class files of a folder name each rule: for every rule number,
// "file name: rows". The lesson's own file is left out (its rows are the
// lesson's own).
using XrhseisKanonwn = QMap<int, QStringList>;
XrhseisKanonwn xrhseisStonFakelo(const QString& fakelos, const QString& ektos);

// Why the rules of the lesson may not be deleted or moved (their numbers
// would change under rows that name them), in Greek; empty when they may.
// allagmenoi: the rule numbers that would change.
QString giatiOxiAllaghAriumwn(const Mathima& m, const XrhseisKanonwn& alloi, const QList<int>& allagmenoi);

// Rows as tab-separated text, one a line, and back: a spreadsheet's copy
// and paste. Missing cells are empty, extra ones dropped.
QString seTSV(const QList<GrammhPinaka>& grammes);
QList<GrammhPinaka> apoTSV(const QString& keimeno);

// The class file read one row a line: each line after the title and the
// count is a row, its fields split at the commas, missing ones empty (a row
// that lost a field stays where it was instead of shifting every later one).
// Nothing when a line holds more than three fields (then it is not rows a
// line) or when the reading is the drill's own.
std::optional<QList<GrammhPinaka>> anagnwshAnaGrammh(const QByteArray& bytes);

// Spreadsheet quoting taken off a field: "σπίτι" becomes σπίτι, and a
// doubled quote inside it one quote. Other text as it is.
QString xwrisEisagwgika(const QString& pedio);
bool meEisagwgika(const QString& pedio);

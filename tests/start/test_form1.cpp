#include "Form1.h"
#include "Form2.h"
#include "StartPicture.h"
#include "katastash.h"
#include "skripto.h"
#include "twips.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

// A lesson state with a scripted random source, and seams that record what
// the drill window asks and says instead of opening dialogs.
struct Skhnh {
    SkriptoTyxaia tyxaia;
    Katastash k{tyxaia};
    std::optional<QString> orio = QString();
    QStringList erwthseis;
    QStringList mhnymata;
    int teloi = 0;

    // The lambdas keep `this`, so the Skhnh must outlive every window that was given these seams,
    // and it must not be moved.
    DrillSeams seams()
    {
        DrillSeams s;
        s.erwthshOriou = [this](QWidget*, const QString& prompt, const QString&) {
            erwthseis << prompt;
            return orio;
        };
        s.mhnyma = [this](QWidget*, const QString&, const QString& text) { mhnymata << text; };
        // Silent, so that the tests make no sound.
        s.hxos = [] {};
        s.telos = [this] { ++teloi; };
        return s;
    }
};

// Writes `text` as UTF-8. An existing file is emptied first, which wholeRoad() uses to change a
// class while the program runs; without a text the file is just created empty.
void grapse(const QString& path, const QString& text = QString())
{
    QFile file(path);
    // A failed check returns from this helper alone. It marks the test as failed, but the caller
    // goes on with its next line.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(text.toUtf8());
}

// A class file the drill window accepts: a title, the count, 30 rows.
QString tajh(const QString& titlos)
{
    // The count in the file and the number of rows must be the same figure. senario() is also
    // called with 30 for these files, so change all of them together.
    return crlf(QStringList{titlos, QStringLiteral("30")} + ekfonhsh(30));
}

// `count` rules "κανόνας N", with examples and exceptions.
QString kanones(int count = 1)
{
    // The first line is the count and each rule takes three lines, so kanones(2) has 1 + 2 * 3 = 7
    // lines.
    QStringList lines{QString::number(count)};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("κανόνας %1").arg(i) << QStringLiteral("παράδειγμα") << QStringLiteral("εξαίρεση");
    return crlf(lines);
}

// Finds a child at any depth by object name and type. The result is null when the name is unknown
// or the control is not a T; with T = QWidget any control fits.
template <class T>
T* control(const QWidget& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}

// The rows of the file list in the order shown, so a comparison checks sorting as well as content.
// The line that reports an unreadable folder counts as a row too.
QStringList arxeia(const Form1& w)
{
    QStringList names;
    const auto* list = control<QListWidget>(w, "File1");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Clicks the class file `name` in the list. Returns false, without a click, unless exactly one row
// has this text, so callers must check the result.
bool pataArxeio(const Form1& w, const QString& name)
{
    auto* list = control<QListWidget>(w, "File1");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    // An item view takes its mouse events through the viewport, and visualItemRect() is in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    return true;
}

// Searches `item` and everything below it, depth first, for the folder whose stored path equals
// `path` exactly. Only nodes already in the tree can be found; null means there is none.
QTreeWidgetItem* kombos(QTreeWidgetItem* item, const QString& path)
{
    if (item->data(0, Qt::UserRole).toString() == path)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = kombos(item->child(i), path))
            return found;
    }
    return nullptr;
}

// A point on the folder's name, inside the narrow tree.
QPoint naTeksto(const QTreeWidget* tree, QTreeWidgetItem* item)
{
    // The 28 pixels step over the icon to the text. In a narrow tree the point is held 4 pixels
    // inside the right edge: with a viewport 120 wide and a row starting at 100, x is 116 and not
    // 128.
    const QRect rect = tree->visualItemRect(item);
    return {qMin(rect.left() + 28, tree->viewport()->width() - 4), rect.center().y()};
}

// The drill windows that exist now, hidden ones included. Windows waiting for deleteLater() are
// destroyed first, otherwise a closed window would still be counted.
QList<Form2*> parathyraAskhshs()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<Form2*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<Form2*>(w))
            found << f;
    }
    return found;
}

// Scripts the next deal: rows 1..9 of `n` complete rows at positions 1..9,
// the misspelled word at `position`.
void senario(SkriptoTyxaia& tyxaia, int n, int position)
{
    // Ten values are queued in the order the deal uses them: nine for the rows, then one for the
    // position. senario(tyxaia, 30, 4) queues giaGrammh(1, 30) to giaGrammh(9, 30) and then
    // giaGrammh(4, 9). Call it before the click that deals.
    QList<double> times;
    for (int row = 1; row <= 9; ++row)
        times << giaGrammh(row, n);
    times << giaGrammh(position, 9);
    tyxaia.prosthese(times);
}

// Clicks a button only if a user could: it must exist, be visible and be enabled. As in grapse(),
// a failure here does not stop the calling test.
void pata(QWidget* w, const char* name)
{
    auto* button = control<QPushButton>(*w, name);
    QVERIFY2(button, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A missing label gives a text such as "<no Lejh_0>" and not an empty one, so that a check for an
// empty label cannot pass because the label is not there.
QString keimeno(QWidget* w, const char* name)
{
    auto* label = control<QLabel>(*w, name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The root of the drive that holds `path`, as the drive list names it. In a
// chroot whose root is no mount point Qt finds no volume for it: the list
// then offers the file system's root.
QString tomos(const QString& path)
{
    const QStorageInfo volume(path);
#ifdef Q_OS_UNIX
    if (volume.rootPath().isEmpty() || volume.device().isEmpty())
        return QStringLiteral("/");
#endif
    // Cleaned so that the text can be compared with the path stored in the drive list; a bare "/"
    // stays as it is.
    return QDir::cleanPath(volume.rootPath());
}

// True only if the five chooser controls are visible, the picture is still shown and the "ΕΝΑΡΞΗ"
// button is gone. The controls must exist, so use it only after the chooser was built.
bool chooserVisible(const Form1& w)
{
    for (const char* name : {"lblEpiloghTajhs", "Drive1", "Dir1", "File1", "cmdOk"}) {
        if (!control<QWidget>(w, name)->isVisible())
            return false;
    }
    return w.isVisible() && control<QWidget>(w, "imgarxikh")->isVisible()
        && !control<QWidget>(w, "cmdBegin")->isVisible();
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // These check the design's own boxes and sizes: the windows keep them.
    void initTestCase() { qputenv("VRES_DESIGN_SIZE", "1"); }
    void init();
    void cleanup();

    void opening();
    void folderBeforeBegin();
    void filePattern();
    void okWithoutSelection();
    void folderListAtDepth_data();
    void folderListAtDepth();
    void folderMadeMeanwhile();
    void unreadableFolder_data();
    void unreadableFolder();
    void selection_data();
    void selection();
    void keyboardSelection();
    void classOpensLikeOk_data();
    void classOpensLikeOk();
    void otherFolderKeepsSelection_data();
    void otherFolderKeepsSelection();
    void joinPath_data();
    void joinPath();
    void pictureForBox_data();
    void pictureForBox();
    void volumeFilter_data();
    void volumeFilter();
    void driveList();
    void failedLoad();
    void cancelAtThePrompt();
    void wholeRoad_data();
    void wholeRoad();
    void shippedLessons_data();
    void shippedLessons();
    void accessibleNames();
    void whatTheEarHears();

private:
    std::unique_ptr<QTemporaryDir> riza_;
    // Full paths of the two lesson folders. A_ has three classes and one rule, B_ has one class
    // and two rules, so that the list and the rule count tell which folder was read.
    QString A_, B_;
    // The process's current folder before the test, put back by cleanup() because the tests change
    // it.
    QString arxikosFakelos_;
    // Declared before w_, whose seams point into this object.
    std::unique_ptr<Skhnh> s_;
    // The window made by anoijeEpilogh() or keyboardSelection(). Kept here, not in the test, so
    // that cleanup() destroys it even when a check ends the test early.
    std::unique_ptr<Form1> w_;

    // The start window on folder A, shown, chooser open.
    Form1& anoijeEpilogh();
};

// Runs before every test and every data row, and leaves A_ as the current folder, so a window
// built next starts there.
void TestForm1::init()
{
    arxikosFakelos_ = QDir::currentPath();
    riza_ = std::make_unique<QTemporaryDir>();
    QVERIFY(riza_->isValid());
    const QDir root(riza_->path());
    A_ = root.filePath(QStringLiteral("Τμήμα Α"));
    B_ = root.filePath(QStringLiteral("Τμήμα Β"));
    QVERIFY(root.mkdir(QStringLiteral("Τμήμα Α")) && root.mkdir(QStringLiteral("Τμήμα Β")));
    // Each title carries its folder's letter and the file name, such as "Α: Τάξη Β.txt", so a
    // drill window's title shows which file was loaded.
    for (const QString& name : {QStringLiteral("Τάξη Α.txt"), QStringLiteral("Τάξη Β.txt"), QStringLiteral("Τάξη Γ.txt")})
        grapse(QDir(A_).filePath(name), tajh(QStringLiteral("Α: ") + name));
    grapse(QDir(A_).filePath(QStringLiteral("kanones.txt")), kanones());
    grapse(QDir(B_).filePath(QStringLiteral("Τάξη Ε.txt")), tajh(QStringLiteral("Β: Τάξη Ε")));
    grapse(QDir(B_).filePath(QStringLiteral("kanones.txt")), kanones(2));
    QVERIFY(QDir::setCurrent(A_));
    s_ = std::make_unique<Skhnh>();
}

// The order matters. The windows go first because they use the state and seams in s_. The current
// folder is changed back before riza_ is removed, since Windows does not delete a folder that is
// some process's current one.
void TestForm1::cleanup()
{
    w_.reset();
    for (Form2* f : parathyraAskhshs())
        delete f;
    s_.reset();
    QDir::setCurrent(arxikosFakelos_);
    riza_.reset();
}

// The reference stays valid until cleanup() or until w_ is set again. Call it after the current
// folder and any files the first listing needs are in place.
Form1& TestForm1::anoijeEpilogh()
{
    w_ = std::make_unique<Form1>(s_->k, s_->seams());
    w_->show();
    QTest::mouseClick(control<QPushButton>(*w_, "cmdBegin"), Qt::LeftButton);
    return *w_;
}

void TestForm1::opening()
{
    // Leftovers that the start-up reset must clear.
    s_->k.Sostes = 4;
    s_->k.Lauh = 2;
    s_->k.AnamonhApanthshs = 1;
    // Unlike the three values above, this one is not touched by the reset: it must still be 7
    // afterwards.
    s_->k.Apanthsh = 7;
    Form1 w(s_->k, s_->seams());
    w.show();

    // Building the window has run the start-up reset once. The same count is checked again after
    // "ΕΝΑΡΞΗ", which must not run it a second time.
    QCOMPARE(s_->tyxaia.sporeis, 1);
    QCOMPARE(s_->k.Sostes, 0);
    QCOMPARE(s_->k.Lauh, 0);
    QCOMPARE(s_->k.AnamonhApanthshs, 0);
    QCOMPARE(s_->k.Apanthsh, 7);
    QVERIFY(s_->k.ArxeioTajhs.isEmpty() && s_->k.ArxeioKanonvn.isEmpty());

    auto* picture = control<QLabel>(w, "imgarxikh");
    auto* begin = control<QPushButton>(w, "cmdBegin");
    QVERIFY(picture && begin);
    QVERIFY(!picture->pixmap().isNull());
    QVERIFY(picture->hasScaledContents());
    // The picture box in pixels, from 2880, 360, 6975 and 7080 twips at 15 twips to the pixel:
    // 2880 / 15 = 192, 360 / 15 = 24, 6975 / 15 = 465 and 7080 / 15 = 472.
    QCOMPARE(picture->geometry(), QRect(192, 24, 465, 472));
    // Decoded for the box in device pixels: never stretched up.
    const QSizeF decoded = picture->pixmap().size();
    // The pixmap's size is in device pixels and the label's is not, hence the ratio: on a 1.5x
    // screen the picture must be at least 697.5 by 708.
    QVERIFY(decoded.width() >= picture->width() * picture->devicePixelRatioF()
            && decoded.height() >= picture->height() * picture->devicePixelRatioF());
    QCOMPARE(begin->text(), QStringLiteral("ΕΝΑΡΞΗ"));
    QVERIFY(picture->isVisible() && begin->isVisible());
    // The chooser may not be built yet; if it is, it is hidden.
    for (const char* name : {"lblEpiloghTajhs", "Drive1", "Dir1", "File1", "cmdOk"}) {
        // May be null here, so it is tested before use.
        const QWidget* hidden = control<QWidget>(w, name);
        QVERIFY2(!hidden || !hidden->isVisible(), name);
    }
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    // The first time the chooser is shown, the three lists stand at the
    // folder that was current when the program started, even if the current
    // folder has changed since.
    QVERIFY(QDir::setCurrent(B_));
    QTest::mouseClick(begin, Qt::LeftButton);
    QVERIFY(chooserVisible(w));
    QCOMPARE(w.dir1Path(), A_);
    QCOMPARE(w.file1Path(), A_);
    auto* tree = control<QTreeWidget>(w, "Dir1");
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toString(), A_);
    QVERIFY(tree->currentItem()->isExpanded());
    // The drive list has to agree with the tree: its current entry is the drive that holds A_.
    QCOMPARE(control<QComboBox>(w, "Drive1")->currentData().toString(),
             tomos(A_));
    QCOMPARE(arxeia(w), (QStringList{QStringLiteral("Τάξη Α.txt"), QStringLiteral("Τάξη Β.txt"),
                                     QStringLiteral("Τάξη Γ.txt")}));
    QCOMPARE(control<QLabel>(w, "lblEpiloghTajhs")->text(), QStringLiteral("Επιλογή Τάξης"));
    QCOMPARE(s_->tyxaia.sporeis, 1);
}

// A folder opened in code before "ΕΝΑΡΞΗ" is what the chooser shows when it
// appears; nothing of the chooser shows before.
void TestForm1::folderBeforeBegin()
{
    Form1 w(s_->k, s_->seams());
    w.show();
    w.setDir1Path(B_);
    QCOMPARE(w.dir1Path(), B_);
    // The controls are used without a test for null, unlike in opening(): setDir1Path() must have
    // built the chooser by now and kept it hidden.
    for (const char* name : {"lblEpiloghTajhs", "Drive1", "Dir1", "File1", "cmdOk"})
        QVERIFY2(!control<QWidget>(w, name)->isVisible(), name);
    QVERIFY(control<QWidget>(w, "cmdBegin")->isVisible());

    QTest::mouseClick(control<QPushButton>(w, "cmdBegin"), Qt::LeftButton);
    QVERIFY(chooserVisible(w));
    QCOMPARE(w.dir1Path(), B_);
    QCOMPARE(w.file1Path(), B_);
    QCOMPARE(arxeia(w), QStringList{QStringLiteral("Τάξη Ε.txt")});
}

void TestForm1::filePattern()
{
    const QDir dir(B_);
    for (const char* name : {"Τάξη Α.txt", "Τάξη.txt", "Τάξη 1 (νέα).txt", "Άλλο.txt", "Τάξη Α.doc",
                             "τάξη γ.txt", "Τάξη Δ.TXT", "Τάξη Ζ.txt.bak", "Η Τάξη.txt", "ΤΑΞΗ Β.txt",
                             "Tάξη Λατινικό.txt"})
        grapse(dir.filePath(QString::fromUtf8(name)));
    // "Τάξη Θ.txt" with its accent apart, as macOS writes names.
    const QString nfd = QStringLiteral("Τάξη Θ.txt").normalized(QString::NormalizationForm_D);
    QVERIFY(nfd != QStringLiteral("Τάξη Θ.txt"));
    grapse(dir.filePath(nfd));
    QVERIFY(dir.mkdir(QStringLiteral("Τάξη φάκελος.txt")));

    Form1& w = anoijeEpilogh();
    w.setDir1Path(B_);
    QCOMPARE(w.file1Path(), B_);
    // Sorted by name: a blank sorts before a digit and a full stop. "Τάξη"
    // in any case and accents; ".txt" as the system's own file dialogs
    // match it, without regard to case on Windows only.
    QStringList expected{QStringLiteral("ΤΑΞΗ Β.txt"), QStringLiteral("Τάξη 1 (νέα).txt"), QStringLiteral("Τάξη Α.txt"),
                         QStringLiteral("Τάξη Ε.txt"), QStringLiteral("Τάξη Θ.txt"), QStringLiteral("Τάξη.txt"),
                         QStringLiteral("τάξη γ.txt")};
#ifdef Q_OS_WIN
    expected.insert(3, QStringLiteral("Τάξη Δ.TXT"));
#endif
    QCOMPARE(arxeia(w), expected);
    // Shown composed, opened by the name on disk.
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Θ.txt")));
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(dir.filePath(nfd)));
}

// Depth 5 ends at "lessons", the fifth name, so that row opens it right beside "lessons-src".
void TestForm1::folderListAtDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("1") << 1;
    QTest::newRow("5") << 5;
    QTest::newRow("9") << 9;
}

// In the folder list's small box the open folder's name is in sight, whole,
// after every change; no name in sight is cut short ("lessons" and
// "lessons-src" can be told apart); each folder's tooltip is its path; a
// long class file name shows whole in its tooltip.
void TestForm1::folderListAtDepth()
{
    QFETCH(int, depth);
    const QStringList names{QStringLiteral("Σχολείο"), QStringLiteral("Εκπαιδευτικό υλικό"),
                            QStringLiteral("Ορθογραφία"), QStringLiteral("Δημοτικό 2025-26"),
                            QStringLiteral("lessons"), QStringLiteral("Β΄ τάξη"), QStringLiteral("Τμήματα"),
                            QStringLiteral("Κάρτες μαθητών"), QStringLiteral("Εβδομάδα 12")};
    QString path = B_;
    // Every level gets its "-src" neighbour, so the tree holds pairs of names that differ only at
    // the end.
    for (int i = 0; i < depth; ++i) {
        path += u'/' + names[i];
        QVERIFY(QDir().mkpath(path) && QDir().mkpath(path + QStringLiteral("-src")));
    }
    const QString longName = QStringLiteral("Τάξη Γ - επανάληψη του πρώτου τριμήνου.txt");
    grapse(QDir(path).filePath(longName));

    Form1& w = anoijeEpilogh();
    auto* tree = control<QTreeWidget>(w, "Dir1");
    w.setDir1Path(A_); // the change comes from elsewhere in the tree
    w.setDir1Path(path);
    QCOMPARE(w.dir1Path(), path);
    QTreeWidgetItem* open = tree->currentItem();
    QVERIFY(open);
    QCOMPARE(open->data(0, Qt::UserRole).toString(), path);

    const QRect sight = tree->viewport()->rect();
    // A row needs room for the icon and the whole text. Both are measured from the style and the
    // item's own font, so the check holds with other fonts and themes.
    const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    const auto textWidth = [](QTreeWidgetItem* item) {
        return QFontMetrics(item->font(0)).horizontalAdvance(item->text(0));
    };
    const QRect row = tree->visualItemRect(open);
    // The rectangle starts at the row's left edge and is as wide as icon and text together. It
    // must lie wholly inside the viewport, so a name that is scrolled partly out on either side
    // fails.
    QVERIFY2(sight.contains(QRect(row.left(), row.top(), icon + textWidth(open), row.height())),
             qPrintable(QStringLiteral("the open folder's name lies at %1..%2 of %3, row %4")
                            .arg(row.left()).arg(row.left() + icon + textWidth(open)).arg(sight.width()).arg(row.top())));

    int checked = 0;
    // The iterator also visits items that are out of sight. Tooltips are checked on all of them,
    // widths only on rows that can be seen; an item under a closed folder has an empty rectangle
    // and is passed over.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        QCOMPARE(item->toolTip(0), QDir::toNativeSeparators(item->data(0, Qt::UserRole).toString()));
        const QRect r = tree->visualItemRect(item);
        if (r.isEmpty() || !r.intersects(sight))
            continue;
        ++checked;
        QVERIFY2(r.width() >= icon + textWidth(item), qPrintable(item->text(0) + QStringLiteral(" is cut short")));
    }
    // Guards against a loop that checked nothing: at least two rows must have been in sight.
    QVERIFY(checked >= 2);

    const QStringList files = arxeia(w);
    QVERIFY(files.contains(longName));
    auto* list = control<QListWidget>(w, "File1");
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->toolTip(), list->item(i)->text());
}

// A folder made after the tree listed its parent open and without
// subfolders (files copied in from elsewhere) shows once it is opened.
void TestForm1::folderMadeMeanwhile()
{
    Form1& w = anoijeEpilogh();
    auto* tree = control<QTreeWidget>(w, "Dir1");
    QCOMPARE(w.dir1Path(), A_);
    const QString neos = QDir(A_).filePath(QStringLiteral("Από τη συσκευή"));
    QVERIFY(QDir().mkpath(neos));
    grapse(QDir(neos).filePath(QStringLiteral("Τάξη Ζ.txt")));
    w.setDir1Path(neos);
    QCOMPARE(w.dir1Path(), neos);
    QTreeWidgetItem* open = tree->currentItem();
    QVERIFY(open);
    QCOMPARE(open->text(0), QStringLiteral("Από τη συσκευή"));
    const QRect row = tree->visualItemRect(open);
    QVERIFY2(!row.isEmpty() && tree->viewport()->rect().intersects(row), "the new folder's row is not shown");
    QCOMPARE(arxeia(w), QStringList{QStringLiteral("Τάξη Ζ.txt")});
}

void TestForm1::unreadableFolder_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("removed after it was listed") << true;
    QTest::newRow("no permission") << false;
}

// A folder whose files cannot be listed says so in the file list, in a
// line that cannot be chosen, instead of looking empty.
void TestForm1::unreadableFolder()
{
    QFETCH(bool, removed);
    const QString folder = QDir(B_).filePath(QStringLiteral("Κλειστός"));
    QVERIFY(QDir().mkpath(folder));
    grapse(QDir(folder).filePath(QStringLiteral("Τάξη Α.txt")), tajh(QStringLiteral("κλειστή")));
    Form1& w = anoijeEpilogh();
    // A class is chosen first, so that the end of the test can show that the failed folder did not
    // change the choice.
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Β.txt")));
    const QString chosen = s_->k.ArxeioTajhs;
    // The folder is opened once while it can still be read, which puts it in the tree. Going back
    // to A_ afterwards makes the next opening a real change of folder.
    w.setDir1Path(folder);
    QCOMPARE(arxeia(w), QStringList{QStringLiteral("Τάξη Α.txt")});
    w.setDir1Path(A_);
    if (removed) {
        QVERIFY(QDir(folder).removeRecursively());
    } else {
#ifdef Q_OS_WIN
        QSKIP("a folder's access on Windows is in its access list, which Qt does not set");
#endif
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
        // Root reads a folder whatever its permissions are, so the closed state is tried out first
        // and the row is skipped if the files still show.
        if (!QDir(folder).entryList(QDir::Files).isEmpty()) {
            // QSKIP leaves the function, so access must be given back before it, or cleanup()
            // could not remove the folder.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user reads folders without permission (root)");
        }
    }
    w.setDir1Path(folder);
    // Given back straight after the window has read the folder and before the checks, because a
    // failed check returns at once.
    if (!removed)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    auto* list = control<QListWidget>(w, "File1");
    QCOMPARE(list->count(), 1);
    QListWidgetItem* line = list->item(0);
    // The line tells the two cases apart: the folder does not exist, or it does not open.
    QVERIFY(line->text().contains(removed ? QStringLiteral("δεν υπάρχει") : QStringLiteral("δεν ανοίγει")));
    // Without any flags the line can be neither selected nor enabled. The click and the arrow key
    // below try both ways of choosing it.
    QCOMPARE(line->flags(), Qt::NoItemFlags);
    QVERIFY(line->toolTip().contains(QDir::toNativeSeparators(folder)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(s_->k.ArxeioTajhs, chosen);
}

// "OK" with no class chosen must do nothing at all: no limit question, no drill window, and the
// chooser stays as it is.
void TestForm1::okWithoutSelection()
{
    Form1& w = anoijeEpilogh();
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    QVERIFY(s_->erwthseis.isEmpty());
    QVERIFY(parathyraAskhshs().isEmpty());
    QVERIFY(!w.askhsh());
    QVERIFY(chooserVisible(w));
    QVERIFY(s_->k.ArxeioTajhs.isEmpty());
}

void TestForm1::selection_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << QStringList{QStringLiteral("Τάξη Β.txt")} << QStringLiteral("Τάξη Β.txt");
    QTest::newRow("several, the last counts")
        << QStringList{QStringLiteral("Τάξη Α.txt"), QStringLiteral("Τάξη Γ.txt"), QStringLiteral("Τάξη Β.txt")}
        << QStringLiteral("Τάξη Β.txt");
    QTest::newRow("back to the first")
        << QStringList{QStringLiteral("Τάξη Α.txt"), QStringLiteral("Τάξη Γ.txt"), QStringLiteral("Τάξη Α.txt")}
        << QStringLiteral("Τάξη Α.txt");
}

// Each click replaces the choice before it. The rules file is always the kanones.txt beside the
// chosen class.
void TestForm1::selection()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, expected);
    Form1& w = anoijeEpilogh();
    for (const QString& name : clicks)
        QVERIFY2(pataArxeio(w, name), qPrintable(name));
    // The stored path uses the system's own separators, so the expected one is converted too.
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QLatin1Char('/') + expected));
    QCOMPARE(s_->k.ArxeioKanonvn, QDir::toNativeSeparators(A_ + QStringLiteral("/kanones.txt")));
}

void TestForm1::keyboardSelection()
{
    w_ = std::make_unique<Form1>(s_->k, s_->seams());
    w_->show();
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    QTest::mouseClick(control<QPushButton>(*w_, "cmdBegin"), Qt::LeftButton);
    auto* list = control<QListWidget>(*w_, "File1");
    QVERIFY(list->hasFocus());
    // Focus alone selects nothing; the first arrow selects the first class,
    // the first End the last one.
    QVERIFY(s_->k.ArxeioTajhs.isEmpty());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Α.txt")));
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Γ.txt")));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Β.txt")));
    QCOMPARE(s_->k.ArxeioKanonvn, QDir::toNativeSeparators(A_ + QStringLiteral("/kanones.txt")));

    for (const Qt::Key first : {Qt::Key_End, Qt::Key_PageDown}) {
        w_->setDir1Path(B_);
        w_->setDir1Path(A_); // the list filled anew: no current row
        QVERIFY(!list->currentIndex().isValid());
        QTest::keyClick(list, first);
        QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Γ.txt")));
        // ...and the next key moves on from there.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Β.txt")));
    }
}

void TestForm1::classOpensLikeOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("keypad Enter") << "keypad Enter";
    QTest::newRow("double-click") << "double-click";
}

void TestForm1::classOpensLikeOk()
{
    QFETCH(QString, how);
    Form1& w = anoijeEpilogh();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* list = control<QListWidget>(w, "File1");
    QListWidgetItem* b = list->findItems(QStringLiteral("Τάξη Β.txt"), Qt::MatchExactly).value(0);
    QVERIFY(b);
    const QPoint at = list->visualItemRect(b).center();
    if (how == u"double-click") {
        // What a real double-click delivers: a click, then a double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentItem(), b);
        QTest::keyClick(list, how == u"Enter" ? Qt::Key_Return : Qt::Key_Enter,
                        how == u"Enter" ? Qt::NoModifier : Qt::KeypadModifier);
    }
    QCOMPARE(s_->erwthseis.size(), 1);
    QVERIFY(w.askhsh());
    QCOMPARE(keimeno(w.askhsh(), "lblTitlos"), QStringLiteral("Α: Τάξη Β.txt"));
    QVERIFY(!w.isVisible());
}

void TestForm1::otherFolderKeepsSelection_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double-click") << true;
}

// Opening folder B_ after choosing a class in A_ changes the file list but not the chosen class or
// its rules. "OK" then has to load both from A_.
void TestForm1::otherFolderKeepsSelection()
{
    QFETCH(bool, doubleClick);
    Form1& w = anoijeEpilogh();
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Β.txt")));

    auto* tree = control<QTreeWidget>(w, "Dir1");
    QTreeWidgetItem* b = kombos(tree->topLevelItem(0), B_);
    QVERIFY(b);
    if (doubleClick) {
        // The click goes to a point in the viewport, so the row must be scrolled into sight first.
        tree->scrollToItem(b);
        // What a real double-click delivers: a click, then a double-click event.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, naTeksto(tree, b));
        // The point is worked out again for each event, because the one before may have scrolled
        // the tree or opened a folder and moved the row.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, naTeksto(tree, b));
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, naTeksto(tree, b));
    } else {
        // The Return key acts on the current item, so B must be made current before the key is
        // sent.
        tree->setCurrentItem(b);
        QTest::keyClick(tree, Qt::Key_Return);
    }
    QCOMPARE(w.dir1Path(), B_);
    QCOMPARE(w.file1Path(), B_);
    QVERIFY(b->isExpanded());
    QCOMPARE(arxeia(w), QStringList{QStringLiteral("Τάξη Ε.txt")});
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Β.txt")));
    QCOMPARE(s_->k.ArxeioKanonvn, QDir::toNativeSeparators(A_ + QStringLiteral("/kanones.txt")));

    // A single click only marks a folder; the file list stays.
    QTreeWidgetItem* a = kombos(tree->topLevelItem(0), A_);
    QVERIFY(a);
    tree->scrollToItem(a);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, naTeksto(tree, a));
    QCOMPARE(w.file1Path(), B_);

    // "OK" opens A's class with A's rules (one rule; B's file has two).
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    QVERIFY(w.askhsh());
    QCOMPARE(keimeno(w.askhsh(), "lblTitlos"), QStringLiteral("Α: Τάξη Β.txt"));
    QCOMPARE(s_->k.AriumosKanonvn, 1);
    QVERIFY(!w.isVisible());
}

// A root or a folder with a separator at its end must not get a second one: "/" gives "/Τάξη
// Α.txt" and not "//Τάξη Α.txt".
void TestForm1::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder") << QStringLiteral("/home/δάσκαλος") << QStringLiteral("/home/δάσκαλος/Τάξη Α.txt");
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/Τάξη Α.txt");
    QTest::newRow("trailing separator") << QStringLiteral("/media/stick/") << QStringLiteral("/media/stick/Τάξη Α.txt");
}

void TestForm1::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(enwshDiadromhs(folder, QStringLiteral("Τάξη Α.txt")), QDir::toNativeSeparators(expected));
}

void TestForm1::pictureForBox_data()
{
    // Boxes in device pixels: the window's picture box at the usual screen
    // ratios, and the odd cases.
    const QSize box = twipsRect(2880, 360, 6975, 7080).size();
    QTest::addColumn<QSize>("box");
    QTest::newRow("1x screen") << box;
    QTest::newRow("1.5x screen") << box * 1.5;
    QTest::newRow("2x screen") << box * 2;
    QTest::newRow("one pixel wider than 1x") << box + QSize(1, 0);
    QTest::newRow("tiny box") << QSize(20, 20);
    QTest::newRow("larger than any picture") << QSize(20000, 20000);
    QTest::newRow("empty box") << QSize(0, 0);
}

// The picture is decoded at the smallest of its whole, half, quarter and
// eighth sizes that still covers the box, so that it is never stretched up
// on any screen and never decoded larger than it need be.
void TestForm1::pictureForBox()
{
    QFETCH(QSize, box);
    const QString path = QStringLiteral(":/eikones/arxikh.jpg");
    // Reads the size without decoding the picture, as the measure for all the sizes below.
    const QSize full = QImageReader(path).size();
    QVERIFY(full.isValid());
    const QImage picture = eikonaGiaKouti(path, box);
    QVERIFY(!picture.isNull());

    // A side counts as covered at the box's length or the picture's full length, whichever is
    // smaller. Otherwise the 20000 by 20000 box could never be covered, not even by the whole
    // picture.
    const auto covers = [&](const QSize& s) {
        return s.width() >= qMin(box.width(), full.width()) && s.height() >= qMin(box.height(), full.height());
    };
    QVERIFY2(covers(picture.size()), "the picture would be stretched up");
    // The size at 1/shrink, rounded up: a side of 1001 at an eighth gives (1001 + 7) / 8 = 126,
    // where plain division would give 125.
    const auto part = [&](int shrink) {
        return QSize((full.width() + shrink - 1) / shrink, (full.height() + shrink - 1) / shrink);
    };
    // Stays 0 when the decoded size fits none of the four steps, and the check after the loop then
    // fails.
    int shrink = 0;
    for (int s : {1, 2, 4, 8}) {
        if (picture.size() == part(s))
            shrink = s;
    }
    QVERIFY2(shrink, "not a whole, half, quarter or eighth");
    // Three cases: an empty box takes the whole picture; at 1, 2 or 4 the next smaller step must
    // be too small for the box; at 8 there is no smaller step, so nothing more is checked.
    if (box.isEmpty()) // no box known yet: the whole picture
        QCOMPARE(shrink, 1);
    else if (shrink < 8)
        QVERIFY2(!covers(part(2 * shrink)), "half of it would still cover the box");
}

// Some rows fail by type and others by place. An overlay on "/" is refused although ext4 on "/" is
// offered, and ext4 under /run is refused although exfat under /run/media is offered.
void TestForm1::volumeFilter_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("offered");
    QTest::newRow("system disk") << QByteArray("ext4") << QStringLiteral("/") << true;
    QTest::newRow("home") << QByteArray("btrfs") << QStringLiteral("/home") << true;
    QTest::newRow("stick") << QByteArray("vfat") << QStringLiteral("/media/δάσκαλος/STICK") << true;
    QTest::newRow("stick under /run/media") << QByteArray("exfat") << QStringLiteral("/run/media/u/STICK") << true;
    QTest::newRow("proc") << QByteArray("proc") << QStringLiteral("/proc") << false;
    QTest::newRow("sysfs") << QByteArray("sysfs") << QStringLiteral("/sys") << false;
    QTest::newRow("cgroup") << QByteArray("cgroup2") << QStringLiteral("/sys/fs/cgroup") << false;
    QTest::newRow("tmpfs /run") << QByteArray("tmpfs") << QStringLiteral("/run") << false;
    QTest::newRow("tmpfs /dev/shm") << QByteArray("tmpfs") << QStringLiteral("/dev/shm") << false;
    QTest::newRow("sandbox tmpfs") << QByteArray("tmpfs") << QStringLiteral("/mnt/sandbox/env") << false;
    QTest::newRow("container layer") << QByteArray("overlay") << QStringLiteral("/") << false;
    QTest::newRow("snap") << QByteArray("squashfs") << QStringLiteral("/snap/core/1") << false;
    QTest::newRow("ext4 under /run") << QByteArray("ext4") << QStringLiteral("/run/user/1000/doc") << false;
}

void TestForm1::volumeFilter()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, root);
    QFETCH(bool, offered);
    QCOMPARE(tomosGiaMauhmata(type, root), offered);
}

// The drives differ from machine to machine, so only what must hold everywhere is checked: the
// drive of A_ is listed once and is current, and no system mount is offered.
void TestForm1::driveList()
{
    Form1& w = anoijeEpilogh();
    auto* drives = control<QComboBox>(w, "Drive1");
    const QString own = tomos(A_);
    QStringList roots;
    for (int i = 0; i < drives->count(); ++i)
        roots << drives->itemData(i).toString();
    QVERIFY2(roots.contains(own), qPrintable(roots.join(QLatin1Char(' '))));
    QCOMPARE(roots.count(own), 1);
    QCOMPARE(drives->currentData().toString(), own);
    for (const QString& root : roots)
        QVERIFY2(!root.startsWith(QStringLiteral("/proc")) && !root.startsWith(QStringLiteral("/sys")), qPrintable(root));
#ifdef Q_OS_WIN
    // Drive letters, with the volume's label when it has one.
    static const QRegularExpression letter(QStringLiteral("^[A-Z]:( \\[.+\\])?$"));
    for (int i = 0; i < drives->count(); ++i)
        QVERIFY2(letter.match(drives->itemText(i)).hasMatch(), qPrintable(drives->itemText(i)));
#endif

    // Another drive, then back: the tree goes to it and comes back to the
    // folder that was open on the first.
    if (drives->count() < 2)
        QSKIP("only one drive on this machine");
    // Any entry other than the current one will do: the first, or the second if the first is
    // current.
    const int other = drives->currentIndex() == 0 ? 1 : 0;
    const int own_index = drives->currentIndex();
    // Changing the index from code stands for a choice in the list. Tree and file list must both
    // move to the other drive's root.
    drives->setCurrentIndex(other);
    QCOMPARE(w.dir1Path(), drives->itemData(other).toString());
    QCOMPARE(w.file1Path(), w.dir1Path());
    drives->setCurrentIndex(own_index);
    QCOMPARE(w.dir1Path(), A_);
    // The three classes of A_; its kanones.txt is not listed.
    QCOMPARE(arxeia(w).size(), 3);
}

void TestForm1::failedLoad()
{
    Form1& w = anoijeEpilogh();
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Α.txt")));
    // The file vanishes after it was chosen, so the path is still stored when "OK" tries to load
    // it.
    QVERIFY(QFile::remove(QDir(A_).filePath(QStringLiteral("Τάξη Α.txt"))));
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    // The limit question was asked, then one message reported the failure. No drill window may
    // remain, and the chooser must still be there for another choice.
    QCOMPARE(s_->erwthseis.size(), 1);
    QCOMPARE(s_->mhnymata.size(), 1);
    QVERIFY(parathyraAskhshs().isEmpty());
    QVERIFY(!w.askhsh());
    QVERIFY(chooserVisible(w));
    // The list and the selection are as they were.
    QCOMPARE(control<QListWidget>(w, "File1")->currentItem()->text(), QStringLiteral("Τάξη Α.txt"));
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Α.txt")));
}

void TestForm1::cancelAtThePrompt()
{
    // Άκυρο at the limit-word prompt: back to the chooser, the class selected.
    Form1& w = anoijeEpilogh();
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Α.txt")));
    s_->orio = std::nullopt;
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    QCOMPARE(s_->erwthseis.size(), 1);
    QVERIFY(s_->mhnymata.isEmpty());
    QVERIFY(parathyraAskhshs().isEmpty());
    QVERIFY(chooserVisible(w));
    QCOMPARE(control<QListWidget>(w, "File1")->currentItem()->text(), QStringLiteral("Τάξη Α.txt"));
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Α.txt")));

    // "OK" again, and Enter at the prompt: the whole class.
    s_->orio = QString();
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    QCOMPARE(s_->erwthseis.size(), 2);
    QVERIFY(w.askhsh());
    QVERIFY(!w.isVisible());
    QCOMPARE(keimeno(w.askhsh(), "lblMetrhths"), QStringLiteral("30"));
}

// The two rows leave the drill window at different moments: with one wrong answer counted, or with
// a question still open.
void TestForm1::wholeRoad_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::newRow("home after an answer") << false;
    QTest::newRow("home while a question waits") << true;
}

// Follows one pupil through two drill windows: choose, answer, go home, start the same class
// again, answer, end. Later steps rely on the state left by earlier ones, so their order cannot be
// changed.
void TestForm1::wholeRoad()
{
    QFETCH(bool, waiting);
    Form1& w = anoijeEpilogh();
    // The start window has the keyboard from the start.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Β.txt")));
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);

    QCOMPARE(s_->erwthseis.size(), 1);
    // A QPointer turns null when its window is destroyed, which is how the test later sees that
    // going home really deleted it.
    QPointer<Form2> prwth = w.askhsh();
    QVERIFY(prwth);
    QVERIFY(!w.isVisible());
    QVERIFY(prwth->isVisible());
    QVERIFY(prwth->windowState() & Qt::WindowMaximized);
    QCOMPARE(keimeno(prwth, "lblTitlos"), QStringLiteral("Α: Τάξη Β.txt"));
    // The drill window has the keyboard: Enter deals the first question.
    QVERIFY(QTest::qWaitForWindowActive(prwth));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(*prwth, "cmdLista"));

    // Queued before the deal: rows 1 to 9 in order, with the misspelled word at position 4. The
    // labels count from 0, so position 4 is Lejh_3 and shows "λάθος4", while Lejh_0 shows
    // "σωστή1".
    senario(s_->tyxaia, 30, 4);
    pata(prwth, "cmdLista");
    QCOMPARE(s_->k.AnamonhApanthshs, 1);
    QCOMPARE(keimeno(prwth, "Lejh_0"), QStringLiteral("σωστή1"));
    QCOMPARE(keimeno(prwth, "Lejh_3"), QStringLiteral("λάθος4"));
    if (!waiting) {
        // Command2 is a wrong answer because the misspelled word is at position 4, so the error
        // count becomes 1.
        pata(prwth, "Command2");
        QCOMPARE(s_->k.Lauh, 1);
        QCOMPARE(keimeno(prwth, "lblMetrhthsLauos"), QStringLiteral("1"));
    }

    // Meanwhile the class file changes; the next drill window must read it again.
    grapse(QDir(A_).filePath(QStringLiteral("Τάξη Β.txt")), tajh(QStringLiteral("νέος τίτλος")));

    // Going home must clear the counts and the waiting flag in both rows, also when the question
    // was never answered.
    pata(prwth, "cmdArxikh");
    QCOMPARE(s_->k.Sostes, 0);
    QCOMPARE(s_->k.Lauh, 0);
    QCOMPARE(s_->k.AnamonhApanthshs, 0);
    QVERIFY(chooserVisible(w));
    // This call also carries out pending deletions, so it has to stand before the check that the
    // QPointer is null.
    QVERIFY(parathyraAskhshs().isEmpty());
    QVERIFY(!prwth);
    QCOMPARE(w.dir1Path(), A_);
    auto* list = control<QListWidget>(w, "File1");
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("Τάξη Β.txt"));
    QCOMPARE(s_->k.ArxeioTajhs, QDir::toNativeSeparators(A_ + QStringLiteral("/Τάξη Β.txt")));

    // "OK" has the focus: Enter starts the same class again.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "cmdOk"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A second limit question shows that the class was loaded anew, and the new title further down
    // shows that the changed file was read.
    QCOMPARE(s_->erwthseis.size(), 2);
    Form2* deyterh = w.askhsh();
    QVERIFY(deyterh);
    QVERIFY(!w.isVisible());
    QCOMPARE(keimeno(deyterh, "lblTitlos"), QStringLiteral("νέος τίτλος"));
    QCOMPARE(keimeno(deyterh, "lblMetrhthsSostes"), QStringLiteral("0"));
    QCOMPARE(keimeno(deyterh, "lblMetrhthsLauos"), QStringLiteral("0"));
    QCOMPARE(keimeno(deyterh, "Lejh_0"), QString());

    // Until the first deal the answer buttons do nothing.
    for (int n = 1; n <= 9; ++n) {
        // Builds the names Command1 to Command9. pata() also checks that each button is enabled,
        // so these are real clicks that must have no effect.
        const QByteArray name = "Command" + QByteArray::number(n);
        pata(deyterh, name.constData());
    }
    QCOMPARE(s_->k.Sostes, 0);
    QCOMPARE(s_->k.Lauh, 0);
    QCOMPARE(keimeno(deyterh, "lblMetrhthsSostes"), QStringLiteral("0"));
    QCOMPARE(keimeno(deyterh, "lblMetrhthsLauos"), QStringLiteral("0"));
    QCOMPARE(keimeno(deyterh, "lblBaumos"), QString());

    // Now the misspelled word is at position 7, so Command7 is right: one correct answer and no
    // error, for which lblBaumos shows "10".
    senario(s_->tyxaia, 30, 7);
    pata(deyterh, "cmdLista");
    pata(deyterh, "Command7");
    QCOMPARE(s_->k.Sostes, 1);
    QCOMPARE(keimeno(deyterh, "lblMetrhthsSostes"), QStringLiteral("1"));
    QCOMPARE(keimeno(deyterh, "lblBaumos"), QStringLiteral("10"));

    // The seams given to the start window reach every drill window.
    pata(deyterh, "cmdEnd");
    QCOMPARE(s_->teloi, 1);
    // The start-up reset ran once in the whole run.
    QCOMPARE(s_->tyxaia.sporeis, 1);
}

void TestForm1::shippedLessons_data()
{
    QTest::addColumn<QString>("name");
    const QDir lessons(qEnvironmentVariable("VRES_SOURCE_DIR") + QStringLiteral("/lessons"));
    // The rows come from the folder's content, with the same name pattern the chooser uses. A
    // class added to lessons/ is tested without a change here.
    const QStringList names = lessons.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files, QDir::Name);
    // An empty name makes one row that fails with a clear message, so a missing folder or a wrong
    // VRES_SOURCE_DIR cannot go unnoticed.
    if (names.isEmpty())
        QTest::newRow("no lessons") << QString();
    for (const QString& name : names)
        QTest::newRow(name.toUtf8().constData()) << name;
}

// Every shipped class opens from the chooser when the program starts in
// the lessons folder, as run.sh starts it.
void TestForm1::shippedLessons()
{
    QFETCH(QString, name);
    QVERIFY2(!name.isEmpty(), "no class files in lessons/");
    // Cleaned so that it can equal the path the window reports, even if the variable ends in a
    // slash.
    const QString lessons = QDir::cleanPath(qEnvironmentVariable("VRES_SOURCE_DIR") + QStringLiteral("/lessons"));
    // Must come before the window is built, which takes its first folder from here; cleanup()
    // changes it back.
    QVERIFY(QDir::setCurrent(lessons));
    Form1& w = anoijeEpilogh();
    QCOMPARE(w.file1Path(), lessons);
    QVERIFY(pataArxeio(w, name));
    QTest::mouseClick(control<QPushButton>(w, "cmdOk"), Qt::LeftButton);
    // A class that fails to load leaves a message, and the joined messages then become the text of
    // the failure.
    QVERIFY2(s_->mhnymata.isEmpty(), qPrintable(s_->mhnymata.join(QLatin1Char('\n'))));
    QVERIFY(w.askhsh());
    QVERIFY(!keimeno(w.askhsh(), "lblTitlos").isEmpty());
    QVERIFY(s_->k.AriumosKanonvn > 0);
    pata(w.askhsh(), "cmdArxikh");
    QVERIFY(chooserVisible(w));
}

QTEST_MAIN(TestForm1)
void TestForm1::accessibleNames()
{
    // Every control a pupil can see, in both views, has a Greek name a
    // screen reader reads out.
    const char* const controls[] = {"imgarxikh", "cmdBegin", "lblEpiloghTajhs", "Drive1", "Dir1", "File1", "cmdOk"};
    auto check = [&](Form1& w, int expectedVisible) {
        QStringList names;
        for (const char* name : controls) {
            auto* widget = w.findChild<QWidget*>(QString::fromLatin1(name));
            if (!widget || !widget->isVisible())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(iface, name);
            const QString spoken = iface->text(QAccessible::Name);
            QVERIFY2(spoken.contains(QRegularExpression(QStringLiteral("[\\x{0370}-\\x{03FF}]"))), name);
            QVERIFY2(!names.contains(spoken), name);
            names << spoken;
        }
        QCOMPARE(names.size(), expectedVisible);
    };
    Form1 w(s_->k, s_->seams());
    w.show();
    check(w, 2);
    QTest::mouseClick(control<QPushButton>(w, "cmdBegin"), Qt::LeftButton);
    check(w, 6);
}

// What is on screen but said nowhere else: what the class list holds, which
// folder is open, why OK did nothing.
void TestForm1::whatTheEarHears()
{
    const QDir root(riza_->path());
    QVERIFY(root.mkdir(QStringLiteral("Άδειος")));
    Form1& w = anoijeEpilogh();
    auto* list = control<QListWidget>(w, "File1");
    auto* tree = control<QTreeWidget>(w, "Dir1");
    auto* ok = control<QPushButton>(w, "cmdOk");
    const auto open = [&] { return kombos(tree->topLevelItem(0), QDir::cleanPath(w.dir1Path())); };
    const auto said = [](QTreeWidgetItem* item) { return item->data(0, Qt::AccessibleDescriptionRole).toString(); };

    QCOMPARE(list->accessibleDescription(), QStringLiteral("3 αρχεία τάξεων"));
    QCOMPARE(said(open()), QStringLiteral("ανοιχτός φάκελος, 3 αρχεία τάξεων"));
    QCOMPARE(tree->accessibleDescription(), QStringLiteral("Ανοιχτός φάκελος: ") + QDir::toNativeSeparators(A_));

    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(ok->accessibleDescription(), QStringLiteral("Διάλεξε πρώτα μια τάξη"));
    QVERIFY(pataArxeio(w, QStringLiteral("Τάξη Β.txt")));
    QCOMPARE(ok->accessibleDescription(), QStringLiteral("Ξεκινά την άσκηση με την τάξη που διάλεξες"));

    // Another folder: only its row says it is open.
    QTreeWidgetItem* previous = open();
    w.setDir1Path(B_);
    QCOMPARE(list->accessibleDescription(), QStringLiteral("1 αρχείο τάξης"));
    QCOMPARE(said(open()), QStringLiteral("ανοιχτός φάκελος, 1 αρχείο τάξης"));
    QCOMPARE(said(previous), QString());
    w.setDir1Path(root.filePath(QStringLiteral("Άδειος")));
    QCOMPARE(list->accessibleDescription(), QStringLiteral("Κανένα αρχείο τάξης"));

    // A drive chosen with the keys in the drive list is said there: the
    // drive, the folder opened and what its list holds.
    auto* drive = control<QComboBox>(w, "Drive1");
    drive->addItem(QStringLiteral("Β"), QDir::cleanPath(B_));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    drive->setFocus();
    QVERIFY(drive->hasFocus());
    drive->setCurrentIndex(drive->count() - 1);
    QCOMPARE(QDir::cleanPath(w.dir1Path()), QDir::cleanPath(B_));
    const auto* notice = w.findChild<QLabel*>(QStringLiteral("vres_announcement"));
    QVERIFY(notice);
    QCOMPARE(notice->accessibleName(), QStringLiteral("Δίσκος Β, φάκελος %1: 1 αρχείο τάξης").arg(QDir::toNativeSeparators(QDir::cleanPath(B_))));
    QVERIFY(notice->isHidden());
}

#include "test_form1.moc"

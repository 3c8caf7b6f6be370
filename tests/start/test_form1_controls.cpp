// The start window's controls as the window's table gives them.
#include "Form1.h"
#include "controls.h"
#include "katastash.h"
#include "skripto.h"
#include "twips.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// Drives the start window through its widgets and checks them by object name, once per data row.
// Before the first row runs, an environment variable is set so that the windows keep the design's
// sizes. Each test points the process's current directory at a temporary folder, builds the form
// on a scripted random source, clicks cmdBegin to reveal the chooser and then restores the
// directory. One test compares class, geometry, font and text with a table; the other two grab
// rendered pixels and look for frame lines at the edges of the lists and of the focused item.
class TestForm1Controls : public QObject {
    Q_OBJECT

private slots:
    // These check the design's own boxes and sizes: the windows keep them.
    void initTestCase() { qputenv("VRES_DESIGN_SIZE", "1"); }
    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
    void listFramesWhole_data();
    void listFramesWhole();
    void focusedItemFramed_data();
    void focusedItemFramed();
};

// Name, kind, text, font (0 points: the toolkit's default), twips, shown
// at start, shown once "ΕΝΑΡΞΗ" has revealed the chooser.
void TestForm1Controls::controlsAsLaidOut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QRect>("twipsBox");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("inChooser");

    // The row's tag is also the object name that the test looks up, so it must match the widget's
    // name exactly. Text is compared for buttons and labels only; the other kinds leave it empty.
    QTest::newRow("imgarxikh") << "picture" << QString() << 0.0 << false << QRect(2880, 360, 6975, 7080) << true << true;
    QTest::newRow("cmdBegin") << "button" << "ΕΝΑΡΞΗ" << 13.5 << true << QRect(5280, 7680, 1815, 855) << true << false;
    QTest::newRow("lblEpiloghTajhs") << "label" << "Επιλογή Τάξης" << 12.0 << true << QRect(240, 360, 2055, 375)
                                     << false << true;
    QTest::newRow("Drive1") << "drives" << QString() << 0.0 << false << QRect(240, 960, 1815, 315) << false << true;
    QTest::newRow("Dir1") << "folders" << QString() << 0.0 << false << QRect(240, 1800, 1935, 1440) << false << true;
    QTest::newRow("File1") << "files" << QString() << 12.0 << false << QRect(120, 3360, 2055, 2490) << false << true;
    QTest::newRow("cmdOk") << "button" << "OK" << 18.0 << false << QRect(1320, 6120, 855, 615) << false << true;
}

void TestForm1Controls::controlsAsLaidOut()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QRect, twipsBox);
    QFETCH(bool, atStart);
    QFETCH(bool, inChooser);

    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // Locals are destroyed in reverse order, so the form goes before the state it was given, and
    // that state before its random source. Keep the three declarations in this order.
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    Form1 form(k);
    form.show();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The chooser may be built only when it is first shown.
    if (QWidget* early = form.findChild<QWidget*>(name))
        QCOMPARE(early->isVisible(), atStart);
    else
        QVERIFY(!atStart);

    // The click happens on every row, cmdBegin's own included: that button has to be visible
    // before it and hidden after it.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    QDir::setCurrent(before);
    const QList<QWidget*> found = form.findChildren<QWidget*>(name);
    // Exactly one match is required, so a chooser built twice fails here even if the copies lie on
    // top of each other.
    QCOMPARE(found.size(), 1);
    QWidget* w = found.first();
    QCOMPARE(w->isVisible(), inChooser);
    // A direct child has its geometry in the form's coordinates, which the comparison with the
    // table's box depends on.
    QCOMPARE(w->parentWidget(), &form);
    QCOMPARE(w->geometry(), twipsRect(twipsBox.x(), twipsBox.y(), twipsBox.width(), twipsBox.height()));
    // Rows with 0 points skip the font checks. For the rest, the families come from designFont,
    // while size and weight are compared with the row itself.
    if (points > 0) {
        QCOMPARE(w->font().families(), designFont({Gramatoseira::SansSerif, points, bold}).families());
        QCOMPARE(w->font().pointSizeF(), points);
        QCOMPARE(w->font().bold(), bold);
        QVERIFY(!w->font().italic());
    }

    if (kind == u"picture") {
        auto* picture = qobject_cast<QLabel*>(w);
        QVERIFY(picture && !picture->pixmap().isNull() && picture->hasScaledContents());
    } else if (kind == u"button") {
        QVERIFY(qobject_cast<QPushButton*>(w));
        QCOMPARE(qobject_cast<QPushButton*>(w)->text(), text);
    } else if (kind == u"label") {
        auto* label = qobject_cast<QLabel*>(w);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // The mask drops the vertical flags, so only the horizontal centring is pinned down.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        QVERIFY(!label->autoFillBackground());
    } else if (kind == u"drives") {
        QVERIFY(qobject_cast<QComboBox*>(w));
    } else if (kind == u"folders") {
        QVERIFY(qobject_cast<QTreeWidget*>(w));
    } else {
        QVERIFY(qobject_cast<QListWidget*>(w));
    }
}

void TestForm1Controls::listFramesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Dir1") << "Dir1";
    QTest::newRow("File1") << "File1";
}

// The frame of each list closes at the bottom and at the right as it does at
// the top and at the left, also with its scroll bars shown, at every scale.
void TestForm1Controls::listFramesWhole()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    // Names long enough for both lists to scroll sideways.
    const QString deep = folder.path() + QStringLiteral("/Εκπαιδευτικό υλικό/Ορθογραφία/Δημοτικό 2025-26/Β΄ τάξη");
    // mkpath creates the whole chain of parents, giving the folder list a deep path and the file
    // list one long name.
    QVERIFY(QDir().mkpath(deep));
    QFile file(deep + QStringLiteral("/Τάξη Γ - επανάληψη του πρώτου τριμήνου.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(deep));
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    Form1 form(k);
    form.resize(800, 600);
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    QDir::setCurrent(before);
    // The tree and the list share this base class, so one test body serves both rows.
    auto* list = form.findChild<QAbstractScrollArea*>(name);
    QVERIFY(list);
    // Scroll bars may appear only after further events are handled, so this keeps the event loop
    // running until the bar shows or the wait times out.
    QTRY_VERIFY(list->horizontalScrollBar()->isVisible());

    const QImage shot = form.grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    const QRect g = list->geometry();
    const int left = qRound(g.left() * dpr), top = qRound(g.top() * dpr);
    // QRect::right() is the last pixel inside, hence the + 1 before scaling and the - 1 after it.
    // With left 10, width 100 and a ratio of 1.5, the edges are 15 and qRound(110 * 1.5) - 1 =
    // 164.
    const int right = qRound((g.right() + 1) * dpr) - 1, bottom = qRound((g.bottom() + 1) * dpr) - 1;
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    // The middle of the top edge supplies the reference colour, so no particular colour is
    // assumed. Sampling at midpoints keeps clear of the corners.
    const QRgb frame = shot.pixel(midX, top);
    QCOMPARE(shot.pixel(left, midY), frame);
    // A line one pixel wide may fall on either of the last two device pixels.
    const auto near = [&](int x, int y, int dx, int dy) {
        return shot.pixel(x, y) == frame || shot.pixel(x - dx, y - dy) == frame;
    };
    QVERIFY2(near(midX, bottom, 0, 1), qPrintable(QStringLiteral("bottom at %1").arg(dpr)));
    QVERIFY2(near(right, midY, 1, 0), qPrintable(QStringLiteral("right at %1").arg(dpr)));
}

void TestForm1Controls::focusedItemFramed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Dir1") << "Dir1";
    QTest::newRow("File1") << "File1";
}

// The item with the keyboard focus has a dark frame all round it, on the
// highlight of the selection, at every scale; without the focus it has none.
void TestForm1Controls::focusedItemFramed()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    for (const char* sub : {"/α", "/β", "/γ"})
        QVERIFY(QDir().mkpath(folder.path() + QString::fromUtf8(sub)));
    for (const char* tajh : {"/Τάξη Α.txt", "/Τάξη Β.txt"}) {
        // The file is closed by its destructor at the end of each pass, leaving an empty file on
        // disk.
        QFile file(folder.path() + QString::fromUtf8(tajh));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    Form1 form(k);
    form.resize(800, 600);
    form.show();
    form.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the wait must come before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    QDir::setCurrent(before);
    auto* view = form.findChild<QAbstractItemView*>(name);
    QVERIFY(view);
    view->setFocus(Qt::TabFocusReason);
    // The key press moves the view to an item that is both current and selected; the two checks
    // below confirm it before any pixels are read.
    QTest::keyClick(view, Qt::Key_Down);
    QVERIFY(view->currentIndex().isValid());
    QVERIFY(view->selectionModel()->isSelected(view->currentIndex()));

    // Each call grabs the viewport afresh, so the same lambda serves before and after the focus
    // moves.
    const auto frameSeen = [&] {
        const QImage shot = view->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        // The tree's column may run on past the right edge, out of sight.
        const QRect item = view->visualRect(view->currentIndex());
        // right() is inclusive: in a viewport 120 pixels wide, an item ending at 119 is in sight
        // and one ending at 300 is not, and then its right side is not tested.
        const bool rightInSight = item.right() < view->viewport()->width();
        // Clipping to the viewport keeps the sample points inside the grabbed image.
        const QRect r = item.intersected(view->viewport()->rect());
        const int left = qRound(r.left() * dpr), right = qRound((r.right() + 1) * dpr) - 1;
        const int top = qRound(r.top() * dpr), bottom = qRound((r.bottom() + 1) * dpr) - 1;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        // Dark within the two device pixels next to each side.
        const auto dark = [&](int x, int y, int dx, int dy) {
            // The signs of dx and dy walk inwards from the edge. The bound is inclusive: a ratio
            // of 1 reads offsets 0 to 2, a ratio of 1.5 reads 0 to 3.
            for (int i = 0; i <= qCeil(2 * dpr); ++i)
                if (qGray(shot.pixel(x + i * dx, y + i * dy)) < 80)
                    return true;
            return false;
        };
        return dark(left, midY, 1, 0) && (!rightInSight || dark(right, midY, -1, 0)) && dark(midX, top, 0, 1)
               && dark(midX, bottom, 0, -1);
    };
    QVERIFY2(frameSeen(), qPrintable(QStringLiteral("at scale %1").arg(view->devicePixelRatioF())));
    // Moving the focus to another widget leaves the view's current index in place, so the second
    // grab examines the same item.
    form.findChild<QPushButton*>(QStringLiteral("cmdOk"))->setFocus();
    QVERIFY(!frameSeen());
}

// Widgets need a full application object, which this macro creates. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm1Controls)
#include "test_form1_controls.moc"

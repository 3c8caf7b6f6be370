// The start window's controls as the window's table gives them.
#include "Form1.h"
#include "controls.h"
#include "katastash.h"
#include "skripto.h"
#include "twips.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class TestForm1Controls : public QObject {
    Q_OBJECT

private slots:
    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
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

    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    QDir::setCurrent(before);
    const QList<QWidget*> found = form.findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* w = found.first();
    QCOMPARE(w->isVisible(), inChooser);
    QCOMPARE(w->parentWidget(), &form);
    QCOMPARE(w->geometry(), twipsRect(twipsBox.x(), twipsBox.y(), twipsBox.width(), twipsBox.height()));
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

QTEST_MAIN(TestForm1Controls)
#include "test_form1_controls.moc"

// Both windows laid out at one factor of their design on screens from a
// small laptop's to a classroom board's, at the screen scale the run has.
#include "DesignScale.h"
#include "EmphasisLabel.h"
#include "Form1.h"
#include "StartPicture.h"
#include "drill_fixture.h"
#include "ink.h"
#include "twips.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// What a desktop takes of a screen's height: a panel and the title bar.
constexpr int kDesktop = 64;

// Every control the window's layout places, with its box in the window.
QList<QWidget*> designControls(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->property("designTwips").isValid())
            found << w;
    }
    return found;
}

QRect inWindow(QWidget* control, QWidget* window)
{
    return QRect(control->mapTo(window, QPoint()), control->size());
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a text's ink lies in a label.
QRectF inkOf(QLabel* label, const QString& text)
{
    const QString before = label->text();
    label->setText(QString());
    const QImage empty = label->grab().toImage();
    label->setText(text);
    const QImage shown = label->grab().toImage();
    label->setText(before);
    return inkRect(empty, shown);
}

} // namespace

class TestDesignScale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsFillTheScreen_data();
    void windowsFillTheScreen();
    void designSizeKept();

private:
    std::unique_ptr<QWidget> startWindow(QTemporaryDir& folder, Katastash& k);
    std::unique_ptr<DrillFixture> drillWindow();
};

void TestDesignScale::initTestCase()
{
    qunsetenv("VRES_DESIGN_SIZE");
}

void TestDesignScale::windowsFillTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("screen"); // device pixels
    for (const char* window : {"Form1", "Form2"}) {
        for (const QSize screen : {QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)})
            QTest::addRow("%s %dx%d", window, screen.width(), screen.height()) << QString::fromLatin1(window) << screen;
    }
}

std::unique_ptr<QWidget> TestDesignScale::startWindow(QTemporaryDir& folder, Katastash& k)
{
    QFile lesson(folder.filePath(QStringLiteral("Τάξη Α.txt")));
    if (!lesson.open(QIODevice::WriteOnly))
        return {};
    lesson.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto form = std::make_unique<Form1>(k);
    form->show();
    // The chooser as well as the picture.
    form->findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
    QDir::setCurrent(before);
    return form;
}

std::unique_ptr<DrillFixture> TestDesignScale::drillWindow()
{
    auto d = std::make_unique<DrillFixture>();
    // The first word too long for its box at any size: drawn elided.
    QStringList body = rows(12, QStringLiteral("1"));
    body[0] = QStringLiteral("αλληλοσυμπληρούμενοςαλληλοσυμπληρούμενος,αλληλοσυμπληρούμενοςαλληλοσυμπληρούμενως,1,");
    d->writeLesson(body);
    d->writeRules({QStringLiteral("1"), QStringLiteral("Ο κανόνας του τόνου στις λέξεις"),
                   QStringLiteral("ώρα, φωτιά"), QStringLiteral("Ψηφίο")});
    if (!d->load())
        return {};
    // A wrong answer: the words coloured, the correct spelling, the
    // picture and the rule panel over the left column.
    d->deal(1);
    d->answer(2);
    return d;
}

// The window given a screen's available area at the run's scale: the
// layout fills it at the largest factor that fits, centred; every control
// lies inside the window, overlaps only what it overlaps in the design, and
// shows its framed text whole; fonts go with the factor.
void TestDesignScale::windowsFillTheScreen()
{
    QFETCH(QString, window);
    QFETCH(QSize, screen);
    const qreal scale = qApp->devicePixelRatio();
    const QSize available(qRound(screen.width() / scale), qRound(screen.height() / scale) - kDesktop);

    QTemporaryDir folder;
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    std::unique_ptr<QWidget> start;
    std::unique_ptr<DrillFixture> drill;
    QWidget* w = nullptr;
    if (window == u"Form1") {
        start = startWindow(folder, k);
        w = start.get();
    } else {
        drill = drillWindow();
        w = drill ? drill->form.data() : nullptr;
        if (w) {
            w->showNormal();
            // The elided word shown whole while its button has the focus.
            drill->button(QStringLiteral("Command1"))->setFocus();
        }
    }
    QVERIFY(w);
    w->resize(available);
    QTRY_COMPARE(w->size(), available);
    const DesignScale* layout = DesignScale::of(w);
    QVERIFY(layout);

    // The largest factor: the layout takes the whole width or the whole
    // height, centred in the other, and never less than its design size
    // where that fits.
    const double f = layout->factor();
    const QSize extent = layout->extent();
    const QSize taken(twips(extent.width(), f), twips(extent.height(), f));
    QVERIFY2(taken.width() <= available.width() && taken.height() <= available.height(), qPrintable(describe(QRect(layout->origin(), taken))));
    QVERIFY2(taken.width() >= available.width() - 1 || taken.height() >= available.height() - 1,
             qPrintable(describe(QRect(layout->origin(), taken))));
    QVERIFY(qAbs(2 * layout->origin().x() + taken.width() - available.width()) <= 1);
    QVERIFY(qAbs(2 * layout->origin().y() + taken.height() - available.height()) <= 1);
    const QSize normal = layout->normalSize();
    if (normal.width() <= available.width() && normal.height() <= available.height())
        QVERIFY2(f >= 1, qPrintable(QString::number(f)));

    const QList<QWidget*> controls = designControls(w);
    QCOMPARE(controls.size(), window == u"Form1" ? 7 : 52);
    for (QWidget* c : controls) {
        const QString name = c->objectName();
        QVERIFY2(w->rect().contains(inWindow(c, w)), qPrintable(name + u' ' + describe(inWindow(c, w))));
        QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(name));
        // A framed line of text may be a little smaller, where its frame
        // and margin cannot shrink with the box.
        const double points = designPoints(c), shown = c->font().pointSizeF();
        auto* label = qobject_cast<QLabel*>(c);
        if (points > 0 && label && label->frameShape() == QFrame::Box)
            QVERIFY2(shown <= points * f && shown >= 0.5 * points * f, qPrintable(name + u' ' + QString::number(shown)));
        else if (points > 0)
            QVERIFY2(qFuzzyCompare(shown, points * f), qPrintable(name + u' ' + QString::number(shown)));
    }

    // Rows alike show text alike.
    if (window == u"Form2") {
        for (const char* stem : {"Lejh_", "lblLauosLejh_"}) {
            for (int i = 1; i < 9; ++i)
                QCOMPARE(w->findChild<QLabel*>(stem + QString::number(i))->font().pointSizeF(),
                         w->findChild<QLabel*>(stem + QStringLiteral("0"))->font().pointSizeF());
        }
    }

    // Each framed label's frame closes on all four sides: on a screen
    // scaled by a fraction a line of one pixel falls on one of two device
    // rows, and must not be clipped away.
    const QImage shot = w->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    for (QLabel* label : w->findChildren<QLabel*>()) {
        const QRect r = inWindow(label, w);
        // Not those the rule panel or the whole word's box covers.
        const QLabel* whole = w->findChild<QLabel*>(QStringLiteral("OloklhrhLejh"));
        if (label->frameShape() != QFrame::Box || !label->isVisible() || w->childAt(r.center()) != label
            || label == whole || (whole && whole->isVisible() && whole->geometry().intersects(r)))
            continue;
        const int left = int(std::floor(r.left() * dpr)), top = int(std::floor(r.top() * dpr));
        const int right = int(std::ceil((r.right() + 1) * dpr)) - 1, bottom = int(std::ceil((r.bottom() + 1) * dpr)) - 1;
        const QRgb line = label->palette().color(label->foregroundRole()).rgb();
        const auto lineAt = [&](int x0, int y0, int dx, int dy) {
            // Within the line's device pixels: its one pixel and the fraction beside it.
            for (int k = 0; k <= int(std::ceil(dpr)); ++k) {
                const int x = x0 + k * dx, y = y0 + k * dy;
                if (shot.rect().contains(x, y) && (shot.pixel(x, y) | 0xFF000000) == (line | 0xFF000000))
                    return true;
            }
            return false;
        };
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        const QString name = label->objectName();
        QVERIFY2(lineAt(midX, top, 0, 1), qPrintable(name + QStringLiteral(" top")));
        QVERIFY2(lineAt(midX, bottom, 0, -1), qPrintable(name + QStringLiteral(" bottom")));
        QVERIFY2(lineAt(left, midY, 1, 0), qPrintable(name + QStringLiteral(" left")));
        QVERIFY2(lineAt(right, midY, -1, 0), qPrintable(name + QStringLiteral(" right")));
    }

    // A word too long for its box drawn at the design's smallest size at
    // the factor, elided; the others as large as they fit.
    if (window == u"Form2") {
        for (const char* name : {"Lejh_0", "lblLauosLejh_0", "Lejh_1", "lblLauosLejh_1"}) {
            auto* word = w->findChild<EmphasisLabel*>(QString::fromLatin1(name));
            QVERIFY(word);
            const EmphasisLabel::Drawn drawn = word->drawnAs(word->text());
            QCOMPARE(drawn.elided, QByteArray(name).endsWith('0') && !word->text().isEmpty());
            if (drawn.elided)
                QCOMPARE(drawn.font.pointSizeF(), 9 * f);
            else
                QCOMPARE(drawn.font.pointSizeF(), word->font().pointSizeF());
        }
    }

    // The whole word's box follows its word's box when the window is laid
    // out again, inside the window.
    if (window == u"Form2") {
        auto* whole = w->findChild<QLabel*>(QStringLiteral("OloklhrhLejh"));
        QVERIFY(whole && whole->isVisible());
        const QRect word = inWindow(w->findChild<QLabel*>(QStringLiteral("Lejh_0")), w);
        QCOMPARE(whole->geometry().topLeft(), word.topLeft());
        QVERIFY2(w->rect().contains(whole->geometry()), qPrintable(describe(whole->geometry())));
        QVERIFY(whole->height() >= word.height() && whole->font().pointSizeF() >= 9 * f - 0.25);
    }

    // Siblings overlap where the design has them overlap, and only there
    // (an overlap of a pixel or less in the design may round away).
    for (QWidget* a : controls) {
        for (QWidget* b : controls) {
            if (a >= b || a->parentWidget() != b->parentWidget())
                continue;
            const QRect da = a->property("designTwips").toRect(), db = b->property("designTwips").toRect();
            const QRect design = da & db;
            const QString pair = a->objectName() + QStringLiteral(" / ") + b->objectName();
            if (a->geometry().intersects(b->geometry()))
                QVERIFY2(!design.isEmpty(), qPrintable(pair));
            else
                QVERIFY2(design.isEmpty() || twips(design.width(), f) < 2 || twips(design.height(), f) < 2,
                         qPrintable(pair));
        }
    }

    // Framed text whole inside its frame: the same ink as in a box three
    // times as tall, where nothing is cut off below (the text stands at the
    // top of its box).
    for (QLabel* label : w->findChildren<QLabel*>()) {
        if (label->frameShape() != QFrame::Box || !label->property("designTwips").isValid())
            continue;
        QStringList texts{QStringLiteral("Ώρα ψηφίο"), QStringLiteral("Ϊΰ"), QStringLiteral("ρυζόγαλο"),
                          QStringLiteral("10")};
        if (!label->text().isEmpty())
            texts.prepend(label->text());
        const QRect box = label->contentsRect();
        const QSize size = label->size();
        for (const QString& text : texts) {
            // One line: a longer text wraps; only the word boxes fit theirs.
            const int room = box.width() - 2 * (label->indent() + label->margin()) - 2;
            if (QFontMetrics(label->font()).horizontalAdvance(text) > room && !qobject_cast<EmphasisLabel*>(label))
                continue;
            const QRectF ink = inkOf(label, text);
            label->resize(size.width(), 3 * size.height());
            const QRectF whole = inkOf(label, text);
            label->resize(size);
            const QString where = label->objectName() + u' ' + text
                                  + QStringLiteral(": ink %1..%2, uncut %3..%4, box %5")
                                        .arg(ink.top()).arg(ink.bottom()).arg(whole.top()).arg(whole.bottom())
                                        .arg(describe(box));
            QVERIFY2(QRectF(box).contains(ink), qPrintable(where));
            QVERIFY2(ink == whole, qPrintable(where));
        }
    }

    // The folders as large as their text: their icon's size at the factor,
    // the folder filling it.
    if (auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("Dir1"))) {
        const QSize icon = tree->iconSize();
        QVERIFY2(qAbs(icon.width() - 16 * f) <= 1, qPrintable(QString::number(icon.width())));
        const qreal ratio = tree->devicePixelRatioF();
        const QImage drawn = tree->topLevelItem(0)->icon(0).pixmap(icon, ratio).toImage();
        int left = drawn.width(), right = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY2(right - left + 1 >= 0.75 * icon.width() * ratio,
                 qPrintable(QStringLiteral("%1 of %2").arg(right - left + 1).arg(icon.width() * ratio)));
    }

    // The start picture decoded for its box in device pixels once drawn:
    // at the size that covers it, or whole where nothing smaller does.
    if (auto* picture = w->findChild<QLabel*>(QStringLiteral("imgarxikh"))) {
        w->grab();
        const QSize box = picture->contentsRect().size() * picture->devicePixelRatioF();
        QCOMPARE(picture->pixmap().size(), eikonaGiaKouti(QStringLiteral(":/eikones/arxikh.jpg"), box).size());
    }
}

// With VRES_DESIGN_SIZE=1 the design's own size and place, whatever the
// window's size.
void TestDesignScale::designSizeKept()
{
    qputenv("VRES_DESIGN_SIZE", "1");
    const auto d = drillWindow();
    QVERIFY(d);
    for (const QSize size : {QSize(1900, 1000), QSize(400, 300)}) {
        d->form->showNormal();
        d->form->resize(size);
        QTRY_COMPARE(d->form->size(), size);
        QCOMPARE(DesignScale::of(d->form)->factor(), 1.0);
        QCOMPARE(d->form->findChild<QFrame*>("Frame2")->geometry(), twipsRect(4320, 600, 3015, 6735));
        QCOMPARE(d->label("lblTitlos")->geometry(), twipsRect(3480, 0, 7935, 495));
        QCOMPARE(d->points("lblLauosLejh_0"), 18.0);
    }
    qunsetenv("VRES_DESIGN_SIZE");
}

QTEST_MAIN(TestDesignScale)
#include "test_design_scale.moc"

// The drill window's controls as the window's tables give them, and how
// their texts are drawn in their boxes.
#include "EmphasisLabel.h"
#include "controls.h"
#include "drill_fixture.h"
#include "ink.h"
#include "twips.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

namespace {

// Checks a newly built Form2 against a written-out table of its controls, and then checks by
// pixels that texts stay whole inside their boxes. Kind and Face carry the control type and font
// from the table to the layout test, which looks each control up by the row's tag. The box tests
// grab a label with and without its text and take the difference as the ink. The layout and
// caption tests build a bare form on its own state, while the long word test plays a question
// through DrillFixture so that both word labels are filled.
enum class Kind { Label, Button, Frame, Picture };

// The font as the table states it. A size of 0 means that the row makes no claim about the font.
struct Face {
    Gramatoseira face;
    double points;
    bool bold;
    bool italic;
};

// For frames and pictures: with zero points the layout test skips its font checks.
const Face kNone{Gramatoseira::SansSerif, 0, false, false};

// Shorthand for the face that nearly all rows use; the word labels are in Arial and spell their
// Face out.
Face sans(double points, bool bold = false, bool italic = false)
{
    return {Gramatoseira::SansSerif, points, bold, italic};
}

} // namespace

// Columns of test data need types known to Qt's meta system. The macro specialises a Qt template,
// so it must stand outside the unnamed namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Face)

class TestForm2Controls : public QObject {
    Q_OBJECT

private slots:
    // These check the design's own boxes and sizes: the windows keep them.
    void initTestCase() { qputenv("VRES_DESIGN_SIZE", "1"); }
    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
    void boxedLabelsShowTheirWholeText_data();
    void boxedLabelsShowTheirWholeText();
    void longWordsFitTheirBox_data();
    void longWordsFitTheirBox();
};

// One row per control: name, kind, the frame it lies in, text at open, text
// and back colour ("" the system's default, "highlight" the selection
// colour), font, alignment, border, twips, shown at open.
void TestForm2Controls::controlsAsLaidOut_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("textColour");
    QTest::addColumn<QString>("backColour");
    QTest::addColumn<Face>("font");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("border");
    // Left, top, width and height relative to the control's own parent, not to the window.
    QTest::addColumn<QRect>("twipsBox");
    QTest::addColumn<bool>("shown");

    const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
    // The name becomes the row's tag, and the test uses that tag as the object name to search for.
    // A mistyped name therefore fails as a control not found.
    const auto row = [](const char* name, Kind kind, const char* parent, const QString& text, const char* fg,
                        const char* bg, Face font, int align, bool border, QRect box, bool shown) {
        QTest::newRow(name) << kind << QString::fromLatin1(parent) << text << QString::fromLatin1(fg)
                            << QString::fromLatin1(bg) << font << align << border << box << shown;
    };
    const Kind L = Kind::Label, B = Kind::Button, F = Kind::Frame, P = Kind::Picture;

    // On the window.
    row("fraKanonas", F, "", {}, "", "", kNone, 0, false, {0, 0, 3375, 8535}, false);
    row("cmdArxikh", B, "", "Αρχική Σελίδα", "", "", sans(13.5), 0, false, {1800, 7560, 2055, 615}, true);
    row("cmdLista", B, "", "ΕΠΟΜΕΝΟ", "", "", sans(13.5, true), 0, false, {5160, 7560, 1815, 615}, true);
    row("fraBaumologia", F, "", {}, "", "", kNone, 0, false, {120, 4080, 2895, 3375}, true);
    row("cmdEnd", B, "", "ΤΕΛΟΣ", "", "", sans(13.5, true), 0, false, {240, 7560, 1215, 615}, true);
    row("Frame2", F, "", {}, "", "", kNone, 0, false, {4320, 600, 3015, 6735}, true);
    row("Frame1", F, "", {}, "", "", kNone, 0, false, {3240, 600, 975, 6735}, true);
    row("lblBres", L, "", "Βρες το λάθος", "0000FF", "", sans(18), centre, true, {120, 2760, 3135, 495}, false);
    // An empty text in the table means the label has none before start-up; the lesson's title
    // comes later.
    row("lblTitlos", L, "", {}, "00C000", "FFFFFF", sans(12, true, true), centre, true, {3480, 0, 7935, 495}, false);
    // The two pictures share one box and both start hidden, so showing one needs no change of
    // layout.
    row("imgeikona1_0", P, "", {}, "", "", kNone, 0, false, {0, 600, 3015, 3375}, false);
    row("imgeikona1_1", P, "", {}, "", "", kNone, 0, false, {0, 600, 3015, 3375}, false);
    // This colour follows the system's selection colour, so the test looks it up in the form's
    // palette instead of reading a hex value.
    row("lblAriumosLejeon", L, "", "ΛΕΞΕΙΣ", "highlight", "", sans(13.5, false, true), left, false,
        {0, 0, 1215, 375}, true);
    row("lblMetrhths", L, "", {}, "800080", "", sans(13.5, true), right, true, {1440, 0, 855, 495}, true);
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "lblLauosLejh_" + QByteArray::number(i);
        // These labels lie on the window, the words in Frame2. Frame2 starts at 600 and its first
        // word at 360, and 600 + 360 = 960, so each spelling stands level with its word. The step
        // of 720 must be the same in both loops.
        row(name.constData(), L, "", {}, "004000", "", sans(18), left, true, {7440, 960 + 720 * i, 2775, 495}, false);
    }

    // In the rule panel.
    row("lblkanona", L, "fraKanonas", "ΚΑΝΟΝΑΣ", "0000FF", "", sans(13.5, true), left, true, {120, 240, 1815, 495},
        false);
    // The panel's labels are listed as hidden one by one, since the test asks for each control's
    // own flag and not for its parent's.
    row("lblKanonas", L, "fraKanonas", {}, "0000FF", "FFFFFF", sans(18), left, false, {120, 840, 3135, 2175}, false);
    row("lblparadeigma1", L, "fraKanonas", "ΠΑΡΑΔΕΙΓΜΑΤΑ", "008000", "", sans(13.5), left, true,
        {120, 3480, 2415, 375}, false);
    row("lblParadeigma", L, "fraKanonas", {}, "008000", "FFFFC0", sans(13.5, true), left, false,
        {120, 3960, 3135, 1455}, false);
    row("lblEjairesh1", L, "fraKanonas", "ΕΞΑΙΡΕΣΕΙΣ", "FF0000", "", sans(13.5, true), left, true,
        {120, 5640, 2295, 375}, false);
    row("lblEjairesh", L, "fraKanonas", {}, "FF0000", "FFFFFF", sans(24, true), left, false, {120, 6120, 3135, 2175},
        false);

    // In the score frame.
    row("lblSostes", L, "fraBaumologia", "ΣΩΣΤΕΣ", "", "", sans(13.5, true), centre, false, {240, 840, 1335, 495},
        true);
    row("lblLauos", L, "fraBaumologia", "ΛΑΘΟΣ", "", "", sans(13.5, true), centre, false, {120, 1800, 1575, 615},
        true);
    // Both counters read "0" from the start, whereas the grade in lblBaumos is empty until there
    // is something to show.
    row("lblMetrhthsSostes", L, "fraBaumologia", "0", "00C000", "", sans(24), centre, false, {1920, 720, 855, 615},
        true);
    row("lblMetrhthsLauos", L, "fraBaumologia", "0", "FF0000", "", sans(24), centre, false, {1920, 1680, 735, 615},
        true);
    row("lblBaumologia", L, "fraBaumologia", "Βαθμολογία", "C000C0", "", sans(13.5, true), left, true,
        {120, 2640, 1815, 495}, true);
    row("lblBaumos", L, "fraBaumologia", {}, "", "", sans(18, true), centre, true, {2040, 2640, 735, 495}, true);

    // The words and the answer buttons.
    for (int i = 0; i < 9; ++i) {
        const QByteArray word = "Lejh_" + QByteArray::number(i);
        // The frames of words and buttons both start at 600, so equal tops within them put each
        // button beside its word.
        row(word.constData(), L, "Frame2", {}, "", "", {Gramatoseira::Arial, 14.25, true, false}, left, true,
            {120, 360 + 720 * i, 2775, 495}, true);
        // Words count from 0 and buttons from 1: Lejh_3 belongs to Command4, whose caption is "4".
        const QByteArray button = "Command" + QByteArray::number(i + 1);
        row(button.constData(), B, "Frame1", QString::number(i + 1), "", "", sans(13.5), 0, false,
            {240, 360 + 720 * i, 495, 495}, true);
    }
}

// Every fresh drill window starts from these, before its start-up.
void TestForm2Controls::controlsAsLaidOut()
{
    QFETCH(Kind, kind);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(QString, textColour);
    QFETCH(QString, backColour);
    QFETCH(Face, font);
    QFETCH(int, align);
    QFETCH(bool, border);
    QFETCH(QRect, twipsBox);
    QFETCH(bool, shown);

    // Each object is handed to the next, so the order is fixed. Destruction runs backwards, and
    // the form goes before the state it uses.
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    Form2 form(k);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget*> found = form.findChildren<QWidget*>(name);
    // Exactly one control may bear the name. A missing one must stop the test before first(), and
    // a second one would make the lookup ambiguous.
    QCOMPARE(found.size(), 1);
    QWidget* w = found.first();

    QCOMPARE(w->parentWidget(), parent.isEmpty() ? &form : form.findChild<QWidget*>(parent));
    // The expected box goes through the same conversion from twips as a whole, so rounding to
    // pixels cannot cause a difference.
    QCOMPARE(w->geometry(), twipsRect(twipsBox.x(), twipsBox.y(), twipsBox.width(), twipsBox.height()));
    // The form is never shown here, so isVisible() would be false for every control. isHidden()
    // tells whether the control itself was hidden.
    QCOMPARE(!w->isHidden(), shown);

    if (font.points > 0) {
        const QFont expected = designFont({font.face, font.points, font.bold, font.italic});
        // The families come from designFont, which turns the table's face into real font names;
        // size and style are compared with the table directly.
        QCOMPARE(w->font().families(), expected.families());
        QCOMPARE(w->font().pointSizeF(), font.points);
        QCOMPARE(w->font().bold(), font.bold);
        QCOMPARE(w->font().italic(), font.italic);
    }

    switch (kind) {
    case Kind::Button:
        QVERIFY(qobject_cast<QPushButton*>(w));
        QCOMPARE(qobject_cast<QPushButton*>(w)->text(), text);
        break;
    case Kind::Frame:
        // QLabel is itself a QFrame, so a label in place of a container has to be ruled out
        // expressly.
        QVERIFY(qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w));
        QVERIFY(qobject_cast<QFrame*>(w)->frameShape() != QFrame::NoFrame);
        break;
    case Kind::Picture: {
        auto* picture = qobject_cast<QLabel*>(w);
        // The picture must be loaded and set to stretch, because the label's box is fixed by the
        // layout and not by the image.
        QVERIFY(picture && !picture->pixmap().isNull() && picture->hasScaledContents());
        break;
    }
    case Kind::Label: {
        auto* label = qobject_cast<QLabel*>(w);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        const QPalette palette = label->palette();
        // With no colour given, the text takes the form's button text colour. Other values are hex
        // digits without the '#', so "00C000" is read as #00C000.
        const QColor fg = textColour.isEmpty()           ? form.palette().color(QPalette::ButtonText)
                          : textColour == u"highlight" ? form.palette().color(QPalette::Highlight)
                                                       : QColor(u'#' + textColour);
        // The colour is asked for by the label's own role, so the check holds whichever palette
        // role the label draws with.
        QCOMPARE(palette.color(label->foregroundRole()), fg);
        // No back colour: the label shows no box of its own.
        QCOMPARE(label->autoFillBackground(), !backColour.isEmpty());
        if (!backColour.isEmpty())
            QCOMPARE(palette.color(label->backgroundRole()), QColor(u'#' + backColour));
        // The vertical bits are masked out, as the table states only the horizontal part.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), align);
        QCOMPARE(label->frameShape() == QFrame::Box, border);
        QCOMPARE(label->frameShape() == QFrame::Box || label->frameShape() == QFrame::NoFrame, true);
        QVERIFY(label->wordWrap());
        break;
    }
    }
}

// Texts with descenders, accents on capitals and tall letters; each boxed
// label also with its own caption.
void TestForm2Controls::boxedLabelsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QStringList samples{QStringLiteral("Βρες το λάθος"), QStringLiteral("μπαμπάς"), QStringLiteral("ψηφίο"),
                              QStringLiteral("ρυζόγαλο"), QStringLiteral("Ώρα"), QStringLiteral("φωτιά"),
                              QStringLiteral("διευρυμένης"), QStringLiteral("Ϊ ΐ ΰ Ά"), QStringLiteral("10")};
    // This form serves only to find the boxed labels and their fonts, so a new boxed label gets
    // its rows without a change here. The test builds its own form.
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    Form2 form(k);
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->frameShape() != QFrame::Box)
            continue;
        QStringList texts = samples;
        if (!label->text().isEmpty())
            texts.prepend(label->text());
        for (const QString& text : texts) {
            // Only what fits across; a word wider than its box is another test's.
            if (QFontMetrics(label->font()).horizontalAdvance(text)
                > label->contentsRect().width() - 2 * kBoxPadding)
                continue;
            // The tag joins name and text for the report, so both are also given as columns for
            // the test to fetch.
            QTest::addRow("%s %s", qPrintable(label->objectName()), qPrintable(text)) << label->objectName() << text;
        }
    }
}

// The ink of the text lies inside the frame, whole: nothing is cut off at
// the bottom or the sides.
void TestForm2Controls::boxedLabelsShowTheirWholeText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    Form2 form(k);
    auto* label = form.findChild<QLabel*>(name);
    QVERIFY(label);
    // The empty label still draws its frame and background. Comparing it with the filled one
    // leaves just the pixels of the text.
    label->setText(QString());
    const QImage empty = label->grab().toImage();
    label->setText(text);
    const QImage shown = label->grab().toImage();
    const QRectF ink = inkRect(empty, shown);
    // The height is measured for these very letters and not for the font, since "10" has neither
    // accents nor descenders.
    const QRectF whole = QFontMetricsF(label->font(), label).tightBoundingRect(text);
    QVERIFY2(QRectF(label->contentsRect()).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5x%6")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                            .arg(label->contentsRect().width()).arg(label->contentsRect().height())));
    // Clipped ink would still lie inside: it leaves a free row above the
    // frame, and is as tall as the letters (give or take hinting).
    const qreal row = 1 / label->devicePixelRatioF();
    const QRect box = label->contentsRect();
    // The lower edge is y + height, because QRect::bottom() lies one less: a box at 1 with height
    // 31 ends at 32, but bottom() gives 31.
    QVERIFY2(ink.top() >= box.top() + row && ink.top() + ink.height() <= box.y() + box.height() - row
                 && ink.height() >= whole.height() - 1.5,
             qPrintable(QStringLiteral("ink %1 px tall at %2, letters %3, box %4..%5").arg(ink.height()).arg(ink.top())
                           .arg(whole.height()).arg(box.top()).arg(box.y() + box.height())));
}

// The longest words of a Greek dictionary, each misspelled at a letter the
// pupil must see, and words that fit.
void TestForm2Controls::longWordsFitTheirBox_data()
{
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("misspelled");
    QTest::newRow("short") << "μπαμπάς" << "μπαμπάσ";
    QTest::newRow("fits at the design size") << "διευρυμένης" << "διευριμένης";
    QTest::newRow("22 letters") << "ηλεκτροεγκεφαλογράφημα" << "ηλεκτροεγκεφαλογράφιμα";
    QTest::newRow("25 letters") << "ηλεκτροεγκεφαλογραφήματος" << "ηλεκτροεγκεφαλογραφίματος";
    QTest::newRow("25 letters, mistake in the middle") << "αλληλοεξουδετερωνόντουσαν" << "αλληλοεξουδετερονόντουσαν";
    QTest::newRow("27 letters") << "στρογγυλοκουλουριαζόντουσαν" << "στρογγιλοκουλουριαζόντουσαν";
    QTest::newRow("two words") << "το ηλεκτροεγκεφαλογράφημα" << "το ηλεκτροεγκεφαλογράφιμα";
    // The two forms differ in the last letter but one, which lies within the six end letters that
    // must survive the elision.
    QTest::newRow("40 letters: elided") << "αλληλοσυμπληρούμενοςαλληλοσυμπληρούμενος"
                                        << "αλληλοσυμπληρούμενοςαλληλοσυμπληρούμενως";
}

// A word that fits keeps its label's size; a longer one is drawn whole at
// the largest smaller size that fits, not below 9 pt; below that it is
// elided in the middle, both ends in sight. What is drawn lies inside the
// box, in the word labels and in the correct spelling beside them.
void TestForm2Controls::longWordsFitTheirBox()
{
    QFETCH(QString, correct);
    QFETCH(QString, misspelled);
    DrillFixture d;
    QStringList body{correct + u',' + misspelled + QStringLiteral(",0,")};
    // Row 1 is replaced by the word under test: rows(11) without its first leaves ten, so the
    // lesson has eleven rows.
    body += rows(11).mid(1);
    d.writeLesson(body);
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    d.deal(1);
    // The mistake is at position 1, so 2 is a wrong answer. It brings up the correct spelling
    // while the misspelled word stays in its label.
    d.answer(2);

    for (const char* name : {"Lejh_0", "lblLauosLejh_0"}) {
        auto* label = d.form->findChild<EmphasisLabel*>(QString::fromLatin1(name));
        QVERIFY(label && label->isVisible());
        const QString text = label->text();
        // The test for a capital L tells the two apart: "Lejh_0" holds the misspelling,
        // "lblLauosLejh_0" starts with a small l and holds the correct form.
        QCOMPARE(text, QString::fromLatin1(name).startsWith(u'L') ? misspelled : correct);
        const EmphasisLabel::Drawn drawn = label->drawnAs(text);
        const double design = label->font().pointSizeF();
        const QRect box = label->contentsRect();
        // Measures the whole text on one line at another size, with face and weight as in the
        // label.
        const auto width = [&](double points) {
            QFont font = label->font();
            font.setPointSizeF(points);
            return QFontMetricsF(font, label).horizontalAdvance(text);
        };
        // The box less the padding at both sides.
        const int room = box.width() - 2 * kBoxPadding;
        // There are three outcomes: the design size if the text fits, a smaller size with the text
        // complete, or 9 pt with the middle left out.
        if (width(design) <= room) {
            QCOMPARE(drawn.font.pointSizeF(), design);
            QVERIFY(!drawn.elided);
        } else if (!drawn.elided) {
            QVERIFY2(drawn.font.pointSizeF() >= 9 && drawn.font.pointSizeF() < design, name);
            QCOMPARE(drawn.text, text);
            // Not smaller than it need be.
            QVERIFY2(width(drawn.font.pointSizeF() + 0.5) > room, name);
        } else {
            QCOMPARE(drawn.font.pointSizeF(), 9.0);
            QVERIFY2(drawn.text.startsWith(text.left(6)) && drawn.text.endsWith(text.right(6)), qPrintable(drawn.text));
            QVERIFY(drawn.text.size() < text.size());
            // Whole in its tooltip.
            QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), label->mapToGlobal(QPoint(4, 4)));
            // sendEvent returns after the label has handled the event, so the tooltip can be read
            // at once without a mouse or a delay.
            QApplication::sendEvent(label, &help);
            QCOMPARE(QToolTip::text(), text);
            // The tooltip is shared by the whole application; left open, it could be mistaken for
            // the answer of the second label.
            QToolTip::hideText();
        }

        // The ink: whole (as tall as the letters drawn), inside the box,
        // with a free column before the border (a cut word runs up to it).
        const QImage shown = label->grab().toImage();
        label->setText(QString());
        const QImage empty = label->grab().toImage();
        label->setText(text);
        const QRectF ink = inkRect(empty, shown);
        QVERIFY2(QRectF(box).contains(ink) && ink.right() < box.x() + box.width() - 0.5,
                 qPrintable(QStringLiteral("%1: ink %2..%3 in %4..%5").arg(QLatin1String(name))
                                .arg(ink.left()).arg(ink.right()).arg(box.left()).arg(box.x() + box.width())));
        // Measured with the font and text actually drawn, as a shrunk or elided word has other
        // letters and heights than the label's own text.
        const QRectF letters = QFontMetricsF(drawn.font, label).tightBoundingRect(drawn.text);
        QVERIFY2(ink.height() >= letters.height() - 1.5, name);
    }
}

QTEST_MAIN(TestForm2Controls)
#include "test_form2_controls.moc"

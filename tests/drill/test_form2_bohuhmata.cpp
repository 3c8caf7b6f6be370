// What the drill window gives beyond the mouse and the eyes: the mistake
// shown in the correct spelling, the digit keys, and names for a screen reader.
#include "drill_fixture.h"

#include "EmphasisLabel.h"
#include "controls.h"
#include "diafora.h"
#include "grammata.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// Checks the drill window through the controls a pupil or a screen reader meets: the marked
// letters in the correct spelling, answers given by digit key, and the accessible names and
// descriptions. Qt Test runs the private slots, and a slot ending in _data fills the table whose
// rows its partner fetches one at a time. Apart from the painting test, which compares two bare
// labels, the tests build their own DrillFixture, write a lesson, load it, deal a question and
// answer it, in that order, so no score or focus carries over between rows.
class TestForm2Aids : public QObject {
    Q_OBJECT

private slots:
    void emphasis_data();
    void emphasis();
    void emphasisPaintsAsQtDrawsRichText_data();
    void emphasisPaintsAsQtDrawsRichText();
    void digitKeys_data();
    void digitKeys();
    void keyboardOnlyRound();
    void everyControlHasAGreekName_data();
    void everyControlHasAGreekName();
    void labelsReadTheirContent();
    void theMistakeIsSaid();
};

namespace {

// The entries are the rule's number, the rule, its examples and its exceptions. The tests rely on
// this order: kOneRule[1] is expected in lblKanonas, [2] in lblParadeigma and [3] in lblEjairesh.
const QStringList kOneRule{QStringLiteral("1"), QStringLiteral("Το -ος γράφεται με όμικρον."),
                           QStringLiteral("ο δρόμος, ο φίλος"), QStringLiteral("το φως")};

// Twelve rows with the given rule number, and the one rule.
void twelveRows(DrillFixture& d, const QString& rule = QStringLiteral("1"))
{
    // A question takes nine rows, so with twelve the rows dealt are a real choice. Lesson and
    // rules are both written here because the callers run load() straight afterwards.
    d.writeLesson(rows(12, rule));
    d.writeRules(kOneRule);
}

// A lesson of twelve rows with `sosth,lauos` as row 5 and "νερό,νερο" as row 6.
void lessonWith(DrillFixture& d, const QString& sosth, const QString& lauos)
{
    // List indexes start at 0 while the deals count rows from 1, so body[4] is row 5. The third
    // field is the rule number: row 5 refers to the one rule, row 6 has 0.
    QStringList body = rows(12, QStringLiteral("1"));
    body[4] = sosth + u',' + lauos + QStringLiteral(",1,");
    body[5] = QStringLiteral("νερό,νερο,0,");
    d.writeLesson(body);
    d.writeRules(kOneRule);
}

// Positions count from 1 as on the buttons, control names from 0: position 5 is lblLauosLejh_4.
// qobject_cast gives null when the control is not an EmphasisLabel, and qFatal then ends the run,
// so callers can use the result without a check.
EmphasisLabel* correctSpelling(const DrillFixture& d, int position)
{
    auto* label = qobject_cast<EmphasisLabel*>(d.label(QStringLiteral("lblLauosLejh_%1").arg(position - 1)));
    if (!label)
        qFatal("lblLauosLejh_%d paints no emphasis", position - 1);
    return label;
}

// The letters that a rich text shows bold and underlined, runs joined by '|'.
QString emphasised(const QString& html)
{
    // Parsing the HTML with Qt's own document makes the check independent of which tags were
    // written. A fragment is a run of letters with one format, so πηγαίνω marked in two places
    // yields "η" and "αί", joined as "η|αί". Text with nothing marked yields an empty string.
    QTextDocument doc;
    doc.setHtml(html);
    QStringList runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.fontUnderline() && format.fontWeight() >= QFont::Bold)
                runs << it.fragment().text();
        }
    return runs.join(u'|');
}

// Qt keeps the interface in its own cache and owns it, so callers must not delete it. A missing
// interface ends the run here rather than as a null pointer in the caller.
QAccessibleInterface* accessible(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

bool hasGreek(const QString& text)
{
    // One Greek letter is enough. A text of digits alone, such as the counter "12", does not pass,
    // and neither does an empty one.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Greek; });
}

} // namespace

void TestForm2Aids::emphasis_data()
{
    QTest::addColumn<QString>("sosth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("marked");

    // The expected marks are letters of the correct spelling, not of the wrong one: παιδί against
    // πεδί marks "αι", the pair that stands where the single ε was written.
    QTest::newRow("two letters for one, right answer") << "παιδί" << "πεδί" << true << "αι";
    QTest::newRow("one letter, wrong answer") << "θέλω" << "θέλο" << false << "ω";
    // Both vowels differ here, since the wrong form has its accent on the alpha, yet only the
    // letter that carries the accent in the correct form is expected to be marked.
    QTest::newRow("accent moved") << "αύριο" << "άυριο" << true << "ύ";
    QTest::newRow("two places") << "πηγαίνω" << "πιγένω" << false << "η|αί";
    QTest::newRow("wholly different") << "σπίτι" << "νερό" << true << "σπίτι";
    // A lesson row may hold the same form twice. It must still load and deal, and then nothing is
    // marked.
    QTest::newRow("identical forms") << "σπίτι" << "σπίτι" << true << "";
}

void TestForm2Aids::emphasis()
{
    QFETCH(QString, sosth);
    QFETCH(QString, lauos);
    QFETCH(bool, right);
    QFETCH(QString, marked);
    DrillFixture d;
    lessonWith(d, sosth, lauos);
    QVERIFY(d.load());
    // Rows 1 to 9 go to positions 1 to 9 and position 5 shows its wrong form. Row 5 is the one
    // lessonWith filled, so Lejh_4 must read lauos.
    d.deal({1, 2, 3, 4, 5, 6, 7, 8, 9}, 5);
    QCOMPARE(d.text("Lejh_4"), lauos);
    // The correct spelling appears after a right and after a wrong answer alike. Position 2 serves
    // as the wrong choice because the mistake is at 5.
    d.answer(right ? 5 : 2);

    EmphasisLabel* label = correctSpelling(d, 5);
    QVERIFY(d.shown("lblLauosLejh_4"));
    QCOMPARE(label->text(), sosth);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The text is read through the property system here and through the getter further down. An
    // unknown property name would give an empty string, so rows that expect marks also prove that
    // the property exists.
    QCOMPARE(emphasised(label->property("richText").toString()), marked);
    QCOMPARE(label->emphasis().isEmpty(), marked.isEmpty());

    // The next question's answer shows its own word's mistake only.
    d.deal({5, 6, 1, 2, 3, 4, 7, 8, 9}, 2);
    // Dealing must hide the spelling left from the last question. Row 6 now stands at position 2
    // in its wrong form νερο, so its answer marks only the "ό" of νερό.
    QVERIFY(!d.shown("lblLauosLejh_4"));
    d.answer(2);
    QCOMPARE(correctSpelling(d, 2)->text(), QStringLiteral("νερό"));
    QCOMPARE(emphasised(correctSpelling(d, 2)->richText()), QStringLiteral("ό"));
}

void TestForm2Aids::emphasisPaintsAsQtDrawsRichText_data()
{
    QTest::addColumn<QString>("text");
    // The ranges are flat pairs of start and length, counted from 0 in the text: {0, 1, 6, 1}
    // marks the first and the last letter of the seven in θάλασσα.
    QTest::addColumn<QList<qsizetype>>("ranges"); // start, length, ...
    QTest::addColumn<int>("height");              // twips
    QTest::addColumn<bool>("underlineOnly");

    // The rows cover the cases where layout could drift from Qt's: a mark inside a word, marks at
    // the edges, a marked word on a wrapped line, and text taller than its box.
    QTest::newRow("one word") << "παιδί" << QList<qsizetype>{1, 2} << 495 << false;
    QTest::newRow("marked at both ends") << "θάλασσα" << QList<qsizetype>{0, 1, 6, 1} << 495 << false;
    QTest::newRow("wrapped at a blank") << "καλή μέρα παιδιά" << QList<qsizetype>{5, 4} << 1200 << false;
    QTest::newRow("cut off below the box") << "ένα δύο τρία τέσσερα πέντε έξι" << QList<qsizetype>{8, 4} << 495
                                           << false;
    // Bold would push the last letters out of the box.
    QTest::newRow("fits only when plain") << "ευχαριστημένος" << QList<qsizetype>{0, 14} << 495 << true;
    // This word has no blank to wrap at and is too wide even when plain. As in the row above, the
    // reference is then drawn with the underline alone.
    QTest::newRow("wider than the box already") << "αλληλοσυμπληρούμενοςαλληλοσυμπληρούμενος"
                                                << QList<qsizetype>{3, 2} << 495 << true;
    QTest::newRow("nothing marked") << "σπίτι" << QList<qsizetype>{} << 495 << false;
}

void TestForm2Aids::emphasisPaintsAsQtDrawsRichText()
{
    // Colour, font, place, wrapping and cut-off of the emphasised text are
    // those of a QLabel showing the same rich text; with nothing marked,
    // those of the plain label.
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, ranges);
    QFETCH(int, height);
    QFETCH(bool, underlineOnly);
    // Two numbers make one range, and the loop condition leaves out a last number without a
    // partner. An empty list leaves tmhmata empty, which is the case of the plain label.
    TextRanges tmhmata;
    for (qsizetype i = 0; i + 1 < ranges.size(); i += 2)
        tmhmata.append({ranges[i], ranges[i + 1]});

    // Both labels take their look from this one row, so a difference between the two images can
    // come only from how the text is painted. Only the height varies between test rows.
    const LabelRow row{"lblLauosLejh_0", QString(), QColor(0x00, 0x40, 0x00), {}, FontChoice{Gramatoseira::SansSerif, 18},
                         Qt::AlignLeft, true, 0, 0, 2775, height, true};
    QWidget window;
    EmphasisLabel emphasis(&window);
    QLabel* reference = makeLabel(&window, row);
    applyLabelRow(&emphasis, row);

    emphasis.setEmphasisedText(text, tmhmata);
    QCOMPARE(emphasis.text(), text);
    reference->setText(text);
    // The plain image must be taken before the reference switches to rich text. It is needed at
    // the end to show that the emphasis is visible at all.
    const QImage plain = reference->grab().toImage();
    if (!tmhmata.isEmpty()) {
        QString html = emphasisedRichText(text, tmhmata);
        // Removing the bold tags leaves the underline as the reference's only mark. The match is
        // on the literal tags, so it depends on emphasisedRichText writing exactly <b> and </b>.
        if (underlineOnly)
            html.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
        reference->setTextFormat(Qt::RichText);
        reference->setText(html);
    }
    const QImage shown = emphasis.grab().toImage();
    QCOMPARE(shown, reference->grab().toImage());
    // Equal images alone would also pass if neither label marked anything. This requires a
    // difference from the plain image exactly when there are ranges.
    QCOMPARE(shown == plain, tmhmata.isEmpty());

    // Another text drops the emphasis instead of marking the wrong letters.
    emphasis.setText(QStringLiteral("νερό"));
    QVERIFY(emphasis.emphasis().isEmpty());
    QVERIFY(emphasis.richText().isEmpty());
    // The marked rows left the reference in rich text format, so it is set back before the plain
    // comparison.
    reference->setTextFormat(Qt::PlainText);
    reference->setText(QStringLiteral("νερό"));
    QCOMPARE(emphasis.grab().toImage(), reference->grab().toImage());
}

void TestForm2Aids::digitKeys_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("throughWindow"); // as the platform delivers it, else to the focused button
    QTest::addColumn<int>("answered");       // 0: nothing happens

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // The question is dealt with its mistake at position 4, and none of the keys that answer here
    // is 4. They all count as wrong answers, which is why digitKeys can expect the same score for
    // each of them.
    QTest::newRow("3 while waiting") << "waiting" << int(Qt::Key_3) << none << false << 3;
    QTest::newRow("keypad 7 while waiting") << "waiting" << int(Qt::Key_7) << keypad << false << 7;
    QTest::newRow("9 through the window") << "waiting" << int(Qt::Key_9) << none << true << 9;
    QTest::newRow("keypad 1 through the window") << "waiting" << int(Qt::Key_1) << keypad << true << 1;
    QTest::newRow("0 is no button") << "waiting" << int(Qt::Key_0) << keypad << true << 0;
    QTest::newRow("Ctrl+3") << "waiting" << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << 0;
    QTest::newRow("3 before the first deal") << "fresh" << int(Qt::Key_3) << none << true << 0;
    QTest::newRow("keypad 3 before the first deal") << "fresh" << int(Qt::Key_3) << keypad << false << 0;
    // The key 4 names the button that would have been right. Pressed after the question was
    // answered with 6, it must not change the answer or the score.
    QTest::newRow("4 after the answer") << "answered" << int(Qt::Key_4) << none << true << 0;
    QTest::newRow("keypad 4 after the answer") << "answered" << int(Qt::Key_4) << keypad << false << 0;
}

void TestForm2Aids::digitKeys()
{
    QFETCH(QString, state);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, throughWindow);
    QFETCH(int, answered);
    DrillFixture d;
    twelveRows(d);
    QVERIFY(d.load());
    if (state != u"fresh")
        d.deal(4);
    if (state == u"answered")
        d.answer(6); // wrong: the panel opens
    // The state before the key press is recorded here, because the "answered" rows already have
    // one wrong answer counted. "Nothing happens" means no change from these values, not zero.
    const int counted = d.k.Sostes + d.k.Lauh;
    const int beeps = d.beeps;
    const int apanthsh = d.k.Apanthsh;
    QWidget* focused = QApplication::focusWidget();
    // Without an active window there is no focus widget, and the rows that send the key straight
    // to it would have no target.
    QVERIFY(focused);

    // A key sent to the window is passed on by Qt to the widget that has the focus, so these rows
    // test that route too.
    if (throughWindow)
        QTest::keyClick(d.form->windowHandle(), Qt::Key(key), modifiers);
    else
        QTest::keyClick(focused, Qt::Key(key), modifiers);

    if (answered == 0) {
        QCOMPARE(d.k.Sostes + d.k.Lauh, counted);
        QCOMPARE(d.beeps, beeps);
        QCOMPARE(d.k.Apanthsh, apanthsh);
        QCOMPARE(QApplication::focusWidget(), focused);
        // lblBres stays up only while a question waits. After an ignored 0 or Ctrl+3 the question
        // must therefore still be open.
        QCOMPARE(d.shown("lblBres"), state == u"waiting");
        return;
    }
    QCOMPARE(d.k.Apanthsh, answered);
    QCOMPARE(d.k.AnamonhApanthshs, 0);
    QCOMPARE(d.k.Sostes, 0);
    QCOMPARE(d.k.Lauh, 1);
    QCOMPARE(d.beeps, 1);
    QVERIFY(d.shown("fraKanonas"));
    QVERIFY(d.shown("lblLauosLejh_3"));
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
}

void TestForm2Aids::keyboardOnlyRound()
{
    // A whole drill without the mouse: Enter deals, a digit answers, Enter
    // deals again, Enter on the focused "1" answers 1.
    DrillFixture d;
    twelveRows(d, QStringLiteral("0"));
    QVERIFY(d.load());
    // The spy shows that the digit works through Command5 itself, so whatever is connected to its
    // clicked signal runs as it does for the mouse.
    QSignalSpy pressed5(d.button("Command5"), &QPushButton::clicked);
    // One deal uses ten draws: nine pick rows 1 to 9 out of 12, and the last picks position 5 out
    // of 9 for the mistake. The list is queued again before each deal.
    const QList<double> question{giaGrammh(1, 12), giaGrammh(2, 12), giaGrammh(3, 12), giaGrammh(4, 12),
                                 giaGrammh(5, 12), giaGrammh(6, 12), giaGrammh(7, 12), giaGrammh(8, 12),
                                 giaGrammh(9, 12), giaGrammh(5, 9)};
    QWindow* window = d.form->windowHandle();

    d.tyxaia.prosthese(question);
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(d.k.AnamonhApanthshs, 1);
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
    QTest::keyClick(window, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(pressed5.size(), 1); // the button's own click
    QCOMPARE(d.text("lblMetrhthsSostes"), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));

    d.tyxaia.prosthese(question);
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(d.k.AnamonhApanthshs, 1);
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
    // The clock is moved on before this press, which is the second Enter in a row: the first dealt
    // the question and put the focus on "1". The keypad 5 above answered without this step.
    d.nyn += 1000; // the words read
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(d.k.Apanthsh, 1);
    QCOMPARE(d.text("lblMetrhthsLauos"), QStringLiteral("1"));
    // One right and one wrong answer give 5, half of the 10 that a single right answer shows
    // elsewhere in these tests.
    QCOMPARE(d.text("lblBaumos"), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
}

void TestForm2Aids::everyControlHasAGreekName_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("among"); // names that must be among the shown controls

    // These are accessible names that must match in full, not parts of them. Empty word labels are
    // named "κενό", so that a label without text still has something to read.
    QTest::newRow("fresh window") << "fresh"
                                  << QStringList{"1", "9", "κενό", "0", "12", "Τάξη δοκιμής",
                                                 "Τάξη δοκιμής, 12 λέξεις. Πάτα Επόμενη ερώτηση.",
                                                 "Αρχική σελίδα", "Τέλος", "Κουμπιά απάντησης",
                                                 "Λέξεις της ερώτησης", "Βαθμολογία", "ΣΩΣΤΕΣ", "ΛΕΞΕΙΣ"};
    QTest::newRow("waiting") << "waiting" << QStringList{"Βρες το λάθος", "λάθος4",
                                                 "4, λάθος4: λάμδα, άλφα με τόνο, θήτα, όμικρον, σίγμα, 4",
                                                 "9, σωστή9: σίγμα, ωμέγα, σίγμα, ταυ, ήτα με τόνο, 9"};
    QTest::newRow("right answer") << "right" << QStringList{"Εικόνα: σωστή απάντηση", "σωστή4", "10"};
    QTest::newRow("wrong answer, panel open")
        << "panel" << QStringList{"Εικόνα: λάθος απάντηση", "σωστή4", "Κανόνας ορθογραφίας", kOneRule[1],
                                  kOneRule[2], kOneRule[3], "ΚΑΝΟΝΑΣ", "ΕΞΑΙΡΕΣΕΙΣ"};
}

// Every control shown has a name, and what it says (name and description)
// is Greek and tells it from the others; controls are named by what they
// show (a counter by its count), so the Greek may be in the description.
void TestForm2Aids::everyControlHasAGreekName()
{
    QFETCH(QString, state);
    QFETCH(QStringList, among);
    DrillFixture d;
    twelveRows(d);
    QVERIFY(d.load());
    // Each state builds on the one before: a question is dealt for all but the fresh window, and
    // then answered rightly with 4 or wrongly with 8.
    if (state != u"fresh")
        d.deal(4);
    if (state == u"right")
        d.answer(4);
    else if (state == u"panel")
        d.answer(8);

    // Names alone may repeat, as "κενό" would for several empty word labels, so the key joins name
    // and description: "κενό / Λέξη 3" belongs to one label only. A second owner of the same key
    // fails the test with both object names.
    QHash<QString, QString> owners; // name and description -> objectName
    QSet<QString> names;
    for (QWidget* widget : d.form->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show if the form did. Hidden controls such as
        // the closed rule panel are skipped, and the panel is covered by its own state.
        if (!widget->isVisibleTo(d.form))
            continue;
        const QString name = accessible(widget)->text(QAccessible::Name);
        const QString says = name + QStringLiteral(" / ") + accessible(widget)->text(QAccessible::Description);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(hasGreek(says), qPrintable(widget->objectName() + QStringLiteral(": \"") + says + u'"'));
        QVERIFY2(!owners.contains(says), qPrintable(says + QStringLiteral(": ") + owners.value(says) + u' '
                                                    + widget->objectName()));
        owners.insert(says, widget->objectName());
        names.insert(name);
    }
    for (const QString& name : among)
        QVERIFY2(names.contains(name), qPrintable(name));
}

// Labels say what they show, with what they are as description; the focus
// moves carry the news; the answer buttons say when no question waits.
void TestForm2Aids::labelsReadTheirContent()
{
    DrillFixture d;
    twelveRows(d);
    QVERIFY(d.load());
    // Name and description are asked for anew at each call, so the same control can be compared
    // before and after a deal, an answer or a focus move.
    const auto says = [&](const QString& objectName) {
        QAccessibleInterface* iface = accessible(d.form->findChild<QWidget*>(objectName));
        return QStringList{iface->text(QAccessible::Name), iface->text(QAccessible::Description)};
    };
    // The accessible state says "disabled" while the widget itself stays enabled. If the button
    // were really disabled the run would end here.
    const auto unavailable = [&](int p) {
        QPushButton* button = d.button(QStringLiteral("Command%1").arg(p));
        // The look and the keys stay as they are.
        if (!button->isEnabled())
            qFatal("Command%d disabled", p);
        return accessible(button)->state().disabled;
    };
    QCOMPARE(says("lblTitlos"), (QStringList{"Τάξη δοκιμής", "Τίτλος τάξης"}));
    QCOMPARE(says("lblMetrhths"), (QStringList{"12", "Πλήθος λέξεων"}));
    QCOMPARE(says("lblMetrhthsSostes"), (QStringList{"0", "Σωστές απαντήσεις"}));
    QCOMPARE(says("Lejh_2"), (QStringList{"κενό", "Λέξη 3"}));
    QCOMPARE(says("Command3"), (QStringList{"3", "Καμία ερώτηση δεν περιμένει απάντηση"}));
    QVERIFY(unavailable(3));
    // Their frame is no group a screen reader names before button 1 each time.
    QCOMPARE(accessible(d.form->findChild<QWidget*>("Frame1"))->role(), QAccessible::Client);
    // The opening says the class and its size.
    QCOMPARE(says("cmdLista"), (QStringList{"Τάξη δοκιμής, 12 λέξεις. Πάτα Επόμενη ερώτηση.", ""}));
    QCOMPARE(says("cmdEnd"), (QStringList{"Τέλος", ""}));

    d.deal(3);
    QCOMPARE(says("cmdLista"), (QStringList{"Επόμενη ερώτηση", ""}));
    for (int p = 1; p <= 9; ++p) {
        const QString word = d.text(QStringLiteral("Lejh_%1").arg(p - 1));
        QVERIFY(!word.isEmpty());
        QCOMPARE(says(QStringLiteral("Lejh_%1").arg(p - 1)), (QStringList{word, QStringLiteral("Λέξη %1").arg(p)}));
        const QStringList button = says(QStringLiteral("Command%1").arg(p));
        QVERIFY2(button.at(0).startsWith(QStringLiteral("%1, %2: ").arg(p).arg(word)), qPrintable(button.at(0)));
        // What the buttons do is said once, on the first.
        QCOMPARE(button.at(1).isEmpty(), p != 1);
        QVERIFY(!unavailable(p));
    }
    QCOMPARE(says("Command3").at(0), QStringLiteral("3, λάθος3: λάμδα, άλφα με τόνο, θήτα, όμικρον, σίγμα, 3"));
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
    // The label's text through the text interface, as a review reads it.
    QAccessibleTextInterface* text = accessible(d.label("Lejh_2"))->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("λάθος3"));

    // The mistake is at position 3, so answering 1 is wrong. The result and the revealed spelling
    // are about position 3, not about the button pressed.
    d.answer(1);
    QCOMPARE(says("lblLauosLejh_2"), (QStringList{"σωστή3", "Σωστή γραφή 3"}));
    QCOMPARE(says("lblMetrhthsLauos"), (QStringList{"1", "Λάθος απαντήσεις"}));
    QCOMPARE(says("lblBaumos"), (QStringList{"0", "Βαθμός"}));
    QCOMPARE(says("lblKanonas"), (QStringList{kOneRule[1], "Κανόνας"}));
    QCOMPARE(says("lblParadeigma"), (QStringList{kOneRule[2], "Παραδείγματα"}));
    QCOMPARE(says("lblEjairesh"), (QStringList{kOneRule[3], "Εξαιρέσεις"}));
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
    // The expected sentence is built by the program's own function. The check on its opening words
    // keeps the later comparisons from accepting just any text it returns.
    const QString result = ProtashApotelesmatos(false, 3, QStringLiteral("σωστή3"), QStringLiteral("λάθος3"));
    QVERIFY(result.startsWith(QStringLiteral("Λάθος: η σωστή γραφή είναι «σωστή3»: ")));
    // The result, the score, then the rule, which moving on skips.
    QCOMPARE(says("cmdLista"),
             (QStringList{result + QStringLiteral(" Σωστές 0, λάθος 1, βαθμός 0. Κανόνας: Το -ος γράφεται με όμικρον. "
                                                  "Παραδείγματα: ο δρόμος, ο φίλος. Εξαιρέσεις: το φως. Επόμενη ερώτηση"),
                          QString()}));
    // The score stays where a pupil who leaves passes.
    QCOMPARE(says("cmdEnd"), (QStringList{"Τέλος", "Σωστές 0, λάθος 1, βαθμός 0."}));
    QVERIFY(unavailable(1));
    QVERIFY(unavailable(9));

    // Said once: the focus passing again hears the name, the result is its description.
    d.button("cmdEnd")->setFocus();
    QCOMPARE(says("cmdLista"), (QStringList{"Επόμενη ερώτηση", result + QStringLiteral(" Σωστές 0, λάθος 1, βαθμός 0.")}));
    d.button("cmdLista")->setFocus();
    QCOMPARE(says("cmdLista").at(0), QStringLiteral("Επόμενη ερώτηση"));

    // The next question replaces what the labels read; a right answer
    // opens no rule.
    d.deal({9, 8, 7, 6, 5, 4, 3, 2, 1}, 1);
    QCOMPARE(says("Lejh_0").at(0), QStringLiteral("λάθος9"));
    QCOMPARE(says("Lejh_2").at(0), QStringLiteral("σωστή7"));
    QCOMPARE(says("cmdLista"), (QStringList{"Επόμενη ερώτηση", ""}));
    QCOMPARE(says("Command1").at(1), QString());
    d.answer(1);
    QCOMPARE(says("cmdLista").at(0),
             ProtashApotelesmatos(true, 1, QStringLiteral("σωστή9"), QStringLiteral("λάθος9"))
                 + QStringLiteral(" Σωστές 1, λάθος 1, βαθμός 5. Επόμενη ερώτηση"));
    QCOMPARE(says("cmdArxikh"), (QStringList{"Αρχική σελίδα", "Σωστές 1, λάθος 1, βαθμός 5."}));
}

// What the result says of the mistake is what the emphasis shows.
void TestForm2Aids::theMistakeIsSaid()
{
    DrillFixture d;
    lessonWith(d, QStringLiteral("δουλειά"), QStringLiteral("δουλιά"));
    QVERIFY(d.load());
    // Rows 5 and 6 change places, so the filled row stands at position 6. This shows that the
    // spoken number is the position on the screen and not the row in the lesson.
    d.deal({1, 2, 3, 4, 6, 5, 7, 8, 9}, 6);
    QCOMPARE(accessible(d.button("Command6"))->text(QAccessible::Name),
             QStringLiteral("6, δουλιά: δέλτα, όμικρον, ύψιλον, λάμδα, γιώτα, άλφα με τόνο"));
    d.answer(6);
    QVERIFY2(accessible(d.button("cmdLista"))->text(QAccessible::Name).startsWith(QStringLiteral(
                 "Σωστά! Η λέξη 6 ήταν γραμμένη «δουλιά»· σωστά «δουλειά»: έψιλον γιώτα, όχι γιώτα. Σωστές 1,")),
             qPrintable(accessible(d.button("cmdLista"))->text(QAccessible::Name)));
    // The sentence names "ει" against "ι" although only an ε is missing. The label's ranges must
    // equal those of DiaforesLejhs for the same two words, so that ear and eye get the same
    // mistake.
    QCOMPARE(correctSpelling(d, 6)->emphasis(), DiaforesLejhs(QStringLiteral("δουλειά"), QStringLiteral("δουλιά")));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The class has
// Q_OBJECT inside a .cpp, so the moc output must be included below it.
QTEST_MAIN(TestForm2Aids)
#include "test_form2_bohuhmata.moc"

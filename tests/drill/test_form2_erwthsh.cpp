// Dealing, answering and the rule panel, through the real window.
#include "drill_fixture.h"

#include "katastash.h"

#include <QApplication>
#include <QFrame>
#include <QSet>
#include <QtTest>

#include <random>

// Checks how the drill window deals nine words, one of them misspelled, marks the answer, keeps
// the score and opens the rule panel after a mistake. A test builds its own fixture, writes the
// lesson and the rules and loads them before the first deal, since dealing draws from the rows
// just read. Random values are queued in advance: first those that pick nine distinct rows, then
// one for the position of the misspelled word, so the expected words can be written out. Results
// are read both from the state in d.k and from the widgets, and a question is answered before the
// next one is dealt.
class TestForm2Questions : public QObject {
    Q_OBJECT

private slots:
    // These check the design's own boxes and sizes: the windows keep them.
    void initTestCase() { qputenv("VRES_DESIGN_SIZE", "1"); }
    void dealRedrawsARepeatedRow();
    void nineRowsShowAllNineEveryTime();
    void neverRowZeroNorTheUnfinishedRow();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
    // of that table, so the two names must change together.
    void answer_data();
    void answer();
    void presses_data();
    void presses();
    void enterDealsAndTheGradeMovesOn();
    void panelSizes_data();
    void panelSizes();
    void panelSizesAreSetOnEveryOpening();
    void ruleNumbers_data();
    void ruleNumbers();
};

namespace {

// After an answer the misspelled word is red and the other eight are green; while a question
// waits, all nine are black.
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Positions run from 1 to 9 as in d.k.UeshLauous, but the control names count from 0: position 5
// is Lejh_4, answered with Command5.
QString lejh(int position)
{
    return QStringLiteral("Lejh_%1").arg(position - 1);
}

// The label beside the same word that shows its correct spelling; it uses the same shift by one.
QString swsth(int position)
{
    return QStringLiteral("lblLauosLejh_%1").arg(position - 1);
}

// A text of exactly `length` characters, blanks and commas included.
QString ofLength(int length, const QString& stem)
{
    // Whole pieces are added until the length is reached, then the surplus is cut. For 112 and a
    // stem of seven letters, thirteen pieces of nine characters make 117, cut back to 112. A
    // length of 0 skips the loop and gives an empty text.
    QString text;
    while (text.size() < length)
        text += stem + QStringLiteral(", ");
    return text.left(length);
}

// A waiting question as the pupil sees it: the words in black, no feedback.
void verifyWaiting(const DrillFixture& d)
{
    // By default a failed check returns from this helper only: the failure is recorded, but the
    // calling test goes on with its next line.
    QCOMPARE(d.k.AnamonhApanthshs, 1);
    QVERIFY(d.shown("lblBres"));
    QVERIFY(!d.shown("cmdLista"));
    QVERIFY(d.shown("cmdArxikh"));
    QVERIFY(!d.shown("fraKanonas"));
    QVERIFY(!d.shown("imgeikona1_0"));
    QVERIFY(!d.shown("imgeikona1_1"));
    for (int p = 1; p <= 9; ++p) {
        QVERIFY(d.shown(lejh(p)));
        QCOMPARE(d.colour(lejh(p)), kBlack);
        QVERIFY(!d.shown(swsth(p)));
    }
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
}

// Everything an ignored press must leave as it was.
QStringList snapshot(const DrillFixture& d)
{
    // Counters, texts, colours and visibility all become strings, so a single comparison covers
    // them and a mismatch is reported by its index in the list.
    QStringList seen{QString::number(d.beeps), QString::number(d.k.Sostes), QString::number(d.k.Lauh)};
    for (const char* name : {"lblMetrhthsSostes", "lblMetrhthsLauos", "lblBaumos", "lblKanonas"})
        seen << d.text(name);
    for (const char* name : {"imgeikona1_0", "imgeikona1_1", "fraKanonas", "cmdArxikh", "cmdLista", "lblBres"})
        seen << QString::number(d.shown(name));
    for (int p = 1; p <= 9; ++p)
        seen << d.colour(lejh(p)).name() << QString::number(d.shown(swsth(p))) << d.text(lejh(p));
    return seen;
}

} // namespace

// Row 1 is queued a second time, so nine distinct rows cost ten draws. The rows left in order are
// 3, 1, 4, 5, 9, 2, 6, 8, 7, and position 5 therefore holds row 9, the one whose rule field is
// changed to " 7".
void TestForm2Questions::dealRedrawsARepeatedRow()
{
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("0")).replaceInStrings(QStringLiteral("λάθος9,0,"), QStringLiteral("λάθος9, 7,")));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    // Row 1 comes twice: the fourth slot is drawn again, from the same turn.
    d.deal({3, 1, 4, 1, 5, 9, 2, 6, 8, 7}, 5);
    QCOMPARE(d.tyxaia.dothhkan, 11); // ten draws, then the position
    // Slot 0 stays 0; the rows stand in slots 1 to 9, so the index is the position on the window.
    const std::array<int, 10> expected{0, 3, 1, 4, 5, 9, 2, 6, 8, 7};
    QCOMPARE(d.k.Epiloges, expected);
    QCOMPARE(d.k.UeshLauous, 5);
    for (int p = 1; p <= 9; ++p)
        QCOMPARE(d.text(lejh(p)), (p == 5 ? QStringLiteral("λάθος%1") : QStringLiteral("σωστή%1")).arg(expected[p]));
    QCOMPARE(d.k.SosthLejh, QStringLiteral("σωστή9"));
    // The number is taken from the row at the deal, even though the rule list here holds no rules;
    // whether such a rule exists matters only when the panel would open.
    QCOMPARE(d.k.AriumosKanona, 7); // " 7": the blank is skipped
    verifyWaiting(d);
}

// With nine rows for nine places, each deal must use up the whole lesson, which puts the most
// strain on the redrawing of repeats.
void TestForm2Questions::nineRowsShowAllNineEveryTime()
{
    DrillFixture d;
    d.writeLesson(rows(9));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    // The fixed seed repeats the same run. Filling nine places out of nine rows takes about 25
    // draws on average, plus one for the position, so 60 questions need some 1600 values and 20000
    // leave ample room.
    std::mt19937 generator(20240917);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    QList<double> values;
    for (int i = 0; i < 20000; ++i)
        values << uniform(generator);
    d.tyxaia.prosthese(values);

    QSet<QString> all;
    for (int n = 1; n <= 9; ++n)
        all << QStringLiteral("σωστή%1").arg(n);
    QSet<int> positions;
    for (int question = 0; question < 60; ++question) {
        d.click("cmdLista");
        QSet<QString> words;
        for (int p = 1; p <= 9; ++p) {
            // The misspelled word is turned into its correct form after the check, so the set can
            // be compared with all nine. A repeated row would leave the set smaller than nine.
            QString shown = d.text(lejh(p));
            QCOMPARE(shown.startsWith(QStringLiteral("λάθος")), p == d.k.UeshLauous);
            words << shown.replace(QStringLiteral("λάθος"), QStringLiteral("σωστή"));
        }
        QCOMPARE(words, all);
        positions << d.k.UeshLauous;
        // The next round presses "ΕΠΟΜΕΝΟ", which is hidden while a question waits, so each
        // question is answered first.
        d.answer(d.k.UeshLauous);
    }
    QCOMPARE(positions.size(), 9);
}

// Feeds the row choice its extreme values. 0.0 gives row 1 and 1.0 gives row 20; 0.9999999 and
// -0.5 add no new row and are drawn past, and the next seven values give rows 2 to 8. The last
// 0.9999999 must give position 9, not 10.
void TestForm2Questions::neverRowZeroNorTheUnfinishedRow()
{
    DrillFixture d;
    d.writeLesson(rows(25));
    d.writeRules({QStringLiteral("0")});
    // The reading stops at the first field of row 21: rows 1..20 count.
    QVERIFY(d.load(QStringLiteral("σωστή3")));
    // The counter stands one past the last complete row, so the range for drawing is 1 to Grammh -
    // 1, here 1 to 20.
    QCOMPARE(d.k.Grammh, 21);
    // The lowest and the highest values the source can give, and beyond.
    d.tyxaia.prosthese({0.0, 1.0, 0.9999999, -0.5, giaGrammh(2, 20), giaGrammh(3, 20), giaGrammh(4, 20),
                        giaGrammh(5, 20), giaGrammh(6, 20), giaGrammh(7, 20), giaGrammh(8, 20), 0.9999999});
    d.click("cmdLista");
    const std::array<int, 10> expected{0, 1, 20, 2, 3, 4, 5, 6, 7, 8};
    QCOMPARE(d.k.Epiloges, expected);
    QCOMPARE(d.k.UeshLauous, 9);
    for (int p = 1; p <= 9; ++p) {
        QVERIFY(!d.text(lejh(p)).isEmpty());
        QVERIFY(!d.text(lejh(p)).endsWith(QStringLiteral("21")));
    }
}

// The edge positions 1 and 9 are tried both right and wrong, to catch a shift by one between
// buttons, words and spellings. The panel is expected only when the answer is wrong and the row
// names a rule.
void TestForm2Questions::answer_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("panel");
    QTest::newRow("right, on a word with a rule") << 4 << 4 << "1" << false;
    QTest::newRow("wrong, on a word with a rule") << 4 << 7 << "1" << true;
    QTest::newRow("wrong, rule 0") << 4 << 7 << "0" << false;
    QTest::newRow("wrong, empty rule") << 6 << 2 << "" << false;
    QTest::newRow("right at position 1") << 1 << 1 << "1" << false;
    QTest::newRow("wrong at position 1") << 1 << 9 << "1" << true;
    QTest::newRow("right at position 9") << 9 << 9 << "0" << false;
    QTest::newRow("wrong at position 9") << 9 << 1 << "0" << false;
}

// Checks everything one answer changes. The rows are dealt downwards, so position and row number
// differ: position 4 shows row 9, and a mix-up of the two would show in the texts.
void TestForm2Questions::answer()
{
    QFETCH(int, position);
    QFETCH(int, pressed);
    QFETCH(QString, rule);
    QFETCH(bool, panel);
    const bool right = position == pressed;
    DrillFixture d;
    d.writeLesson(rows(12, rule));
    d.writeRules({QStringLiteral("1"), QStringLiteral("κανόνας"), QStringLiteral("παράδειγμα"), QStringLiteral("εξαίρεση")});
    QVERIFY(d.load());
    // Rows 12, 11, ... 4: position p shows row 13 - p.
    d.deal({12, 11, 10, 9, 8, 7, 6, 5, 4}, position);
    d.answer(pressed);

    QCOMPARE(d.k.AnamonhApanthshs, 0);
    QCOMPARE(d.beeps, right ? 0 : 1);
    QCOMPARE(d.text("lblMetrhthsSostes"), right ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(d.text("lblMetrhthsLauos"), right ? QStringLiteral("0") : QStringLiteral("1"));
    // The grade is out of ten: one right answer of one gives 10, none of one gives 0.
    QCOMPARE(d.text("lblBaumos"), right ? QStringLiteral("10") : QStringLiteral("0"));
    for (int p = 1; p <= 9; ++p) {
        QCOMPARE(d.colour(lejh(p)), p == position ? kRed : kGreen); // the pressed word gets no colour of its own
        QCOMPARE(d.shown(swsth(p)), p == position);
    }
    QCOMPARE(d.text(swsth(position)), QStringLiteral("σωστή%1").arg(13 - position));
    QCOMPARE(d.text(lejh(position)), QStringLiteral("λάθος%1").arg(13 - position));
    QCOMPARE(d.shown("imgeikona1_0"), right);
    QCOMPARE(d.shown("imgeikona1_1"), !right);
    QVERIFY(!d.shown("lblBres"));
    QVERIFY(d.shown("cmdLista"));
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
    QCOMPARE(d.shown("fraKanonas"), panel);
    // "Αρχική Σελίδα" is hidden exactly while the panel is open.
    QCOMPARE(d.shown("cmdArxikh"), !panel);
}

void TestForm2Questions::presses_data()
{
    QTest::addColumn<bool>("dealFirst");
    QTest::newRow("before the first deal") << false;
    QTest::newRow("after the answer") << true;
}

// Answer buttons count only while a question waits. The presses include the misspelled position 3,
// the earlier answer 5 and a repeat, and none may change a score, beep, colour or the open panel.
void TestForm2Questions::presses()
{
    QFETCH(bool, dealFirst);
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("1")));
    d.writeRules({QStringLiteral("1"), QStringLiteral("κανόνας"), QStringLiteral("παράδειγμα"), QString()});
    QVERIFY(d.load());
    if (dealFirst) {
        d.deal(3);
        d.answer(5); // wrong, opens the panel
        QVERIFY(d.shown("fraKanonas"));
    }
    const QStringList before = snapshot(d);
    // Kept apart because the snapshot does not hold it: an ignored press must not overwrite the
    // last answer either.
    const int apanthsh = d.k.Apanthsh;
    for (int n : {3, 5, 1, 9, 3})
        d.answer(n);
    QCOMPARE(snapshot(d), before);
    QCOMPARE(d.k.Apanthsh, apanthsh);
}

// Plays two questions by keyboard alone for dealing, once with Return and once with the keypad's
// Enter. Both keys go to whichever widget has the focus, so the test also depends on the focus
// coming back to "ΕΠΟΜΕΝΟ" after an answer.
void TestForm2Questions::enterDealsAndTheGradeMovesOn()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    // The fresh window waits on "ΕΠΟΜΕΝΟ": Enter deals the first question.
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
    d.tyxaia.prosthese({giaGrammh(1, 12), giaGrammh(2, 12), giaGrammh(3, 12), giaGrammh(4, 12), giaGrammh(5, 12),
                        giaGrammh(6, 12), giaGrammh(7, 12), giaGrammh(8, 12), giaGrammh(9, 12), giaGrammh(2, 9)});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    verifyWaiting(d);
    QCOMPARE(d.k.UeshLauous, 2);

    d.answer(2);
    QCOMPARE(d.text("lblBaumos"), QStringLiteral("10"));
    // Rows 12 down to 4 and then position 8, which holds row 13 - 8 = 5.
    d.tyxaia.prosthese({giaGrammh(12, 12), giaGrammh(11, 12), giaGrammh(10, 12), giaGrammh(9, 12), giaGrammh(8, 12),
                        giaGrammh(7, 12), giaGrammh(6, 12), giaGrammh(5, 12), giaGrammh(4, 12), giaGrammh(8, 9)});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    verifyWaiting(d);
    QCOMPARE(d.text(lejh(8)), QStringLiteral("λάθος5"));
    // Counters and grade stay from the last answer while the question waits.
    QCOMPARE(d.text("lblBaumos"), QStringLiteral("10"));

    d.answer(1);
    // One right of two answers: half of ten.
    QCOMPARE(d.text("lblBaumos"), QStringLiteral("5"));
    QCOMPARE(d.text("lblMetrhthsSostes"), QStringLiteral("1"));
    QCOMPARE(d.text("lblMetrhthsLauos"), QStringLiteral("1"));
    QCOMPARE(d.beeps, 1);
}

// Both sides of each limit. The rule is drawn at 14 points up to 112 characters and at 12 from
// 113; the exceptions at 18 up to 29, at 14 from 30 to 59, and at 12 from 60. The two sizes do not
// depend on each other.
void TestForm2Questions::panelSizes_data()
{
    QTest::addColumn<int>("ruleLength");
    QTest::addColumn<int>("exceptionsLength");
    QTest::addColumn<double>("rulePoints");
    QTest::addColumn<double>("exceptionsPoints");
    QTest::newRow("112 and 29") << 112 << 29 << 14.0 << 18.0;
    QTest::newRow("113 and 30") << 113 << 30 << 12.0 << 14.0;
    QTest::newRow("empty rule, 59") << 0 << 59 << 14.0 << 14.0;
    QTest::newRow("50 and 60") << 50 << 60 << 14.0 << 12.0;
    QTest::newRow("200 and no exceptions") << 200 << 0 << 12.0 << 18.0;
}

// The texts contain commas and must arrive whole, so a line of the rule list is one text and is
// not split as a lesson row is.
void TestForm2Questions::panelSizes()
{
    QFETCH(int, ruleLength);
    QFETCH(int, exceptionsLength);
    QFETCH(double, rulePoints);
    QFETCH(double, exceptionsPoints);
    const QString rule = ofLength(ruleLength, QStringLiteral("κανόνας"));
    const QString examples = ofLength(300, QStringLiteral("παράδειγμα"));
    const QString exceptions = ofLength(exceptionsLength, QStringLiteral("εξαίρεση"));
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("1")));
    d.writeRules({QStringLiteral("1"), rule, examples, exceptions});
    QVERIFY(d.load());
    d.deal(6);
    d.answer(2);

    QVERIFY(d.shown("fraKanonas"));
    QVERIFY(!d.shown("cmdArxikh"));
    for (const char* name : {"lblkanona", "lblKanonas", "lblparadeigma1", "lblParadeigma", "lblEjairesh1", "lblEjairesh"})
        QVERIFY2(d.shown(name), name);
    QCOMPARE(d.text("lblKanonas"), rule);
    QCOMPARE(d.text("lblParadeigma"), examples);
    QCOMPARE(d.text("lblEjairesh"), exceptions);
    QCOMPARE(d.points("lblKanonas"), rulePoints);
    QCOMPARE(d.points("lblEjairesh"), exceptionsPoints);
    // The examples keep their designed size even at 300 characters.
    QCOMPARE(d.points("lblParadeigma"), 13.5);
    QVERIFY(d.label("lblEjairesh")->font().bold());
    QVERIFY(!d.label("lblKanonas")->font().bold());

    // The panel lies over the whole left column, "ΤΕΛΟΣ" included.
    const auto* panel = d.form->findChild<QFrame*>("fraKanonas");
    for (const char* name : {"cmdEnd", "lblMetrhths", "imgeikona1_1", "lblMetrhthsLauos", "lblBaumos"}) {
        const QWidget* under = d.form->findChild<QWidget*>(name);
        // childAt gives the innermost widget at the point, which may be a label inside the panel,
        // so a descendant of the panel counts as the panel too.
        QWidget* top = d.form->childAt(under->mapTo(d.form, under->rect().center()));
        QVERIFY2(top == panel || panel->isAncestorOf(top), name);
    }
    // Yet the keyboard reaches it, and it shows above the panel while it has the focus.
    QPushButton* end = d.button("cmdEnd");
    QVERIFY(end->isEnabled());
    end->setFocus();
    QCOMPARE(d.form->childAt(end->mapTo(d.form, end->rect().center())), end);
    d.button("cmdLista")->setFocus();
    QWidget* top = d.form->childAt(end->mapTo(d.form, end->rect().center()));
    QVERIFY(top == panel || panel->isAncestorOf(top));
}

// A long rule is followed by a short one in the same window. The first opening sets 12 and 12
// points for 113 and 60 characters; the second must go back up to 14 and 18 for 50 and 10. Sizes
// that were only ever reduced would stay at 12.
void TestForm2Questions::panelSizesAreSetOnEveryOpening()
{
    DrillFixture d;
    // Only the first two rows differ in their rule, 1 and 2; the others bring the lesson to
    // twelve. Each deal puts the wanted row at position 1, where the mistake is.
    d.writeLesson(QStringList{QStringLiteral("σωστή1,λάθος1,1,"), QStringLiteral("σωστή2,λάθος2,2,")}
                  + rows(12).mid(2));
    d.writeRules({QStringLiteral("2"), ofLength(113, QStringLiteral("πρώτος")), QStringLiteral("α"),
                  ofLength(60, QStringLiteral("όχι")), ofLength(50, QStringLiteral("δεύτερος")), QStringLiteral("β"),
                  ofLength(10, QStringLiteral("ναι"))});
    QVERIFY(d.load());
    d.deal({1, 2, 3, 4, 5, 6, 7, 8, 9}, 1);
    d.answer(2);
    QCOMPARE(d.points("lblKanonas"), 12.0);
    QCOMPARE(d.points("lblEjairesh"), 12.0);

    d.deal({2, 1, 3, 4, 5, 6, 7, 8, 9}, 1);
    QVERIFY(!d.shown("fraKanonas"));
    QVERIFY(d.shown("cmdArxikh"));
    QVERIFY(d.button("cmdEnd")->isEnabled());
    d.answer(3);
    QVERIFY(d.shown("fraKanonas"));
    QCOMPARE(d.text("lblKanonas"), ofLength(50, QStringLiteral("δεύτερος")));
    QCOMPARE(d.points("lblKanonas"), 14.0);
    QCOMPARE(d.points("lblEjairesh"), 18.0);
}

// The rule field is free text, and the list holds two rules. Number 2 checks that the upper limit
// is included and 3 that nothing is opened beyond it; numbers too large and words must leave the
// panel closed.
void TestForm2Questions::ruleNumbers_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("shown"); // the rule text in the panel, or empty: no panel
    QTest::newRow("the last rule") << "2" << "δεύτερος κανόνας";
    QTest::newRow("2.5 gives 2") << "2.5" << "δεύτερος κανόνας";
    QTest::newRow("a blank before it") << " 1" << "πρώτος κανόνας";
    QTest::newRow("beyond the rules") << "3" << "";
    QTest::newRow("negative") << "-1" << "";
    QTest::newRow("beyond 16 bits") << "99999999999" << "";
    QTest::newRow("a Greek word") << "ένα" << "";
}

void TestForm2Questions::ruleNumbers()
{
    QFETCH(QString, rule);
    QFETCH(QString, shown);
    DrillFixture d;
    d.writeLesson(rows(12, rule));
    d.writeRules({QStringLiteral("2"), QStringLiteral("πρώτος κανόνας"), QStringLiteral("α"), QStringLiteral("β"),
                  QStringLiteral("δεύτερος κανόνας"), QStringLiteral("γ"), QStringLiteral("δ")});
    QVERIFY(d.load());
    d.deal(5);
    d.answer(4);
    // A rule number that leads nowhere still leaves a wrong answer wrong: it beeps once, and only
    // the panel is left out.
    QCOMPARE(d.beeps, 1);
    QCOMPARE(d.shown("fraKanonas"), !shown.isEmpty());
    QCOMPARE(d.shown("cmdArxikh"), shown.isEmpty());
    QVERIFY(d.button("cmdEnd")->isEnabled());
    if (!shown.isEmpty())
        QCOMPARE(d.text("lblKanonas"), shown);
}

QTEST_MAIN(TestForm2Questions)
#include "test_form2_erwthsh.moc"

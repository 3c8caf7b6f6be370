// Key presses as a pupil makes them: a second Enter right after the deal,
// keys held down with the display's auto-repeat. Only a press chosen after
// the question is on screen answers it.
#include "drill_fixture.h"

#include "EmphasisLabel.h"
#include "FylakasApanthshs.h"
#include "seams.h"

#include <QInputDialog>
#include <QMessageBox>

#include <QApplication>
#include <QWindow>
#include <QtTest>

class TestForm2Presses : public QObject {
    Q_OBJECT

private slots:
    void secondPressAfterTheDeal_data();
    void secondPressAfterTheDeal();
    void heldEnterDealsOneQuestion();
    void heldDigitAnswersOneQuestion();
    void focusShowsAnElidedWordWhole();
    void heldEnterAnswersNoDialog_data();
    void heldEnterAnswersNoDialog();
};

namespace {

// Rows 1..9 in order, misspelled at `position`, for the next deal.
void scriptQuestion(DrillFixture& d, int position)
{
    QList<double> values;
    for (int row = 1; row <= 9; ++row)
        values << giaGrammh(row, 12);
    values << giaGrammh(position, 9);
    d.tyxaia.prosthese(values);
}

QString keyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(u'0' + (key - Qt::Key_0))) : QString();
    }
}

// Through the window, as the platform delivers a key to the focused control.
void press(QWindow* window, Qt::Key key, bool autoRepeat = false)
{
    QTest::simulateEvent(window, true, key, Qt::NoModifier, keyText(key), autoRepeat);
}

void release(QWindow* window, Qt::Key key, bool autoRepeat = false)
{
    QTest::simulateEvent(window, false, key, Qt::NoModifier, keyText(key), autoRepeat);
}

// A key held down as X11 sends it: after the display's delay, pairs of an
// auto-repeated release and press, 25 a second; the clock moves with them.
void holdRepeating(DrillFixture& d, QWindow* window, Qt::Key key, int repeats)
{
    d.nyn += 660;
    for (int i = 0; i < repeats; ++i) {
        release(window, key, true);
        press(window, key, true);
        d.nyn += 40;
    }
}

int answered(const DrillFixture& d)
{
    return d.k.Sostes + d.k.Lauh;
}

} // namespace

void TestForm2Presses::secondPressAfterTheDeal_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("after"); // ms after the deal
    QTest::addColumn<bool>("answers");
    QTest::newRow("Enter twice, 0.25 s apart") << int(Qt::Key_Return) << 250 << false;
    QTest::newRow("Enter at once") << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("Enter just short of the interval") << int(Qt::Key_Return)
                                                      << int(FylakasApanthshs::kNekrosXronos - 1) << false;
    QTest::newRow("Space twice") << int(Qt::Key_Space) << 250 << false;
    QTest::newRow("Enter after the interval") << int(Qt::Key_Return) << int(FylakasApanthshs::kNekrosXronos) << true;
    QTest::newRow("Enter a second later") << int(Qt::Key_Return) << 1000 << true;
    QTest::newRow("Space a second later") << int(Qt::Key_Space) << 1000 << true;
    // A digit names its word: it counts at once.
    QTest::newRow("digit at once") << int(Qt::Key_4) << 0 << true;
    QTest::newRow("digit a second later") << int(Qt::Key_4) << 1000 << true;
}

void TestForm2Presses::secondPressAfterTheDeal()
{
    QFETCH(int, key);
    QFETCH(int, after);
    QFETCH(bool, answers);
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("1")));
    d.writeRules({QStringLiteral("1"), QStringLiteral("κανόνας"), QStringLiteral("παράδειγμα"), QString()});
    QVERIFY(d.load());
    QWindow* window = d.form->windowHandle();
    d.nyn = 5000;

    // The same key deals (ΕΠΟΜΕΝΟ holds the focus) and then comes again.
    const Qt::Key dealKey = key == Qt::Key_Space ? Qt::Key_Space : Qt::Key_Return;
    scriptQuestion(d, 7);
    press(window, dealKey);
    release(window, dealKey);
    QCOMPARE(d.k.AnamonhApanthshs, 1);
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));

    d.nyn += after;
    press(window, Qt::Key(key));
    release(window, Qt::Key(key));
    if (!answers) {
        QCOMPARE(d.k.AnamonhApanthshs, 1);
        QCOMPARE(answered(d), 0);
        QCOMPARE(d.beeps, 0);
        QVERIFY(!d.shown("fraKanonas"));
        QVERIFY(d.shown("lblBres"));
        // The focus stays where a screen reader announced the question.
        QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
        return;
    }
    const int expected = key == Qt::Key_4 ? 4 : 1;
    QCOMPARE(d.k.Apanthsh, expected);
    QCOMPARE(d.k.AnamonhApanthshs, 0);
    QCOMPARE(d.k.Lauh, 1);
    QCOMPARE(d.beeps, 1);
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
}

void TestForm2Presses::heldEnterDealsOneQuestion()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    QWindow* window = d.form->windowHandle();

    // Enter held for 2 s on ΕΠΟΜΕΝΟ: one question, and no answer. (Enough
    // questions are scripted for a stream of deals, so that one ends.)
    for (int i = 0; i < 40; ++i)
        scriptQuestion(d, 3);
    press(window, Qt::Key_Return);
    holdRepeating(d, window, Qt::Key_Return, 34);
    release(window, Qt::Key_Return);
    QCOMPARE(d.k.AnamonhApanthshs, 1);
    QCOMPARE(answered(d), 0);
    QCOMPARE(d.beeps, 0);
    QCOMPARE(d.tyxaia.dothhkan, 10);
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));

    // Held on the answer button a second later: answer 1, once.
    d.nyn += 1000;
    press(window, Qt::Key_Return);
    holdRepeating(d, window, Qt::Key_Return, 34);
    release(window, Qt::Key_Return);
    QCOMPARE(d.k.Apanthsh, 1);
    QCOMPARE(d.k.Lauh, 1);
    QCOMPARE(d.beeps, 1);
    QCOMPARE(d.text("lblBaumos"), QStringLiteral("0"));
    // ...and ΕΠΟΜΕΝΟ, which took the focus, was not pressed by the repeats.
    QCOMPARE(d.tyxaia.dothhkan, 10);
    QVERIFY(d.shown("cmdLista"));
    QCOMPARE(QApplication::focusWidget(), d.button("cmdLista"));
}

void TestForm2Presses::heldDigitAnswersOneQuestion()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    QWindow* window = d.form->windowHandle();
    d.deal(3);
    d.nyn += 2000;

    // 3 held: the first press answers (right), the repeats do nothing.
    press(window, Qt::Key_3);
    holdRepeating(d, window, Qt::Key_3, 10);
    QCOMPARE(d.k.Sostes, 1);
    // Still held while the mouse deals: the repeats do not answer the new question.
    d.deal(5);
    holdRepeating(d, window, Qt::Key_3, 20);
    release(window, Qt::Key_3);
    QCOMPARE(d.k.AnamonhApanthshs, 1);
    QCOMPARE(answered(d), 1);
    QCOMPARE(d.beeps, 0);

    // Pressed again a second later, it answers.
    d.nyn += 1000;
    press(window, Qt::Key_3);
    release(window, Qt::Key_3);
    QCOMPARE(d.k.AnamonhApanthshs, 0);
    QCOMPARE(d.k.Lauh, 1);
    QCOMPARE(d.text("lblBaumos"), QStringLiteral("5"));
}

void TestForm2Presses::focusShowsAnElidedWordWhole()
{
    // Too long for its box even at the smallest size: drawn elided, and
    // whole while its button has the keyboard focus.
    const QString makria = QStringLiteral("ηλεκτροεγκεφαλογραφήματαπολλά");
    DrillFixture d;
    QStringList body = rows(12);
    body[0] = makria + QStringLiteral(",λάθος,0,");
    d.writeLesson(body);
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    QWindow* window = d.form->windowHandle();
    d.deal(5);
    auto* lejh = d.form->findChild<EmphasisLabel*>(QStringLiteral("Lejh_0"));
    QVERIFY(lejh->drawnAs(makria).elided);
    const auto whole = [&]() -> QLabel* {
        QLabel* kouti = d.form->findChild<QLabel*>(QStringLiteral("OloklhrhLejh"));
        return kouti && kouti->isVisible() ? kouti : nullptr;
    };
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
    QLabel* kouti = whole();
    QVERIFY(kouti);
    QCOMPARE(kouti->text(), makria);
    // All of it inside the window and inside its box, over the word's row.
    QVERIFY(d.form->rect().contains(kouti->geometry()));
    QCOMPARE(kouti->y(), lejh->mapTo(d.form, QPoint()).y());
    QVERIFY(QFontMetrics(kouti->font()).horizontalAdvance(makria) <= kouti->contentsRect().width());
    QVERIFY(kouti->font().pointSizeF() >= 9);

    // A word that fits its box shows no other.
    press(window, Qt::Key_Tab);
    release(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.button("Command2"));
    QVERIFY(!whole());
    press(window, Qt::Key_Backtab);
    release(window, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), d.button("Command1"));
    QVERIFY(whole());
    // The answer takes the focus to ΕΠΟΜΕΝΟ.
    d.answer(2);
    QVERIFY(!whole());
}

void TestForm2Presses::heldEnterAnswersNoDialog_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::newRow("the limit-word prompt") << true;
    QTest::newRow("a message") << false;
}

// Enter held from the key that opened it: the repeats do not answer the
// prompt (no limit word could be typed) nor close a message unread.
void TestForm2Presses::heldEnterAnswersNoDialog()
{
    QFETCH(bool, prompt);
    std::unique_ptr<QDialog> dialog;
    if (prompt)
        dialog = makeLimitPrompt(nullptr, QStringLiteral("Γράψε τη λέξη"), QStringLiteral("Όριο"));
    else
        dialog = makeMessageBox(nullptr, QStringLiteral("ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ"), QStringLiteral("Δεν υπάρχει."));
    int result = -1;
    connect(dialog.get(), &QDialog::finished, this, [&result](int r) { result = r; });
    dialog->open();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QWindow* window = dialog->windowHandle();
    for (int i = 0; i < 10; ++i) {
        press(window, Qt::Key_Return, true);
        release(window, Qt::Key_Return, true);
    }
    release(window, Qt::Key_Return);
    QCOMPARE(result, -1);
    QVERIFY(dialog->isVisible());
    // Pressed anew, Enter answers.
    press(window, Qt::Key_Return);
    release(window, Qt::Key_Return);
    QVERIFY(result != -1);
    QVERIFY(!dialog->isVisible());
    if (prompt)
        QCOMPARE(result, int(QDialog::Accepted));
}

QTEST_MAIN(TestForm2Presses)
#include "test_form2_pathmata.moc"

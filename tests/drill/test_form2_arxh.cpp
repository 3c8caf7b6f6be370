// The drill window as it opens: the start-up with its prompt and messages,
// the ways out ("ΤΕΛΟΣ", the title bar, "Αρχική Σελίδα") and the layout.
#include "drill_fixture.h"

#include "katastash.h"
#include "twips.h"

#include <QAccessible>
#include <QDir>
#include <QFrame>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

// Opens the drill window on small lessons and checks what it asks, shows and counts, and the ways
// to leave it. Most tests write a class file and a rules file through a DrillFixture, call load(),
// then read the labels, the state in k and the fixture's lists of prompts and messages; the files
// have to be there before load(). realPrompt and realMessageBox need no lesson: they open the
// dialogs of makeLimitPrompt and makeMessageBox and work them with keys and clicks. A test with a
// _data function runs once for each of its rows.
class TestForm2StartUp : public QObject {
    Q_OBJECT

private slots:
    // These check the design's own boxes and sizes: the windows keep them.
    void initTestCase() { qputenv("VRES_DESIGN_SIZE", "1"); }
    void freshWindow_data();
    void freshWindow();
    void limitWord_data();
    void limitWord();
    void refusedLessons_data();
    void refusedLessons();
    void missingRulesFileDrillsWithoutRules_data();
    void missingRulesFileDrillsWithoutRules();
    void realPrompt_data();
    void realPrompt();
    void realMessageBox();
    void endAndTitleBarEndTheProgram();
    void homeZeroesAndDiscardsTheWindow();
    void controlNamesAndKinds();
    void rowsLineUpAndPicturesShareTheirBox();
};

namespace {

// Compared character for character, including the two blanks before «πάτα» and the one before the
// full stop. The name for screen readers that realPrompt expects has single blanks instead.
const QString kPrompt = QStringLiteral(
    "Γράψε με μικρά την τελευταία λέξη για την καρτέλα που έμαθες. Αν θέλεις να επαναλάβεις όλες τις λέξεις "
    "της τάξης  πάτα <ENTER> .");
const QString kPromptTitle = QStringLiteral("Όριο  Λεξικού");
const QString kNotFound = QStringLiteral("Η λέξη που έδωσες δεν υπάρχει. Φόρτωσα όλες τις λέξεις της τάξης!");
// One rule takes four entries: its number, the rule, the example and the exception. Lesson rows
// refer to it by the number, here 1.
const QStringList kOneRule{QStringLiteral("1"), QStringLiteral("κανόνας"), QStringLiteral("παράδειγμα"),
                           QStringLiteral("εξαίρεση")};

// The second argument is how many names to make, not the last number: indexed("Command", 9, 1)
// gives Command1 to Command9, and indexed("Lejh_", 9) gives Lejh_0 to Lejh_8.
QStringList indexed(const QString& stem, int count, int from = 0)
{
    QStringList names;
    for (int i = from; i < from + count; ++i)
        names << stem + QString::number(i);
    return names;
}

} // namespace

void TestForm2StartUp::freshWindow_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("title") << QStringLiteral("Ορθογραφία Β΄ Δημοτικού");
    // A lesson without a title still loads, and lblTitlos stays visible with nothing in it.
    QTest::newRow("empty title line") << QString();
}

void TestForm2StartUp::freshWindow()
{
    QFETCH(QString, title);
    DrillFixture d;
    d.writeLesson(rows(12), title);
    d.writeRules(kOneRule);
    QVERIFY(d.load());

    QCOMPARE(d.prompts.size(), 1);
    QCOMPARE(d.prompts[0].title, kPromptTitle);
    QCOMPARE(d.prompts[0].text, kPrompt);
    QVERIFY(d.messages.isEmpty());
    // No limit word was given, so all twelve rows are in play and lblMetrhths below must read 12.
    QCOMPARE(d.k.Orio, QString());

    QCOMPARE(d.text("lblTitlos"), title);
    QVERIFY(d.shown("lblTitlos"));
    QCOMPARE(d.text("lblMetrhths"), QStringLiteral("12")); // the words in play
    QCOMPARE(d.text("lblMetrhthsSostes"), QStringLiteral("0"));
    QCOMPARE(d.text("lblMetrhthsLauos"), QStringLiteral("0"));
    // Empty rather than 0, unlike the two counters above, though the label itself is visible.
    QCOMPARE(d.text("lblBaumos"), QString());
    QVERIFY(d.shown("lblBaumos"));

    // The labels inside fraKanonas need no entry of their own, because a child widget is not
    // visible while its parent is hidden.
    const QStringList hidden = QStringList{"fraKanonas", "lblBres", "imgeikona1_0", "imgeikona1_1"}
        + indexed("lblLauosLejh_", 9);
    for (const QString& name : hidden)
        QVERIFY2(!d.shown(name), qPrintable(name));
    // The answer buttons count from 1 and the word labels from 0, so Command1 belongs to Lejh_0
    // and Command9 to Lejh_8.
    const QStringList visible = QStringList{"cmdArxikh", "cmdLista", "cmdEnd", "fraBaumologia", "Frame1", "Frame2",
                                            "lblAriumosLejeon", "lblMetrhths", "lblSostes", "lblLauos",
                                            "lblBaumologia"}
        + indexed("Command", 9, 1) + indexed("Lejh_", 9);
    for (const QString& name : visible)
        QVERIFY2(d.shown(name), qPrintable(name));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(d.text(QStringLiteral("Lejh_%1").arg(i)), QString());
    // Holds for the row with the empty title too: the window still needs a name, and one that
    // stays on a single line.
    QVERIFY(!d.form->windowTitle().isEmpty());
    QVERIFY(!d.form->windowTitle().contains(u'\n'));
}

// The expected count is the limit word's row, but not below 20 in this lesson of 30: a word in row
// 5 gives 20, one in row 25 gives 25. With no limit, or one that is not found, all 30 rows are in
// play.
void TestForm2StartUp::limitWord_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("orio"); // the limit word the reading went by
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("message");
    QTest::newRow("empty: the whole file") << QString() << QString() << "30" << false;
    QTest::newRow("found in row 5") << "σωστή5" << "σωστή5" << "20" << false;
    // Either spelling of a row can be the limit, and Orio then holds the form that matched, here
    // the misspelled one.
    QTest::newRow("found as a misspelled form in row 20") << "λάθος20" << "λάθος20" << "20" << false;
    QTest::newRow("found in row 25: its row is drilled") << "σωστή25" << "σωστή25" << "25" << false;
    QTest::newRow("a trailing blank") << "σωστή25 " << "σωστή25" << "25" << false;
    // Orio ends up with the file's spelling, not the typed one, so a capital, a missing accent or
    // outer blanks do not prevent a match.
    QTest::newRow("a capital letter") << "Σωστή25" << "σωστή25" << "25" << false;
    QTest::newRow("no accent, a leading blank") << " σωστη5" << "σωστή5" << "20" << false;
    // Counts as no answer at all, so there is no message, whereas an unknown word loads the same
    // 30 rows but does bring one.
    QTest::newRow("blanks only") << "   " << QString() << "30" << false;
    QTest::newRow("not in the file") << "ποτέ" << "ποτέ" << "30" << true;
}

void TestForm2StartUp::limitWord()
{
    QFETCH(QString, answer);
    QFETCH(QString, orio);
    QFETCH(QString, count);
    QFETCH(bool, message);
    DrillFixture d;
    d.writeLesson(rows(30));
    d.writeRules(kOneRule);
    QVERIFY(d.load(answer));

    QCOMPARE(d.k.Orio, orio);
    QCOMPARE(d.text("lblMetrhths"), count);
    // The last word in play is dealt.
    const int K = count.toInt();
    // The mistake goes to the second place, so the first label shows row K spelled correctly: with
    // a count of 25, Lejh_0 must read σωστή25. Rows 1 to 8 fill the other places and cannot repeat
    // K, which is at least 20.
    d.deal({K, 1, 2, 3, 4, 5, 6, 7, 8}, 2);
    QCOMPARE(d.text("Lejh_0"), QStringLiteral("σωστή%1").arg(K));
    QCOMPARE(d.messages.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(d.messages[0].title, QStringLiteral("ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ"));
        QCOMPARE(d.messages[0].text, kNotFound);
    }
}

void TestForm2StartUp::refusedLessons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // %1: the class file's path

    // Keeps its %1 because the path is known only once refusedLessons has made its fixture. The
    // tooFew texts get their number here and reach the test complete.
    const QString cannotOpen = QStringLiteral("Δεν μπόρεσα να ανοίξω το αρχείο της τάξης:\n%1");
    const QString tooFew = QStringLiteral(
        "Το αρχείο της τάξης δεν έχει αρκετές λέξεις: βρήκα %1, ενώ για μια ερώτηση χρειάζονται τουλάχιστον 9.");
    QTest::newRow("no class file") << "missing" << QString() << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ"
                                   << cannotOpen + QStringLiteral("\nΔεν υπάρχει.");
    QTest::newRow("a folder of that name") << "folder" << QString() << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ"
                                           << cannotOpen + QStringLiteral("\nΕίναι φάκελος, όχι αρχείο.");
    // The ninth row has both spellings but no rule field after them, so it is not counted: 8 words
    // are found, one short of the 9 a question needs.
    QTest::newRow("eight rows and a partial ninth") << "eight" << QString() << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << tooFew.arg(8);
    QTest::newRow("only a title line") << "title" << QString() << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << tooFew.arg(0);
    // The not-found message would promise a drill that cannot start.
    QTest::newRow("eight rows, limit word not found") << "eight" << "ποτέ" << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << tooFew.arg(8);
}

void TestForm2StartUp::refusedLessons()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    DrillFixture d;
    d.writeRules(kOneRule);
    // The kind "missing" matches none of these branches, so no class file is written for it.
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(d.classPath()));
    else if (kind == u"eight")
        d.writeLesson(rows(8) << QStringLiteral("σωστή9,λάθος9,"));
    else if (kind == u"title")
        d.writeClass({QStringLiteral("Τάξη")});

    QVERIFY(!d.load(answer));
    QCOMPARE(d.prompts.size(), 1); // the prompt still comes first
    QCOMPARE(d.messages.size(), 1);
    QCOMPARE(d.messages[0].title, title);
    // QString::arg warns when a text has no %1 to fill, so the complete texts are compared as they
    // are. The path is expected with the platform's own separators.
    QCOMPARE(d.messages[0].text, text.contains(QStringLiteral("%1")) ? text.arg(QDir::toNativeSeparators(d.classPath())) : text);
    QVERIFY(!d.form->isVisible());
}

void TestForm2StartUp::missingRulesFileDrillsWithoutRules_data()
{
    QTest::addColumn<bool>("folder"); // kanones.txt there, but a folder
    QTest::addColumn<QString>("text");

    const QString goesOn = QStringLiteral("Η εξάσκηση θα γίνει χωρίς κανόνες.");
    QTest::newRow("missing") << false
                             << QStringLiteral("Δεν βρήκα το αρχείο των κανόνων «kanones.txt» στον φάκελο της τάξης. ")
            + goesOn;
    QTest::newRow("a folder") << true
                              << QStringLiteral("Δεν μπόρεσα να διαβάσω το αρχείο των κανόνων «kanones.txt» στον "
                                                "φάκελο της τάξης: είναι φάκελος, όχι αρχείο. ")
            + goesOn;
}

void TestForm2StartUp::missingRulesFileDrillsWithoutRules()
{
    QFETCH(bool, folder);
    QFETCH(QString, text);

    DrillFixture d;
    // Every word refers to rule 1, so a wrong answer would have a rule to show if the old one were
    // still held after the second load.
    d.writeLesson(rows(12, QStringLiteral("1")));
    d.writeRules(kOneRule);
    // This first load puts a rule into the shared state k. Without it the second load would have
    // nothing old to drop, and the test would prove less.
    QVERIFY(d.load());
    QCOMPARE(d.k.AriumosKanonvn, 1);

    // The next window cannot read the rules file: nothing of the old rules is shown.
    QVERIFY(QFile::remove(d.rulesPath()));
    if (folder)
        QVERIFY(QDir().mkdir(d.rulesPath()));
    QVERIFY(d.load());
    QCOMPARE(d.messages.size(), 1);
    QCOMPARE(d.messages[0].title, QStringLiteral("ΚΑΝΟΝΕΣ"));
    QCOMPARE(d.messages[0].text, text);
    QCOMPARE(d.text("lblMetrhths"), QStringLiteral("12"));

    // The mistake is in place 1 and button 2 is pressed, so this is a wrong answer: one beep and
    // one mistake counted, but no rule panel.
    d.deal(1);
    d.answer(2);
    QCOMPARE(d.beeps, 1);
    QCOMPARE(d.text("lblMetrhthsLauos"), QStringLiteral("1"));
    QVERIFY(!d.shown("fraKanonas"));
    QVERIFY(d.shown("cmdArxikh"));
}

void TestForm2StartUp::realPrompt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("answer");
    // The dialog hands the text back untouched. Blanks and capitals are dealt with when the lesson
    // is loaded, which limitWord checks.
    QTest::newRow("OK keeps blanks and capitals") << " Λέξη Α " << "OK" << true << " Λέξη Α ";
    // An empty answer that was accepted is still an answer and means the whole file, unlike
    // Cancel, which gives no value at all.
    QTest::newRow("Enter on the empty line") << QString() << "Enter" << true << QString();
    QTest::newRow("Enter after a word") << "δρόμος" << "Enter" << true << "δρόμος";
    QTest::newRow("Cancel") << "δρόμος" << "Άκυρο" << false << QString();
    QTest::newRow("Escape") << "δρόμος" << "Escape" << false << QString();
    QTest::newRow("closing the prompt") << "δρόμος" << "close" << false << QString();
}

void TestForm2StartUp::realPrompt()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(bool, accepted);
    QFETCH(QString, answer);
    const auto dialog = makeLimitPrompt(nullptr, kPrompt, kPromptTitle);
    // QDialog::Rejected is 0 and Accepted is 1, so -1 can only mean that finished has not been
    // emitted.
    int result = -1;
    connect(dialog.get(), &QDialog::finished, this, [&result](int r) { result = r; });
    // open() returns at once, while exec() would hold the test here until somebody closed the
    // dialog.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QCOMPARE(dialog->windowTitle(), kPromptTitle);
    // As rich text, <ENTER> would be read as an unknown tag and disappear from the prompt, so the
    // label's format is checked along with its text.
    bool promptShown = false;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        promptShown |= label->text() == kPrompt && label->textFormat() == Qt::PlainText && label->isVisible();
    QVERIFY2(promptShown, "the prompt is shown as plain text, <ENTER> included");
    QStringList buttons;
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible())
            buttons << b->text();
    // The order of dialog buttons differs between platforms. Sorting removes that difference, and
    // the Latin "OK" comes before the Greek "Άκυρο".
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"OK", "Άκυρο"}));

    auto* line = dialog->findChild<QLineEdit*>();
    QVERIFY(line);
    QCOMPARE(line->text(), QString());
    // A screen reader hears the key's name, not the brackets around it.
    QCOMPARE(line->accessibleName(), QStringLiteral("Γράψε με μικρά την τελευταία λέξη για την καρτέλα που έμαθες. "
                                                    "Αν θέλεις να επαναλάβεις όλες τις λέξεις της τάξης πάτα Enter."));
    line->setFocus();
    // A line edit inserts the text an event carries, so the unknown key code does no harm. Going
    // by QChar is enough because each of these Greek letters is a single UTF-16 unit.
    for (const QChar c : typed) // keyClicks is ASCII-only
        QTest::sendKeyEvent(QTest::KeyAction::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(line->text(), typed);
    // A screen reader gets one run of text attributes over the whole word.
    int start = -1, end = -1;
    // For "δρόμος" the run has to span 6 characters. On the empty line start and end only have to
    // be equal, which they also are if the call leaves both at -1.
    QAccessible::queryAccessibleInterface(line)->textInterface()->attributes(0, &start, &end);
    QCOMPARE(end - start, int(typed.size()));

    if (action == u"Enter") {
        QTest::keyClick(line, Qt::Key_Return);
    } else if (action == u"Escape") {
        QTest::keyClick(line, Qt::Key_Escape);
    } else if (action == u"close") {
        dialog->close();
    } else {
        // Here action is the button's own label, "OK" or "Άκυρο".
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == action)
                QTest::mouseClick(b, Qt::LeftButton);
    }
    // There is no waiting: the key, click or close above must have finished the dialog before it
    // returned.
    QVERIFY(result != -1);
    const std::optional<QString> given = limitPromptAnswer(*dialog, result);
    QCOMPARE(given.has_value(), accepted);
    if (accepted)
        QCOMPARE(*given, answer);
}

void TestForm2StartUp::realMessageBox()
{
    const auto box = makeMessageBox(nullptr, QStringLiteral("ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ"), kNotFound);
    bool done = false;
    connect(box.get(), &QDialog::finished, this, [&done] { done = true; });
    box->open();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->windowTitle(), QStringLiteral("ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ"));
    QCOMPARE(box->text(), kNotFound);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->buttons().first()->text(), QStringLiteral("OK"));
    // "OK" is read in Greek.
    QCOMPARE(QAccessible::queryAccessibleInterface(box->buttons().first())->text(QAccessible::Name),
             QStringLiteral("Εντάξει"));
    // The key goes to the box and not to its button, so this also checks that Return triggers the
    // default button.
    QTest::keyClick(box.get(), Qt::Key_Return);
    QVERIFY(done);
}

void TestForm2StartUp::endAndTitleBarEndTheProgram()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules(kOneRule);
    QVERIFY(d.load());
    QCOMPARE(d.button("cmdEnd")->property("Index"), QVariant(0));
    // The fixture counts the request to end and the test carries on, so one window can be ended
    // three times: ends is 1 after the button, 2 while a question waits and 3 after closing.
    d.click("cmdEnd");
    QCOMPARE(d.ends, 1);

    d.deal(3); // also while a question waits
    d.click("cmdEnd");
    QCOMPARE(d.ends, 2);
    QVERIFY(d.prompts.size() == 1 && d.messages.isEmpty()); // no question asked

    // close() sends the same close event as the title bar's button.
    d.form->close();
    QCOMPARE(d.ends, 3);
}

void TestForm2StartUp::homeZeroesAndDiscardsTheWindow()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules(kOneRule);
    QVERIFY(d.load());
    // One right answer followed by an unanswered question leaves both Sostes and AnamonhApanthshs
    // at 1, so the zeros expected after cmdArxikh cannot be mere starting values.
    d.deal(3);
    d.answer(3);
    d.deal(4); // a question waits
    QCOMPARE(d.k.Sostes, 1);
    QCOMPARE(d.k.AnamonhApanthshs, 1);

    QSignalSpy home(d.form.data(), &Form2::epistrofhArxikh);
    d.click("cmdArxikh");
    QCOMPARE(home.size(), 1);
    QCOMPARE(d.k.Sostes, 0);
    QCOMPARE(d.k.Lauh, 0);
    QCOMPARE(d.k.AnamonhApanthshs, 0);
    QCOMPARE(d.ends, 0);
    // The window is not expected to be gone when the click returns, so the check is repeated while
    // events are processed.
    QTRY_VERIFY(d.form.isNull());

    // A new window on the same state ignores the answer buttons until a deal.
    QVERIFY(d.load());
    QCOMPARE(d.text("lblMetrhthsSostes"), QStringLiteral("0"));
    QCOMPARE(d.text("lblBaumos"), QString());
    // Whichever place might hold a mistake, one of the nine buttons would hit it. If the waiting
    // question had survived in the state, these presses would count or beep.
    for (int n = 1; n <= 9; ++n)
        d.answer(n);
    QCOMPARE(d.k.Sostes + d.k.Lauh, 0);
    QCOMPARE(d.beeps, 0);
    QCOMPARE(d.text("lblBaumos"), QString());
}

void TestForm2StartUp::controlNamesAndKinds()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules(kOneRule);
    QVERIFY(d.load());
    const QStringList buttons = QStringList{"cmdArxikh", "cmdLista", "cmdEnd"} + indexed("Command", 9, 1);
    const QStringList frames{"fraKanonas", "fraBaumologia", "Frame1", "Frame2"};
    const QStringList labels = QStringList{"lblBres", "lblTitlos", "imgeikona1_0", "imgeikona1_1", "lblAriumosLejeon",
                                           "lblMetrhths", "lblkanona", "lblKanonas", "lblparadeigma1",
                                           "lblParadeigma", "lblEjairesh1", "lblEjairesh", "lblSostes", "lblLauos",
                                           "lblMetrhthsSostes", "lblMetrhthsLauos", "lblBaumologia", "lblBaumos"}
        + indexed("Lejh_", 9) + indexed("lblLauosLejh_", 9);
    // Exactly one match: a missing control and a name used twice both fail.
    for (const QString& name : buttons)
        QVERIFY2(d.form->findChildren<QPushButton*>(name).size() == 1, qPrintable(name));
    // A QLabel is itself a QFrame, so finding a QFrame is not enough; the second condition rules
    // out a label of that name.
    for (const QString& name : frames)
        QVERIFY2(d.form->findChildren<QFrame*>(name).size() == 1 && !d.form->findChild<QLabel*>(name),
                 qPrintable(name));
    for (const QString& name : labels)
        QVERIFY2(d.form->findChildren<QLabel*>(name).size() == 1, qPrintable(name));
    // Index must equal the number at the end of the name, so Lejh_4 carries 4. There are two
    // pictures but nine of each kind of word label.
    for (const QString& stem : {QStringLiteral("Lejh_"), QStringLiteral("lblLauosLejh_"), QStringLiteral("imgeikona1_")})
        for (int i = 0; i < (stem == u"imgeikona1_" ? 2 : 9); ++i)
            QCOMPARE(d.label(stem + QString::number(i))->property("Index"), QVariant(i));
    // The panel's labels lie inside it, the score labels in the score frame.
    auto* panel = d.form->findChild<QFrame*>("fraKanonas");
    for (const char* name : {"lblkanona", "lblKanonas", "lblparadeigma1", "lblParadeigma", "lblEjairesh1", "lblEjairesh"})
        QCOMPARE(d.label(name)->parentWidget(), panel);
    auto* score = d.form->findChild<QFrame*>("fraBaumologia");
    for (const char* name : {"lblSostes", "lblLauos", "lblMetrhthsSostes", "lblMetrhthsLauos", "lblBaumologia", "lblBaumos"})
        QCOMPARE(d.label(name)->parentWidget(), score);
}

void TestForm2StartUp::rowsLineUpAndPicturesShareTheirBox()
{
    DrillFixture d;
    d.writeLesson(rows(12));
    d.writeRules(kOneRule);
    QVERIFY(d.load());
    for (int p = 1; p <= 9; ++p) {
        // In twips from the top of the window: 960 for the first row, 6720 for the ninth. mapTo
        // adds the offset of any frame in between, so controls with different parents can be
        // compared.
        const int top = twips(960 + 720 * (p - 1));
        QCOMPARE(d.button(QStringLiteral("Command%1").arg(p))->mapTo(d.form, QPoint()).y(), top);
        QCOMPARE(d.label(QStringLiteral("Lejh_%1").arg(p - 1))->mapTo(d.form, QPoint()).y(), top);
        QCOMPARE(d.label(QStringLiteral("lblLauosLejh_%1").arg(p - 1))->mapTo(d.form, QPoint()).y(), top);
    }
    const QLabel* right = d.label("imgeikona1_0");
    const QLabel* wrong = d.label("imgeikona1_1");
    QCOMPARE(right->geometry(), twipsRect(0, 600, 3015, 3375));
    QCOMPARE(wrong->geometry(), right->geometry());
    QVERIFY(right->hasScaledContents() && wrong->hasScaledContents());
    const QImage a = right->pixmap().toImage();
    const QImage b = wrong->pixmap().toImage();
    // Comes before the comparison, because a picture that failed to load would also differ from
    // one that did.
    QVERIFY(!a.isNull() && !b.isNull());
    QVERIFY(a != b);

    // Maximised, nothing moves: every control keeps its place.
    const QRect words = d.form->findChild<QFrame*>("Frame2")->geometry();
    // A maximised window's size belongs to the window manager, so it is restored before the
    // resize. The words' frame keeps its place only because initTestCase set VRES_DESIGN_SIZE;
    // otherwise the layout would be scaled to the window.
    d.form->showNormal();
    d.form->resize(400, 300);
    QCOMPARE(d.form->findChild<QFrame*>("Frame2")->geometry(), words);
    QCOMPARE(words, twipsRect(4320, 600, 3015, 6735));
}

QTEST_MAIN(TestForm2StartUp)
#include "test_form2_arxh.moc"

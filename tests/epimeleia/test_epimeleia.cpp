/*
 * Drives the lesson editor as a teacher would, through its named actions, tables and fields, and
 * checks the lesson in memory, the undo stack, the messages and the bytes on disk. Most tests
 * build a Fixture, which writes a small lesson folder, opens an Epimeleia window on it and answers
 * the window's dialogs through the functions of EpimeleiaSeams. An answer must be put into the
 * fixture before the action that asks for it, since the seam returns at once and the test goes on
 * when the action ends. Questions and messages pile up in two lists, whose sizes and last entries
 * the tests compare.
 */
#include "EllhnikaQt.h"
#include "Epimeleia.h"
#include "Form2.h"
#include "Lejiko.h"
#include "ModeloPinaka.h"
#include "PanelProtasewn.h"
#include "eggrafh.h"
#include "katastash.h"
#include "protaseis.h"
#include "skripto.h"
#include "arxeia_dokimhs.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QGroupBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// A writer that fails as a full disk does, or records what it was given.
class DokimastikosGrafeas final : public GrafeasArxeiwn {
public:
    // While this is true grapse() reports failure without touching the disk; the tests switch it
    // on after the fixture has opened its lesson.
    bool apotyxia = false;
    QString apotyxiaMonoSto; // when set, only writes into this folder fail
    // The files of the latest call that got past the simulated failure. The list is replaced, not
    // added to, so its size tells how many files one save wrote.
    QList<EggrafhArxeiou> egrapse;
    bool grapse(const QList<EggrafhArxeiou>& arxeia, QString* error) override
    {
        // The folder is judged by the first file of the list, so a list that mixed folders would
        // fail or pass as a whole. With apotyxiaMonoSto empty the first half of the test is enough
        // and each write fails. The error text matters too: failedSaveSaysWhy looks for its words
        // about the full disk in the question the teacher gets.
        if (apotyxia && (apotyxiaMonoSto.isEmpty() || arxeia.first().diadromh.startsWith(apotyxiaMonoSto))) {
            *error = QStringLiteral("Το «Τάξη Α.txt» δεν αποθηκεύτηκε: η εγγραφή απέτυχε — μήπως γέμισε ο δίσκος;");
            return false;
        }
        // Recorded before the real writer runs, so the list shows what the editor asked for even
        // if the disk itself refuses.
        egrapse = arxeia;
        return SaveFileGrafeas().grapse(arxeia, error);
    }
};

// A dictionary of a few words.
class LigaLejiko final : public Lejiko {
public:
    bool yparxei(const QString& lejh) const override
    {
        // An exact match: another accent or a capital makes a different word. "τελειόνω" is a
        // misspelling that this dictionary accepts, which gives the tests a proposal that "exists
        // as a word": proposalsGoIntoTheRow expects it to be marked, proposeMisspellingsForAll
        // expects it to be passed over.
        return QStringList{"τελειώνω", "τελειόνω", "ώρα"}.contains(lejh);
    }
};

// A folder with two class files sharing four rules, and an editor on the first.
struct Fixture {
    // Members are destroyed in reverse order, so the window goes first, then the state it was
    // given, and the folder with its files last. Keep dir and k above w.
    QTemporaryDir dir;
    QString tajh;
    Katastash k;
    QStringList mhnymata;
    // Takes the text of the yes/no questions and of the question about unsaved changes alike, so a
    // size counts both kinds together.
    QStringList erwthseis;
    // The answer to each yes/no question until a test changes it. It starts as yes, so a test
    // about a refusal has to set it to false first.
    bool nai = true;
    EpimeleiaSeams::Apanthsh apanthsh = EpimeleiaSeams::Apanthsh::Akyro;
    // The path the Save As dialog "returns". Left empty it stands for a cancelled dialog, and the
    // save then reports false.
    QString apouhkeyshWs;
    // Shared with the editor, so a test can make the writer fail, or read what it recorded, while
    // the window is open.
    std::shared_ptr<DokimastikosGrafeas> grafeas = std::make_shared<DokimastikosGrafeas>();
    std::unique_ptr<Epimeleia> w;

    // Writes the folder, fills the seams, then opens the lesson, in that order: the window must
    // find the files on disk and must have a seam in place for whatever it asks while opening. The
    // lambdas hold the fixture's address, so it must stay where it was built.
    explicit Fixture(bool lejiko = false)
    {
        tajh = dir.filePath("Τάξη Α.txt");
        QStringList lines{"Α΄ τάξη", "12"};
        // Words 4, 8 and 12 get no rule (0), the others i % 3 + 1. Word 5 gives 5 % 3 + 1 = 3,
        // word 7 gives 2. So rule 1 is named by words 3, 6 and 9, rule 2 by 1, 7 and 10, rule 3 by
        // 2, 5 and 11, and rule 4 by none. Many expected values below rest on this spread.
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("σωστή%1,λάθος%1,%2,").arg(i).arg(i % 4 == 0 ? 0 : i % 3 + 1);
        grapse(tajh, crlf(lines));
        // A second class with one word that names rule 2. It makes that rule shared by two files,
        // which ruleNumbersAreProtected and problemsFollowTheEdits depend on.
        grapse(dir.filePath("Τάξη Β.txt"), crlf({"Β", "1", "α,β,2,"}));
        // The count of rules, then three lines for each. A changed number of rules needs the first
        // line changed with it.
        grapse(dir.filePath("kanones.txt"), crlf({"4", "Κανόνας ένα", "π1", "", "Κανόνας δύο", "π2", "",
                                                  "Κανόνας τρία", "π3", "", "Κανόνας τέσσερα", "π4", ""}));
        EpimeleiaSeams s;
        s.mhnyma = [this](QWidget*, const QString&, const QString& text) { mhnymata << text; };
        s.erwthsh = [this](QWidget*, const QString&, const QString& text, const QString&) {
            erwthseis << text;
            return nai;
        };
        s.allagesXwrisApouhkeysh = [this](QWidget*, const QString& text) {
            erwthseis << text;
            return apanthsh;
        };
        s.apouhkeyshWs = [this](QWidget*, const QString&) { return apouhkeyshWs; };
        // An empty path means the dialog was cancelled, so a test that reached this dialog by
        // mistake would not stop and wait for a person.
        s.anoigmaArxeiou = [](QWidget*, const QString&) { return QString(); };
        s.epiloghFakelou = [](QWidget*, const QString&) { return QString(); };
        s.grafeas = grafeas;
        // The drill window that "Δοκιμή" opens has seams of its own; its messages go to the same
        // list as the editor's, and its sound is left silent.
        s.askhsh.erwthshOriou = [](QWidget*, const QString&, const QString&) { return QString(); };
        s.askhsh.mhnyma = [this](QWidget*, const QString&, const QString& text) { mhnymata << text; };
        s.askhsh.hxos = [] {};
        // The flag is copied into the lambda because the constructor's parameter is gone once the
        // constructor returns. Null means that no dictionary was found.
        s.lejiko = [lejiko]() -> std::unique_ptr<Lejiko> {
            if (lejiko)
                return std::make_unique<LigaLejiko>();
            return nullptr;
        };
        w = std::make_unique<Epimeleia>(k, s);
        w->show();
        QVERIFY(w->anoigma(tajh));
    }
    // The lesson counts rows and columns from 1, the table's model from 0: index(3, 0) in the
    // model is pedio(..., 4, 1) here. Check which of the two a line uses before changing a number.
    Mathima& m() { return w->mathima(); }
    QTableView* lejeis() { return w->findChild<QTableView*>("tblLejeis"); }
    QTableView* kanones() { return w->findChild<QTableView*>("tblKanones"); }
    QAction* action(const char* name) { return w->findChild<QAction*>(name); }
    // Selects whole rows, both ends included and counted from 0. Focus comes first because the row
    // actions work on the table that has it. The current index is set before the selection, since
    // setting it afterwards would replace the selected range with its own.
    void epilogh(QTableView* t, int prwth, int teleytaia)
    {
        t->setFocus();
        t->setCurrentIndex(t->model()->index(prwth, 0));
        t->selectionModel()->select(QItemSelection(t->model()->index(prwth, 0), t->model()->index(teleytaia, 2)),
                                    QItemSelectionModel::ClearAndSelect);
    }
    // The correct words in table order, the quickest way to see that rows were moved, removed or
    // put back.
    QStringList sthlh1()
    {
        QStringList l;
        for (int r = 1; r <= m().plhuos(EidosPinaka::Lejeis); ++r)
            l << m().pedio(EidosPinaka::Lejeis, r, 1);
        return l;
    }
};

} // namespace

// QtTest runs the private slots in the order declared here. Tests that need a lesson build it
// afresh, so they can run alone; what they do share is the application itself, with its clipboard
// and settings.
class TestEpimeleia : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this with shortcuts() by the "_data" ending and runs the test once per row, so
    // the two names must change together.
    void shortcuts_data();
    void shortcuts();
    void editsThroughTheTableUndoAndRedo();
    void refusedWhereTyped();
    void problemsFollowTheEdits();
    void saveAsksFirstWithErrors();
    void failedSaveSaysWhy();
    void saveAsProposesAClassName();
    void ruleNumbersAreProtected();
    void copyAndPasteTabSeparated();
    void find();
    void closingAsksAboutChanges();
    void utf8WhenAsked();
    void tryRunsTheDrillAndComesBack();
    void proposalsGoIntoTheRow();
    void messageWithoutDictionary();
    void systemDictionary();
    void qtTextsInGreek();
    void fileProblemsTheTableCannotShow();
    void undoneToTheSavedStateIsNoChange();
    void deleteClearsCellsCtrlDeleteRows();
    void sortByColumnInGreekOrder();
    void saveAsNameFromTheTitle_data();
    void saveAsNameFromTheTitle();
    void proposalsByKeyboard();
    void pasteLikeASpreadsheet();
    void importAWordList();
    void proposeMisspellingsForAll();
};

void TestEpimeleia::shortcuts_data()
{
    // The column names and types must match the QFETCH lines of shortcuts(), which look them up by
    // name while the test runs.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << "actNeo" << QKeySequence("Ctrl+N");
    QTest::newRow("open") << "actAnoigma" << QKeySequence("Ctrl+O");
    QTest::newRow("save") << "actApouhkeysh" << QKeySequence("Ctrl+S");
    QTest::newRow("save as") << "actApouhkeyshWs" << QKeySequence("Ctrl+Shift+S");
    QTest::newRow("undo") << "actAnairesh" << QKeySequence("Ctrl+Z");
    QTest::newRow("redo") << "actEpanalhpsh" << QKeySequence("Ctrl+Shift+Z");
    QTest::newRow("find") << "actEyresh" << QKeySequence("Ctrl+F");
    QTest::newRow("delete rows") << "actDiagrafh" << QKeySequence("Ctrl+Del");
    QTest::newRow("clear cells") << "actKatharismos" << QKeySequence("Del");
    QTest::newRow("proposals") << "actProtaseis" << QKeySequence("F6");
    QTest::newRow("copy") << "actAntigrafh" << QKeySequence("Ctrl+C");
    QTest::newRow("paste") << "actEpikollhsh" << QKeySequence("Ctrl+V");
}

void TestEpimeleia::shortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    Fixture f;
    QAction* a = f.w->findChild<QAction*>(action);
    QVERIFY2(a, qPrintable(action));
    // An action may carry more than one shortcut, so the expected keys need only be among them.
    QVERIFY(a->shortcuts().contains(keys));
    QVERIFY(!a->text().isEmpty());
    // Only letters of the Latin script are refused: spaces, digits, dots and the "&" of a mnemonic
    // belong to no alphabet and pass. A text that names UTF-8 is let through.
    for (const QChar c : a->text())
        QVERIFY2(c.script() != QChar::Script_Latin || a->text().contains("UTF-8"), qPrintable(a->text()));
}

// Four edits of different kinds go onto the stack, are undone to the start and the first is
// redone. Each step is checked in the lesson, not just in the view.
void TestEpimeleia::editsThroughTheTableUndoAndRedo()
{
    Fixture f;
    // Stays attached for the rest of the test and checks the model's signals and indexes at each
    // change, so a row moved or removed without the proper begin and end calls fails here even if
    // the words come out right.
    QAbstractItemModelTester tester(f.lejeis()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModel* model = f.lejeis()->model();
    QUndoStack* stoiba = f.w->stoiba();
    QVERIFY(!f.w->isWindowModified());
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ώρα")));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 1), QStringLiteral("ώρα"));
    QVERIFY(f.w->isWindowModified());
    QCOMPARE(f.action("actAnairesh")->text(), QStringLiteral("Αναίρεση: Αλλαγή λέξης"));

    // Rows 2 and 3 hold σωστή3 and σωστή4. Moving the pair down one place lifts σωστή5 above it,
    // and the pair keeps its own order.
    f.epilogh(f.lejeis(), 2, 3);
    f.action("actKatw")->trigger();
    QCOMPARE(f.sthlh1().mid(0, 6), (QStringList{"ώρα", "σωστή2", "σωστή5", "σωστή3", "σωστή4", "σωστή6"}));
    f.action("actDiagrafh")->trigger(); // the moved rows stay selected
    QCOMPARE(f.sthlh1().mid(0, 4), (QStringList{"ώρα", "σωστή2", "σωστή5", "σωστή6"}));
    f.action("actNeaLejh")->trigger();
    // Twelve rows, less the two deleted, plus the new one. The stack then holds four steps: the
    // cell, the move, the deletion and the new row, one for each action however many rows it
    // touched.
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 11);
    QCOMPARE(stoiba->count(), 4);

    while (stoiba->canUndo())
        f.action("actAnairesh")->trigger();
    QCOMPARE(f.sthlh1().mid(0, 4), (QStringList{"σωστή1", "σωστή2", "σωστή3", "σωστή4"}));
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 12);
    // With nothing left to undo the action loses the name of the step, while redo now offers the
    // first edit made.
    QCOMPARE(f.action("actAnairesh")->text(), QStringLiteral("Αναίρεση"));
    QCOMPARE(f.action("actEpanalhpsh")->text(), QStringLiteral("Επανάληψη: Αλλαγή λέξης"));
    f.action("actEpanalhpsh")->trigger();
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 1), QStringLiteral("ώρα"));

    // The title field: one edit when typing ends; undo puts the old title back in the field.
    auto* titlos = f.w->findChild<QLineEdit*>("txtTitlos");
    titlos->setText(QStringLiteral("Νέος τίτλος"));
    // setText() does not emit editingFinished, so the test sends it as the field would on Enter or
    // on losing focus.
    emit titlos->editingFinished();
    QCOMPARE(f.m().titlos(), QStringLiteral("Νέος τίτλος"));
    f.action("actAnairesh")->trigger();
    QCOMPARE(titlos->text(), QStringLiteral("Α΄ τάξη"));
}

// Commas, line breaks and characters without a Windows-1253 byte never get in.
void TestEpimeleia::refusedWhereTyped()
{
    // The same refusal is tested at both ways in: the model's setData, which reports through a
    // signal, and the line edits, which swallow the key and explain in a tooltip.
    Fixture f;
    QAbstractItemModel* model = f.lejeis()->model();
    auto* modelo = qobject_cast<ModeloPinaka*>(model);
    // The second argument of the signal holds the reason shown to the teacher, hence at(1) on each
    // recorded call below.
    QSignalSpy arnhseis(modelo, &ModeloPinaka::arnhsh);
    // A comma separates the fields of a class file, so "α,β" written out would be read back as two
    // fields and shift the rest of the row.
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("α,β")));
    // The polytonic ἀ has no place in Windows-1253, the encoding a lesson is saved in unless UTF-8
    // is chosen, so the message names UTF-8 as the way out.
    QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("ἀήρ")));
    QCOMPARE(arnhseis.size(), 2);
    QVERIFY(arnhseis.at(0).at(1).toString().contains(QStringLiteral("κόμμα")));
    QVERIFY(arnhseis.at(1).at(1).toString().contains(QStringLiteral("UTF-8")));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 1), QStringLiteral("σωστή1"));
    QCOMPARE(f.w->stoiba()->count(), 0);

    // In the cell editor the refused character does not appear, and the tooltip says why.
    f.lejeis()->setFocus();
    f.lejeis()->setCurrentIndex(model->index(0, 0));
    // The cell's line edit exists only while the cell is being edited, so it is looked up after
    // this call.
    f.lejeis()->edit(model->index(0, 0));
    auto* pedio = f.lejeis()->findChild<QLineEdit*>("txtPedio");
    QVERIFY(pedio);
    pedio->setText(QStringLiteral("ώρα"));
    QTest::keyClick(pedio, Qt::Key_Comma);
    QCOMPARE(pedio->text(), QStringLiteral("ώρα"));
    QVERIFY2(pedio->toolTip().contains(QStringLiteral("κόμμα")), qPrintable(pedio->toolTip()));
    QTest::keyClick(pedio, Qt::Key_Return);
    // The commit may arrive through the event loop after the Return key, so the value is waited
    // for instead of read at once.
    QTRY_COMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 1), QStringLiteral("ώρα"));

    // The title may hold a comma, not a character outside the code page.
    auto* titlos = f.w->findChild<QLineEdit*>("txtTitlos");
    titlos->setFocus();
    titlos->setText(QStringLiteral("Α"));
    QTest::keyClick(titlos, Qt::Key_Comma);
    QCOMPARE(titlos->text(), QStringLiteral("Α,"));
    // A line edit inserts the text an event carries, not its key code, so the letter is sent as
    // text with an unknown key.
    QTest::sendKeyEvent(QTest::KeyAction::Click, titlos, Qt::Key_unknown, QStringLiteral("ж"), Qt::NoModifier);
    QCOMPARE(titlos->text(), QStringLiteral("Α,"));
    QVERIFY(titlos->toolTip().contains(QStringLiteral("Αποθήκευση σε UTF-8")));
}

void TestEpimeleia::problemsFollowTheEdits()
{
    Fixture f;
    auto* lista = f.w->findChild<QListView*>("lstProblhmata");
    // Reads the list anew at each call, which lets QTRY_COMPARE go on asking until the delayed
    // check has run.
    auto keimena = [lista] {
        QStringList l;
        for (int i = 0; i < lista->model()->rowCount(); ++i)
            l << lista->model()->index(i, 0).data().toString();
        return l;
    };
    // Rule 4 is named by no class file of the folder.
    QTRY_COMPARE(keimena(), QStringList{QStringLiteral("ΠΡΟΣΟΧΗ — Κανόνας 4: ο κανόνας 4 «Κανόνας τέσσερα» δεν τον "
                                                       "χρησιμοποιεί καμία τάξη του φακέλου")});
    QAbstractItemModel* model = f.lejeis()->model();
    // Three changes that leave two entries. Word 7 loses its misspelling, an error. Word 9 takes
    // rule 4, which removes the warning that rule 4 is unused. Word 10 names rule 9, which does
    // not exist. Rules 1 and 2 keep other words, so no new "unused" warning comes up.
    QVERIFY(model->setData(model->index(6, 1), QString()));
    QVERIFY(model->setData(model->index(8, 2), QStringLiteral("4")));
    QVERIFY(model->setData(model->index(9, 2), QStringLiteral("9")));
    // After the pause, without anything else happening.
    QTRY_COMPARE(keimena().size(), 2);
    QCOMPARE(keimena().at(0),
             QStringLiteral("ΣΦΑΛΜΑ — Λέξη 7: λείπει η λάθος γραφή: «σωστή7», «», «2» — η ερώτηση θα δείξει κενό"));
    QVERIFY(keimena().at(1).startsWith(QStringLiteral("ΠΡΟΣΟΧΗ — Λέξη 10: ο κανόνας 9 δεν υπάρχει")));
    QVERIFY(f.w->findChild<QGroupBox*>("fraProblhmata")->title().contains(QStringLiteral("1 σφάλμα, 1 προειδοποίηση")));
    // Rules no class file names any more (1, 3 and 4) are one entry.
    f.epilogh(f.lejeis(), 0, 11);
    // The file on disk still names rules 1 to 3, but the check goes by the rows in the editor.
    // With these gone only rule 2 is in use, through "Τάξη Β.txt".
    f.action("actDiagrafh")->trigger();
    // Runs the check at once, without the pause that follows an edit.
    f.w->ananewshProblhmatwn();
    QVERIFY(keimena().contains(QStringLiteral("ΠΡΟΣΟΧΗ — 3 κανόνες του φακέλου δεν χρησιμοποιούνται· δες την καρτέλα "
                                              "Κανόνες")));
    QVERIFY(!keimena().join('\n').contains(QStringLiteral("Κανόνας 2:")));
    // One undo brings back the twelve rows with the three changed cells, and so the same two
    // entries as before.
    f.action("actAnairesh")->trigger();
    f.w->ananewshProblhmatwn();

    // An entry selects its row.
    emit lista->clicked(lista->model()->index(1, 0));
    QCOMPARE(f.lejeis()->currentIndex().row(), 9);
    QVERIFY(f.lejeis()->hasFocus());
    // Delete in the problem list deletes no row.
    lista->setFocus();
    // Asks the window for its focus widget, not the application, which would need the window to be
    // the active one.
    QCOMPARE(f.w->focusWidget(), lista);
    f.action("actDiagrafh")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 12);
    // No problems: one entry that says so and selects nothing.
    QVERIFY(model->setData(model->index(6, 1), QStringLiteral("λάθος7")));
    QVERIFY(model->setData(model->index(8, 2), QStringLiteral("1")));
    QVERIFY(model->setData(model->index(9, 2), QStringLiteral("4")));
    f.w->ananewshProblhmatwn();
    QCOMPARE(keimena(), QStringList{QStringLiteral("Κανένα πρόβλημα: το μάθημα είναι έτοιμο για την άσκηση.")});
    QCOMPARE(lista->model()->flags(lista->model()->index(0, 0)) & Qt::ItemIsSelectable, Qt::NoItemFlags);

    // The checker's "already on line 4" is the editor's "already word 2".
    QVERIFY(model->setData(model->index(11, 0), model->index(1, 0).data()));
    f.w->ananewshProblhmatwn();
    QVERIFY2(keimena().join('\n').contains(QStringLiteral("Λέξη 12: η λέξη «σωστή2» υπάρχει ήδη ως λέξη 2:")),
             qPrintable(keimena().join('\n')));
}

void TestEpimeleia::saveAsksFirstWithErrors()
{
    Fixture f;
    const QByteArray prin = periexomeno(f.tajh);
    QAbstractItemModel* model = f.lejeis()->model();
    // A misspelling equal to the correct word is an error: the question would have no wrong word
    // to find.
    QVERIFY(model->setData(model->index(2, 1), model->index(2, 0).data()));
    // Answering no must leave the file byte for byte as it was and the lesson still marked as
    // changed. Answering yes writes the same lesson with its error in it.
    f.nai = false;
    f.action("actApouhkeysh")->trigger();
    QCOMPARE(f.erwthseis.size(), 1);
    QVERIFY2(f.erwthseis.first().contains(QStringLiteral("ένα σφάλμα")) && f.erwthseis.first().contains("Λέξη 3"),
             qPrintable(f.erwthseis.first()));
    QCOMPARE(periexomeno(f.tajh), prin);
    QVERIFY(f.w->isWindowModified());
    f.nai = true;
    f.action("actApouhkeysh")->trigger();
    QVERIFY(!f.w->isWindowModified());
    QVERIFY(periexomeno(f.tajh).contains(toWindows1253("σωστή3,σωστή3,")));
    // Rules that did not change are not written again.
    QCOMPARE(f.grafeas->egrapse.size(), 1);
}

void TestEpimeleia::failedSaveSaysWhy()
{
    Fixture f;
    const QByteArray prin = periexomeno(f.tajh);
    QAbstractItemModel* model = f.lejeis()->model();
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ώρα")));
    // No folder is named yet, so writes fail everywhere. Answering no to the offer of another
    // folder then ends the save with false.
    f.grafeas->apotyxia = true;
    f.nai = false;
    QVERIFY(!f.w->apouhkeysh());
    QCOMPARE(f.erwthseis.size(), 1);
    QVERIFY(f.erwthseis.first().contains(QStringLiteral("γέμισε ο δίσκος")));
    QVERIFY(f.erwthseis.first().contains(QStringLiteral("έμειναν όπως ήταν")));
    QVERIFY(f.erwthseis.first().contains(QStringLiteral("σε άλλο φάκελο")));
    QVERIFY(f.w->isWindowModified());
    QCOMPARE(periexomeno(f.tajh), prin);

    // Taking the offer: Save As, to a folder that can be written.
    QTemporaryDir allou;
    QVERIFY(allou.isValid());
    const QString neo = allou.filePath("Τάξη Α.txt");
    // From here on the writer fails in the fixture's folder alone, so the same lesson can be
    // written to the second folder.
    f.grafeas->apotyxiaMonoSto = f.dir.path();
    f.nai = true;
    f.apouhkeyshWs = neo;
    // One call goes the whole way: the write fails, the question is asked, yes leads to Save As,
    // and the path given there succeeds. That adds one question, hence two in total.
    QVERIFY(f.w->apouhkeysh());
    QCOMPARE(f.erwthseis.size(), 2);
    QVERIFY(!f.w->isWindowModified());
    QCOMPARE(periexomeno(f.tajh), prin);
    QVERIFY(periexomeno(neo).contains(toWindows1253("ώρα,")));
}

void TestEpimeleia::saveAsProposesAClassName()
{
    Fixture f;
    QString protash;
    // This editor gets just the two seams it needs, because the point is the path proposed to the
    // dialog. The state is declared before the window so that it outlives it.
    EpimeleiaSeams s;
    s.apouhkeyshWs = [&](QWidget*, const QString& p) {
        protash = p;
        return QString();
    };
    s.mhnyma = [](QWidget*, const QString&, const QString&) {};
    Katastash k;
    Epimeleia w(k, s);
    w.neoMathima(f.dir.path());
    // A new lesson has no file yet, so a plain save turns into Save As; the empty path that comes
    // back cancels it.
    QVERIFY(!w.apouhkeysh());
    QCOMPARE(protash, f.dir.filePath("Τάξη Γ.txt")); // Α and Β are taken

    // A name the start window would not list is asked about.
    f.apouhkeyshWs = f.dir.filePath("lesson.txt");
    f.nai = false;
    QVERIFY(!f.w->apouhkeyshWs());
    QVERIFY(f.erwthseis.last().contains(QStringLiteral("«Τάξη….txt»")));
    QVERIFY(!QFile::exists(f.dir.filePath("lesson.txt")));
    // An existing file is replaced only when the teacher says so.
    f.apouhkeyshWs = f.dir.filePath("Τάξη Β.txt");
    QVERIFY(!f.w->apouhkeyshWs());
    QVERIFY(f.erwthseis.last().contains(QStringLiteral("υπάρχει ήδη")));
    f.nai = true;
    // The name is given without an ending, and the saved file is expected to have ".txt".
    f.apouhkeyshWs = f.dir.filePath("Τάξη Δ");
    QVERIFY(f.w->apouhkeyshWs());
    QCOMPARE(f.m().arxeioTajhs, f.dir.filePath("Τάξη Δ.txt"));
    // The lesson was not edited, so the copy must equal the first file byte for byte: opening and
    // saving changes nothing in a file already in this form.
    QCOMPARE(periexomeno(f.dir.filePath("Τάξη Δ.txt")), periexomeno(f.tajh));
    QVERIFY(f.w->windowTitle().startsWith(QStringLiteral("Τάξη Δ.txt")));
}

void TestEpimeleia::ruleNumbersAreProtected()
{
    Fixture f;
    // The tab is changed first so that the rules table is showing when epilogh() gives it the
    // focus.
    f.w->findChild<QTabWidget*>("tabPinakes")->setCurrentIndex(1);
    // Rule 2 is used here and by "Τάξη Β.txt": deleting rule 1 would renumber it.
    f.epilogh(f.kanones(), 0, 0);
    f.action("actDiagrafh")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Kanones), 4);
    QCOMPARE(f.mhnymata.size(), 1);
    QVERIFY2(f.mhnymata.first().contains(QStringLiteral("«Τάξη Β.txt», λέξη 1")), qPrintable(f.mhnymata.first()));
    QVERIFY(f.mhnymata.first().contains(QStringLiteral("σε αυτό το μάθημα, λέξεις 1, 7, 10")));
    // Moving rule 4, which no row names, up changes rule 3's number: refused as well.
    f.epilogh(f.kanones(), 3, 3);
    f.action("actPanw")->trigger();
    QCOMPARE(f.mhnymata.size(), 2);
    QCOMPARE(f.m().pedio(EidosPinaka::Kanones, 4, 1), QStringLiteral("Κανόνας τέσσερα"));
    // The unused last rule goes; a new rule comes at the end.
    f.action("actDiagrafh")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Kanones), 3);
    // The same action adds a word or a rule, depending on the table in use. A rule goes to the
    // end, where it renumbers nothing.
    f.action("actNeaLejh")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Kanones), 4);
    QCOMPARE(f.kanones()->currentIndex().row(), 3);
}

void TestEpimeleia::copyAndPasteTabSeparated()
{
    Fixture f;
    f.epilogh(f.lejeis(), 1, 2);
    f.action("actAntigrafh")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("σωστή2\tλάθος2\t3\nσωστή3\tλάθος3\t1\n"));
    // The lines end in CR LF here and in LF further down; both must be understood.
    QApplication::clipboard()->setText(QStringLiteral("ώρα\tόρα\t2\r\nμέρα\tμαίρα\t0\r\n"));
    f.epilogh(f.lejeis(), 0, 0);
    // Puts the block in as new rows below the selected one, where Ctrl+V writes over cells. The
    // two rows make one undo step.
    f.action("actEpikollhshNees")->trigger();
    QCOMPARE(f.sthlh1().mid(0, 4), (QStringList{"σωστή1", "ώρα", "μέρα", "σωστή2"}));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 2, 3), QStringLiteral("2"));
    QCOMPARE(f.w->stoiba()->count(), 1);
    QApplication::clipboard()->setText(QStringLiteral("καλό\tκαλλό\t0\nκακό, με κόμμα\tκ\t0\n"));
    // The second line holds a comma inside a word, so nothing of the block goes in, not even its
    // good first line: the count stays at 12 + 2. The message counts lines of the pasted text.
    f.action("actEpikollhshNees")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 14);
    QVERIFY(f.mhnymata.last().contains(QStringLiteral("γραμμή 2")));
}

void TestEpimeleia::find()
{
    Fixture f;
    f.action("actEyresh")->trigger();
    auto* eyresh = f.w->findChild<QLineEdit*>("txtEyresh");
    QVERIFY(eyresh->isVisible());
    // Capitals must match small letters, and the capital sigma must match the final ς of "λάθος1".
    eyresh->setText(QStringLiteral("ΛΆΘΟΣ1"));
    // setText() does not emit textEdited, so the signal is sent by hand to stand for typing; the
    // search moves at each change.
    emit eyresh->textEdited(eyresh->text());
    QCOMPARE(f.lejeis()->currentIndex(), f.lejeis()->model()->index(0, 1));
    // Goes on from the current match. "λάθος2" to "λάθος9" do not contain the text, so the next
    // hit is "λάθος10" in row 9, and the one after is "λάθος11".
    emit eyresh->returnPressed();
    QCOMPARE(f.lejeis()->currentIndex(), f.lejeis()->model()->index(9, 1));
    f.action("actEyreshEpomeno")->trigger();
    QCOMPARE(f.lejeis()->currentIndex().row(), 10);
    eyresh->setText(QStringLiteral("ανύπαρκτο"));
    emit eyresh->textEdited(eyresh->text());
    QCOMPARE(f.w->findChild<QLabel*>("lblEyresh")->text(), QStringLiteral("δεν βρέθηκε"));
}

void TestEpimeleia::closingAsksAboutChanges()
{
    Fixture f;
    QVERIFY(f.w->close()); // nothing to save: no question
    QVERIFY(f.erwthseis.isEmpty());
    f.w->show();
    QAbstractItemModel* model = f.lejeis()->model();
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ώρα")));
    // Cancel must stop the close itself, so close() returns false and the window stays. Saving
    // lets it go on and leaves the change in the file.
    f.apanthsh = EpimeleiaSeams::Apanthsh::Akyro;
    QVERIFY(!f.w->close());
    QVERIFY(f.w->isVisible());
    f.apanthsh = EpimeleiaSeams::Apanthsh::Apouhkeysh;
    QVERIFY(f.w->close());
    QVERIFY(periexomeno(f.tajh).contains(toWindows1253("ώρα,")));
}

void TestEpimeleia::utf8WhenAsked()
{
    Fixture f;
    QAbstractItemModel* model = f.lejeis()->model();
    f.action("actUtf8")->trigger();
    QCOMPARE(f.m().kwdTajhs, KwdikopoihshEggrafhs::Utf8);
    // This word was refused in refusedWhereTyped; once the lesson is set to UTF-8 the same cell
    // takes it.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ἀήρ")));
    f.action("actUtf8")->trigger(); // back to Windows-1253: refused while ἀ is there
    QCOMPARE(f.m().kwdTajhs, KwdikopoihshEggrafhs::Utf8);
    // Triggering a checkable action flips its mark before the editor can refuse, so a refusal also
    // has to put the mark back.
    QVERIFY(f.action("actUtf8")->isChecked());
    QVERIFY(f.mhnymata.last().contains(QStringLiteral("«ἀ»")));
    QVERIFY(f.w->apouhkeysh());
    // Both files start with the UTF-8 byte order mark. The rules did not change as text, yet they
    // are written too, because their encoding did.
    QVERIFY(periexomeno(f.tajh).startsWith("\xEF\xBB\xBF"));
    QVERIFY(periexomeno(f.dir.filePath("kanones.txt")).startsWith("\xEF\xBB\xBF"));
}

// "Δοκιμή" opens the drill window on the unsaved lesson; "ΤΕΛΟΣ" closes it
// and the editor goes on.
void TestEpimeleia::tryRunsTheDrillAndComesBack()
{
    Fixture f;
    QAbstractItemModel* model = f.lejeis()->model();
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ώρα")));
    auto* titlos = f.w->findChild<QLineEdit*>("txtTitlos");
    titlos->setText(QStringLiteral("Δοκιμαστικός"));
    emit titlos->editingFinished();
    // A setting of the whole application, not of this window, and it stays in force after the
    // test. The editor must still be there when the drill closes.
    QApplication::setQuitOnLastWindowClosed(true);
    f.action("actDokimh")->trigger();
    Form2* form2 = nullptr;
    // The action does not hand back the window it opens, so it is looked for among the top-level
    // ones. The visible one is taken.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f2 = qobject_cast<Form2*>(top); f2 && f2->isVisible())
            form2 = f2;
    QVERIFY(form2);
    // The editor is disabled while the drill runs, so the lesson cannot change under it.
    QVERIFY(!f.w->isEnabled());
    QCOMPARE(form2->findChild<QLabel*>("lblTitlos")->text(), QStringLiteral("Δοκιμαστικός"));
    QCOMPARE(form2->findChild<QLabel*>("lblMetrhths")->text(), QStringLiteral("12")); // the words in play
    // The click can lead to the drill window being deleted, after which form2 must not be used.
    // The QPointer turns null by itself, and the wait allows for a deletion that comes later
    // through the event loop.
    QPointer<Form2> deikths(form2);
    form2->findChild<QPushButton*>("cmdEnd")->click();
    QTRY_VERIFY(deikths.isNull());
    QVERIFY(f.w->isEnabled());
    QVERIFY(f.w->isVisible());
    QVERIFY(f.w->isWindowModified()); // nothing was saved for the try
    QCOMPARE(periexomeno(f.tajh).contains(toWindows1253("ώρα,")), false);
}

void TestEpimeleia::proposalsGoIntoTheRow()
{
    Fixture f(true);
    // Called before a row is chosen, since the marks checked below rest on the dictionary's
    // answers.
    f.w->protaseis()->perimeneLejiko();
    QAbstractItemModel* model = f.lejeis()->model();
    QVERIFY(model->setData(model->index(3, 0), QStringLiteral("τελειώνω")));
    QVERIFY(model->setData(model->index(3, 2), QStringLiteral("0")));
    // The proposals follow the current row, so the row is made current after its word and rule are
    // in place.
    f.lejeis()->setCurrentIndex(model->index(3, 0));
    auto* lista = f.w->findChild<QListWidget*>("lstProtaseis");
    QListWidgetItem* item = nullptr;
    // The bare word is kept under UserRole. The visible text also carries the kind of change and
    // the dictionary's remark, so it cannot be compared directly.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toString() == QStringLiteral("τελειόνω"))
            item = lista->item(i);
    QVERIFY(item);
    QVERIFY2(item->text().contains(QStringLiteral("ο/ω")) && item->text().contains(QStringLiteral("υπάρχει ως λέξη")),
             qPrintable(item->text()));
    auto* lblLejiko = f.w->findChild<QLabel*>("lblLejiko");
    // isHidden() tells whether the label itself was hidden, whatever its parents are doing;
    // isVisible() would also depend on them.
    QVERIFY(lblLejiko->isHidden()); // the dictionary knows the correct word
    const int prin = f.w->stoiba()->count();
    // The click fills the misspelling as a single step, so one undo brings back "λάθος4".
    emit lista->itemClicked(item);
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 4, 2), QStringLiteral("τελειόνω"));
    QCOMPARE(f.w->stoiba()->count(), prin + 1);
    f.action("actAnairesh")->trigger();
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 4, 2), QStringLiteral("λάθος4"));

    // A correct word the dictionary does not know is pointed out.
    f.lejeis()->setCurrentIndex(model->index(5, 0));
    QVERIFY(!lblLejiko->isHidden());
    QVERIFY(lblLejiko->text().contains(QStringLiteral("«σωστή6» δεν υπάρχει στο λεξικό")));
}

// Without a dictionary the panel says so: a build without hunspell (the
// Windows one) names no package to install.
void TestEpimeleia::messageWithoutDictionary()
{
    Fixture f;
    f.w->protaseis()->perimeneLejiko();
    f.lejeis()->setCurrentIndex(f.lejeis()->model()->index(3, 0));
    auto* lblLejiko = f.w->findChild<QLabel*>("lblLejiko");
    QVERIFY(!lblLejiko->isHidden());
    // Both kinds of build are tested by the same two lines: the package name must appear exactly
    // when hunspell support is built in, and the sentence about this version exactly when it is
    // not.
    QCOMPARE(lblLejiko->text().contains(QStringLiteral("hunspell-el")), Lejiko::yposthrizetai());
    QCOMPARE(lblLejiko->text().startsWith(QStringLiteral("Αυτή η έκδοση δεν έχει ελληνικό λεξικό")),
             !Lejiko::yposthrizetai());
}

void TestEpimeleia::systemDictionary()
{
    // test.sh installs the dictionary for the Linux build: in CI its absence
    // there is a failure. The Windows build has no hunspell.
#ifdef Q_OS_WIN
    const bool ci = false;
#else
    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
#endif
    if (!Lejiko::yposthrizetai()) {
        // The same lack fails the run in CI and merely skips the test on a developer's machine.
        if (ci)
            QFAIL("built without hunspell");
        QSKIP("built without hunspell");
    }
    const auto lejiko = Lejiko::anoigma();
    if (!lejiko) {
        if (ci)
            QFAIL("no Greek hunspell dictionary installed");
        QSKIP("no Greek hunspell dictionary installed");
    }
    // A plain word and a name with a capital must be found. The accented "φώς" and the polytonic
    // "ἀήρ" must not, although they differ from Greek words by their marks alone.
    QVERIFY(lejiko->yparxei(QStringLiteral("φως")));
    QVERIFY(lejiko->yparxei(QStringLiteral("Άννα")));
    QVERIFY(!lejiko->yparxei(QStringLiteral("φώς")));
    QVERIFY(!lejiko->yparxei(QStringLiteral("ἀήρ")));
    QVERIFY(!lejiko->yparxei(QString()));
}

// The context menu of every text field of the editor is Greek.
void TestEpimeleia::qtTextsInGreek()
{
    EllhnikaQt ellhnika;
    // The translator must be in place before the menu is made, since the menu takes its texts at
    // that moment.
    QApplication::installTranslator(&ellhnika);
    QLineEdit pedio;
    pedio.setText("α");
    // The caller owns a menu made by createStandardContextMenu(), hence the unique_ptr.
    std::unique_ptr<QMenu> menu(pedio.createStandardContextMenu());
    QStringList keimena;
    // After a tab the text may carry the shortcut, such as "Ctrl+C", whose Latin letters would
    // fail the check below. Only the part before the tab is kept.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            keimena << a->text().section(u'\t', 0, 0);
    QApplication::removeTranslator(&ellhnika);
    QVERIFY(keimena.contains(QStringLiteral("Αντι&γραφή")));
    for (const QString& k : keimena)
        for (const QChar c : k)
            QVERIFY2(c.script() != QChar::Script_Latin, qPrintable(k));
}

// A hand-made file opens with a notice of what its table cannot show; saved,
// it is in the canonical form.
void TestEpimeleia::fileProblemsTheTableCannotShow()
{
    Fixture f;
    const QString xeiropoihto = f.dir.filePath("Τάξη Γ.txt");
    QStringList lines{"Γ", "12", "ώρα,όρα,1,", "σπί", "τι,σπήτι,2,"};
    for (int i = 3; i <= 11; ++i)
        lines << QStringLiteral("λέξη%1,λάθος%1,0,").arg(i);
    lines << "μισή,";
    grapse(xeiropoihto, crlf(lines));
    QVERIFY(f.w->anoigma(xeiropoihto));
    auto* notice = f.w->findChild<QLabel*>("lblShmeiwseis");
    QVERIFY(!notice->isHidden());
    // The line number is that of the file, where the broken word begins, because the table has no
    // place to show it.
    QVERIFY2(notice->text().contains(QStringLiteral("Γραμμή 4: το πεδίο «σπίτι» αρχίζει στη γραμμή 4")),
             qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QStringLiteral("μισή λέξη")));
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 11);
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 2, 1), QStringLiteral("σπίτι"));
    QVERIFY(f.w->apouhkeysh());
    QVERIFY(periexomeno(xeiropoihto).startsWith(toWindows1253("Γ\r\n11\r\nώρα,όρα,1,\r\nσπίτι,σπήτι,2,\r\n")));
    // The clean fixture file has no notice.
    QVERIFY(f.w->anoigma(f.tajh));
    QVERIFY(notice->isHidden());
}

// The window's "*" and the question on closing follow the undo stack's
// clean state: an untouched new lesson, or edits undone, are no change.
void TestEpimeleia::undoneToTheSavedStateIsNoChange()
{
    Fixture f;
    QVERIFY(!f.w->isWindowModified());
    QAbstractItemModel* model = f.lejeis()->model();
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("άλλη")));
    QVERIFY(model->setData(model->index(1, 1), QStringLiteral("λάθη")));
    QVERIFY(f.w->isWindowModified());
    f.action("actAnairesh")->trigger();
    // Two edits were made, so after one undo the lesson still differs from the file. The mark goes
    // with the second.
    QVERIFY(f.w->isWindowModified());
    f.action("actAnairesh")->trigger();
    QVERIFY(!f.w->isWindowModified());
    QVERIFY(f.w->close());
    QVERIFY(f.erwthseis.isEmpty());
    // Redone, the change is there again; saved, it is the new clean state.
    f.w->show();
    f.action("actEpanalhpsh")->trigger();
    QVERIFY(f.w->isWindowModified());
    QVERIFY(f.w->apouhkeysh());
    QVERIFY(!f.w->isWindowModified());
    // The save moved the clean point to after the redone edit, so stepping back before it is now a
    // change, though the same state was clean earlier.
    f.action("actAnairesh")->trigger();
    QVERIFY(f.w->isWindowModified());

    // A new lesson nobody touched asks nothing on closing.
    Katastash k;
    EpimeleiaSeams s;
    QStringList erwthseis;
    s.allagesXwrisApouhkeysh = [&](QWidget*, const QString& text) {
        erwthseis << text;
        return EpimeleiaSeams::Apanthsh::Akyro;
    };
    Epimeleia w(k, s);
    w.neoMathima(f.dir.path());
    w.show();
    QVERIFY(!w.isWindowModified());
    QVERIFY(w.close());
    QVERIFY(erwthseis.isEmpty());
    // Its title typed is a change.
    w.show();
    auto* txtTitlos = w.findChild<QLineEdit*>("txtTitlos");
    txtTitlos->setText(QStringLiteral("Ορθογραφία Γ΄"));
    emit txtTitlos->editingFinished();
    QVERIFY(w.isWindowModified());
    // windowTitle() returns the text with Qt's "[*]" placeholder still in it; Qt draws a star
    // there while the window is marked as modified.
    QVERIFY(w.windowTitle().contains(QStringLiteral("[*]")));
}

void TestEpimeleia::deleteClearsCellsCtrlDeleteRows()
{
    Fixture f;
    const int prin = f.m().plhuos(EidosPinaka::Lejeis);
    f.epilogh(f.lejeis(), 1, 2);
    const int bhmata = f.w->stoiba()->count();
    // Clears the three cells of both rows. An empty rule is stored as "0", the value for "no
    // rule", and the six cells make one step.
    f.action("actKatharismos")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), prin);
    for (int r = 2; r <= 3; ++r) {
        QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, r, 1), QString());
        QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, r, 2), QString());
        QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, r, 3), QStringLiteral("0"));
    }
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 4, 1), QStringLiteral("σωστή4"));
    QCOMPARE(f.w->stoiba()->count(), bhmata + 1);
    f.action("actAnairesh")->trigger();
    QCOMPARE(f.sthlh1().mid(0, 4), (QStringList{"σωστή1", "σωστή2", "σωστή3", "σωστή4"}));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 3, 3), QStringLiteral("1"));
    // The rows themselves go with Ctrl+Delete.
    f.epilogh(f.lejeis(), 1, 2);
    f.action("actDiagrafh")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), prin - 2);
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 2, 1), QStringLiteral("σωστή4"));
}

void TestEpimeleia::sortByColumnInGreekOrder()
{
    Fixture f;
    QAbstractItemModel* model = f.lejeis()->model();
    // Plain code point order would put "Βάρκα" first, as capitals come before small letters, and
    // would place "έλατο" and "ήλιος" before "γάτα". The expected order places letters by the
    // alphabet, whatever their accent or case.
    const QStringList lejeis{"ώρα", "ψάρι", "άλογο", "Βάρκα", "γάτα", "έλατο", "ζώο", "ήλιος", "θάλασσα", "ιστός",
                             "καιρός", "λύκος"};
    for (int r = 0; r < lejeis.size(); ++r)
        QVERIFY(model->setData(model->index(r, 0), lejeis[r]));
    const QStringList prin = f.sthlh1();
    const int bhmata = f.w->stoiba()->count();
    // Sorting works on the table that has the focus, as the rules table shows at the end of this
    // test.
    f.lejeis()->setFocus();
    f.action("actTaxinomhsh1")->trigger();
    QCOMPARE(f.sthlh1(), (QStringList{"άλογο", "Βάρκα", "γάτα", "έλατο", "ζώο", "ήλιος", "θάλασσα", "ιστός", "καιρός",
                                      "λύκος", "ψάρι", "ώρα"}));
    // Each row keeps its own misspelling and rule.
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 12, 2), QStringLiteral("λάθος1"));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 12, 3), QStringLiteral("2"));
    QCOMPARE(f.w->stoiba()->count(), bhmata + 1);
    f.action("actAnairesh")->trigger();
    QCOMPARE(f.sthlh1(), prin);
    // By rule: numbers, not text ("10" after "2"), the same rule in the order it was.
    f.action("actTaxinomhsh3")->trigger();
    QList<int> kanones;
    for (int r = 1; r <= f.m().plhuos(EidosPinaka::Lejeis); ++r)
        kanones << f.m().pedio(EidosPinaka::Lejeis, r, 3).toInt();
    QVERIFY(std::is_sorted(kanones.begin(), kanones.end()));
    // Words 4, 8 and 12 have rule 0 and come first. Word 4, "Βάρκα", leads them because rows with
    // the same rule keep their earlier order.
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 1), QStringLiteral("Βάρκα"));
    // The rules table keeps its numbers.
    f.w->findChild<QTabWidget*>("tabPinakes")->setCurrentIndex(1);
    f.kanones()->setFocus();
    // Sorting rules would change the numbers that words refer to, so it is refused with a message.
    f.action("actTaxinomhsh1")->trigger();
    QVERIFY(f.mhnymata.last().contains(QStringLiteral("δεν ταξινομούνται")));
    QCOMPARE(f.m().pedio(EidosPinaka::Kanones, 1, 1), QStringLiteral("Κανόνας ένα"));
}

void TestEpimeleia::saveAsNameFromTheTitle_data()
{
    QTest::addColumn<QString>("titlos");
    QTest::addColumn<QString>("onoma");
    QTest::newRow("Γ΄") << "Ορθογραφία Γ΄" << "Τάξη Γ.txt";
    QTest::newRow("Ε΄ Δημοτικού") << "Ορθογραφία Ε΄ Δημοτικού" << "Τάξη Ε.txt";
    QTest::newRow("Στ΄ first") << "Στ΄ τάξη, επανάληψη" << "Τάξη ΣΤ.txt";
    // A title that names a class proposes that class even if the file exists; the question about
    // replacing it belongs to a later step. The last row begins with the article "Η", which has no
    // "΄" after it and so does not count as a class.
    QTest::newRow("a class already there") << "Α΄ τάξη" << "Τάξη Α.txt";
    QTest::newRow("no class: the first free letter") << "Η ορθογραφία μας" << "Τάξη Γ.txt";
}

void TestEpimeleia::saveAsNameFromTheTitle()
{
    QFETCH(QString, titlos);
    QFETCH(QString, onoma);
    Fixture f; // Τάξη Α and Τάξη Β are there
    QString protash;
    EpimeleiaSeams s;
    s.apouhkeyshWs = [&](QWidget*, const QString& p) {
        protash = p;
        return QString();
    };
    Katastash k;
    Epimeleia w(k, s);
    w.neoMathima(f.dir.path());
    auto* txtTitlos = w.findChild<QLineEdit*>("txtTitlos");
    txtTitlos->setText(titlos);
    emit txtTitlos->editingFinished();
    // Save leads to the dialog, which records the proposal and cancels, so false is the expected
    // result here.
    QVERIFY(!w.apouhkeysh());
    QCOMPARE(protash, f.dir.filePath(onoma));
}

void TestEpimeleia::proposalsByKeyboard()
{
    Fixture f;
    f.lejeis()->setFocus();
    f.lejeis()->setCurrentIndex(f.lejeis()->model()->index(2, 0));
    auto* lista = f.w->findChild<QListWidget*>("lstProtaseis");
    f.action("actProtaseis")->trigger();
    QCOMPARE(f.w->focusWidget(), lista);
    QCOMPARE(lista->currentRow(), 0);
    // Enter puts the proposal into the row.
    const QString protash = lista->currentItem()->data(Qt::UserRole).toString();
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 3, 2), protash);
    // And Tab goes on from the table to them.
    QWidget* epomeno = f.lejeis()->nextInFocusChain();
    while (epomeno && (f.lejeis()->isAncestorOf(epomeno) || !(epomeno->focusPolicy() & Qt::TabFocus)))
        epomeno = epomeno->nextInFocusChain();
    QCOMPARE(epomeno, lista);
}

// Ctrl+V writes the block over the cells from the current one on, adding
// rows past the end; one step to undo.
void TestEpimeleia::pasteLikeASpreadsheet()
{
    Fixture f;
    const QStringList prin = f.sthlh1();
    QAbstractItemModel* model = f.lejeis()->model();
    f.lejeis()->setFocus();
    f.lejeis()->setCurrentIndex(model->index(10, 0)); // row 11 of 12
    // A header and three rows of data, one of them in quotes. With the header left out they land
    // on rows 11, 12 and 13, so one row is added to the twelve.
    QApplication::clipboard()->setText(QStringLiteral("Σωστή\tΛάθος\r\nώρα\tόρα\r\n\"μέρα\"\tμαίρα\r\nφως\tφώς\r\n"));
    f.action("actEpikollhsh")->trigger();
    QVERIFY(f.erwthseis.last().contains(QStringLiteral("επικεφαλίδα"))); // and the fixture says yes: left out
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 13);
    QCOMPARE(f.sthlh1().mid(10), (QStringList{"ώρα", "μέρα", "φως"}));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 12, 2), QStringLiteral("μαίρα"));
    // Two columns: the rule a row had stays, a new row has none.
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 11, 3), QStringLiteral("3"));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 13, 3), QStringLiteral("0"));
    QCOMPARE(f.w->stoiba()->count(), 1);
    f.action("actAnairesh")->trigger();
    QCOMPARE(f.sthlh1(), prin);
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 11, 2), QStringLiteral("λάθος11"));

    // From the second column on; what lies past the third is told of.
    const int mhnymata = f.mhnymata.size();
    // From the second column there is room for two values, the misspelling and the rule. The third
    // value of the first line has no cell and is dropped, and one message tells of it.
    f.lejeis()->setCurrentIndex(model->index(0, 1));
    QApplication::clipboard()->setText(QStringLiteral("όρα\t2\tπερίσσιο\nμαίρα\t0\n"));
    f.action("actEpikollhsh")->trigger();
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 1), QStringLiteral("σωστή1"));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 2), QStringLiteral("όρα"));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 3), QStringLiteral("2"));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 2, 2), QStringLiteral("μαίρα"));
    QCOMPARE(f.mhnymata.size(), mhnymata + 1);
    QVERIFY2(f.mhnymata.last().contains(QStringLiteral("Μία γραμμή είχε κι άλλες στήλες")), qPrintable(f.mhnymata.last()));
}

// A .csv of a spreadsheet and a flash-card list open as new lessons.
void TestEpimeleia::importAWordList()
{
    Fixture f;
    const QString csv = f.dir.filePath("εβδομάδα 12.csv");
    {
        // The inner block closes the file, and so flushes it, before the editor reads it.
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(toWindows1253(QStringLiteral("Σωστή;Λάθος;Κανόνας\r\nσπίτι;σπήτι;2\r\nθάλασσα;;\r\n\"αυλή\";;\r\n")));
    }
    f.erwthseis.clear();
    QVERIFY(f.w->anoigma(csv));
    QCOMPARE(f.erwthseis.size(), 1); // the header row
    // The lesson is not tied to the .csv, so a save asks for a name and does not write over the
    // list. The title comes from the file's name.
    QCOMPARE(f.m().arxeioTajhs, QString());
    QCOMPARE(f.m().fakelos, f.dir.path());
    QCOMPARE(f.m().titlos(), QStringLiteral("εβδομάδα 12"));
    QCOMPARE(f.sthlh1(), (QStringList{"σπίτι", "θάλασσα", "αυλή"}));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 3), QStringLiteral("2"));
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 2, 3), QStringLiteral("0"));
    QVERIFY(f.w->isWindowModified());
    // Saved, it is a class file with the folder's rules.
    f.apouhkeyshWs = f.dir.filePath("Τάξη Γ.txt");
    // Two of the words have no misspelling, which counts as an error, so the save may ask first;
    // the fixture answers yes.
    QVERIFY(f.w->apouhkeysh());
    QVERIFY(periexomeno(f.dir.filePath("Τάξη Γ.txt")).startsWith(toWindows1253("εβδομάδα 12\r\n3\r\nσπίτι,σπήτι,2,\r\n")));

    const QString kvtml = f.dir.filePath("λέξεις.kvtml");
    {
        QFile file(kvtml);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\"?><kvtml version=\"2.0\"><entries>"
                                  "<entry id=\"0\"><translation id=\"0\"><text>ψωμί</text></translation></entry>"
                                  "<entry id=\"1\"><translation id=\"0\"><text>νερό</text></translation></entry>"
                                  "</entries></kvtml>").toUtf8());
    }
    QVERIFY(f.w->anoigma(kvtml));
    QCOMPARE(f.sthlh1(), (QStringList{"ψωμί", "νερό"}));
    // The entries hold a single translation, which becomes the correct word, and the misspelling
    // is left empty.
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 1, 2), QString());
    // A list that cannot be read is said so, and the lesson stays.
    QVERIFY(!f.w->anoigma(f.dir.filePath("none.csv")));
    QCOMPARE(f.sthlh1(), (QStringList{"ψωμί", "νερό"}));
}

// "Πρότεινε λάθη για όλες": a misspelling that is no word for every row
// without one, with its rule, slanted until accepted or changed; one step.
void TestEpimeleia::proposeMisspellingsForAll()
{
    Fixture f(true);
    QAbstractItemModel* model = f.lejeis()->model();
    const QStringList lejeis{"τελειώνω", "ώρα", "φίλος"};
    // Three rows are emptied of misspelling and rule; the other nine keep theirs, which shows
    // below that filled rows are left alone.
    for (int r = 0; r < 3; ++r) {
        QVERIFY(model->setData(model->index(r, 0), lejeis[r]));
        QVERIFY(model->setData(model->index(r, 1), QString()));
        QVERIFY(model->setData(model->index(r, 2), QStringLiteral("0")));
    }
    const int bhmata = f.w->stoiba()->count();
    f.action("actProteineOles")->trigger();
    QCOMPARE(f.w->stoiba()->count(), bhmata + 1);
    const LigaLejiko lejiko;
    for (int r = 1; r <= 3; ++r) {
        const QString lauos = f.m().pedio(EidosPinaka::Lejeis, r, 2);
        QVERIFY(!lauos.isEmpty());
        QVERIFY(lauos != lejeis[r - 1]);
        QVERIFY2(!lejiko.yparxei(lauos), qPrintable(lauos)); // "τελειόνω" is a word here
        // The value put in must come from the same list of proposals that protaseisLauous gives
        // for the word, not from a rule of its own.
        const QStringList protaseis = [&] {
            QStringList l;
            for (const ProtashLauous& p : protaseisLauous(lejeis[r - 1]))
                l << p.lejh;
            return l;
        }();
        QVERIFY(protaseis.contains(lauos));
        QVERIFY(model->index(r - 1, 1).data(Qt::FontRole).value<QFont>().italic());
    }
    // Rows that had a misspelling keep it.
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 4, 2), QStringLiteral("λάθος4"));
    QVERIFY(!model->index(3, 1).data(Qt::FontRole).value<QFont>().italic());
    // Changed, a row is the teacher's; accepted, all are.
    QVERIFY(model->setData(model->index(0, 1), QStringLiteral("τελιώνω")));
    QVERIFY(!model->index(0, 1).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(model->index(1, 1).data(Qt::FontRole).value<QFont>().italic());
    f.lejeis()->setCurrentIndex(model->index(1, 0));
    // With no rows selected, accepting covers the proposals of the whole table, so rows 1 and 2
    // both lose the slant.
    f.lejeis()->selectionModel()->clearSelection();
    f.action("actApodoxh")->trigger();
    QVERIFY(!model->index(1, 1).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(!model->index(2, 1).data(Qt::FontRole).value<QFont>().italic());
    // One undo takes the proposals back.
    f.action("actAnairesh")->trigger();
    f.action("actAnairesh")->trigger();
    QCOMPARE(f.m().pedio(EidosPinaka::Lejeis, 2, 2), QString());
}

// Supplies main() with a QApplication, which the windows need. The .moc file below is included
// because the class with Q_OBJECT is declared in a .cpp.
QTEST_MAIN(TestEpimeleia)
#include "test_epimeleia.moc"

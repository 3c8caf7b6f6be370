// The lesson editor by keys and ears: Tab in the tables, what a cell, a list
// and the title field give a screen reader.
#include "Epimeleia.h"
#include "Lejiko.h"
#include "eggrafh.h"
#include "katastash.h"
#include "skripto.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// An editor on a class of four words and two rules, shown and active.
struct Fixture {
    // Members are destroyed in reverse order, so the editor goes before the Katastash it was built
    // with, and both before the folder that holds their files.
    QTemporaryDir dir;
    Katastash k;
    std::unique_ptr<Epimeleia> w;

    Fixture()
    {
        const QString tajh = dir.filePath("Τάξη Α.txt");
        grapse(tajh, crlf({"Ορθογραφία Α΄", "4", "μέρα,μερα,1,", "νερό,νερο,1,", "ώρα,όρα,2,", "φως,φώς,2,"}));
        // The number of rules, then three lines for each: the rule, an example and an exception,
        // here left empty.
        grapse(dir.filePath("kanones.txt"), crlf({"2", "Ο τόνος", "μέρα", "", "Το ω", "ώρα", ""}));
        EpimeleiaSeams s;
        // The seams keep the run free of outside help: a message returns at once instead of
        // waiting for someone to close it, and no dictionary is handed over.
        s.mhnyma = [](QWidget*, const QString&, const QString&) {};
        s.lejiko = []() -> std::unique_ptr<Lejiko> { return nullptr; };
        w = std::make_unique<Epimeleia>(k, s);
        w->show();
        w->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so every
        // focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(w->anoigma(tajh));
    }
    // Files are written in Windows-1253, one byte to a character, and any earlier content is cut
    // off.
    static void grapse(const QString& path, const QString& text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(toWindows1253(text));
    }
    QTableView* lejeis() const { return w->findChild<QTableView*>("tblLejeis"); }
    // Row and column count from 0. Focus is set first, so that if the table picks a current cell
    // on receiving it, the cell asked for here still wins.
    void sto(int row, int column) const
    {
        lejeis()->setFocus();
        lejeis()->setCurrentIndex(lejeis()->model()->index(row, column));
    }
};

} // namespace

// Each test function, and each data row of the Tab test, builds its own Fixture, so edits and
// focus never carry over from one to the next.
class TestEpimeleiaProsbash : public QObject {
    Q_OBJECT

private slots:
    void tabInTheTable_data();
    void tabInTheTable();
    void cellsSayRowAndColumn();
    void listsReadAnEntryOnEntering();
    void titleReadWhole();
    void problemChangesSaidOnce();
};

void TestEpimeleiaProsbash::tabInTheTable_data()
{
    // Row and column name the starting cell, and "leaves" says whether the key must take the focus
    // out of the table. Key and modifiers travel as plain ints and are cast back to Qt's types
    // when the key is sent.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("Tab inside") << 1 << 2 << int(Qt::Key_Tab) << 0 << false;
    // Four words and three columns make (3, 2) the last cell, where Tab has no next cell to go to
    // and must let the user out.
    QTest::newRow("Tab at the last cell") << 3 << 2 << int(Qt::Key_Tab) << 0 << true;
    // Qt reports Shift+Tab as Key_Backtab with Shift still held, so both are sent.
    QTest::newRow("Shift+Tab inside") << 0 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Shift+Tab at the first cell") << 0 << 0 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true;
    // With Ctrl the key leaves even from a middle cell, so a keyboard user need not walk through
    // the whole table to get out.
    QTest::newRow("Ctrl+Tab") << 1 << 1 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+Tab") << 1 << 1 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << true;
}

void TestEpimeleiaProsbash::tabInTheTable()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, leaves);
    Fixture f;
    f.sto(row, column);
    // The starting point is checked first: a key sent to a table without focus would make the
    // "leaves" rows pass for the wrong reason.
    QCOMPARE(QApplication::focusWidget(), f.lejeis());
    QTest::keyClick(f.lejeis(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Focus on a child of the table, such as an open cell editor, still counts as inside.
    QCOMPARE(focus == f.lejeis() || f.lejeis()->isAncestorOf(focus), !leaves);
    // Staying inside is not enough, since a key that was simply swallowed would also keep the
    // focus. The current cell must have changed too, for instance from (1, 2) to another one.
    if (!leaves)
        QVERIFY(f.lejeis()->currentIndex() != f.lejeis()->model()->index(row, column));
}

void TestEpimeleiaProsbash::cellsSayRowAndColumn()
{
    Fixture f;
    const QAbstractItemModel* m = f.lejeis()->model();
    // Only the first column carries the line number; the others give their heading and content, so
    // moving along a row does not repeat it. Model row 2 is spoken as 3.
    QCOMPARE(m->index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Γραμμή 3, Σωστή γραφή: ώρα"));
    QCOMPARE(m->index(2, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Λάθος γραφή: όρα"));
    // Only the start is fixed, the heading and the rule's number; whatever follows is left open
    // and printed if the check fails.
    QVERIFY2(m->index(2, 2).data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("Κανόνας: 2")),
             qPrintable(m->index(2, 2).data(Qt::AccessibleTextRole).toString()));
    // What the screen reader gets for the cell.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.lejeis());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("Λάθος γραφή: νερο"));
    // An edit committed in the cell with the focus and left with Tab is
    // said with its column; left with Enter, the cell is read again anyway.
    const auto said = [&]() -> QString {
        // The label is looked up on every call, because it may not be there yet. No label counts
        // as nothing said.
        const auto* notice = f.w->findChild<QLabel*>(QStringLiteral("vres_announcement"));
        return notice ? notice->accessibleName() : QString();
    };
    auto* model = f.lejeis()->model();
    f.sto(1, 1);
    QTest::keyClick(f.lejeis(), Qt::Key_F2);
    // F2 opens an editor inside the table and gives it the focus, so the focus widget is the way
    // to reach it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && f.lejeis()->isAncestorOf(editor));
    editor->setText(QStringLiteral("νεροο"));
    QTest::keyClick(editor, Qt::Key_Return); // commits once back in the event loop
    QTRY_COMPARE(model->index(1, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Λάθος γραφή: νεροο"));
    QTRY_COMPARE(QApplication::focusWidget(), f.lejeis());
    // Silence can't be waited for with a retry, which would pass at once. The short wait gives a
    // late announcement time to arrive before the label is checked.
    QTest::qWait(20);
    QCOMPARE(said(), QString());
    // Enter left the current cell where it was, so the second edit starts from (1, 1) again.
    QTest::keyClick(f.lejeis(), Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(QStringLiteral("νερώ"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(said(), QStringLiteral("Λάθος γραφή: νερώ"));
    // Not an edit elsewhere (an undo of another row's, a paste).
    QVERIFY(model->setData(model->index(3, 1), QStringLiteral("φος")));
    QTest::qWait(20);
    QCOMPARE(said(), QStringLiteral("Λάθος γραφή: νερώ"));
}

void TestEpimeleiaProsbash::listsReadAnEntryOnEntering()
{
    Fixture f;
    f.w->ananewshProblhmatwn();
    auto* problhmata = f.w->findChild<QListView*>("lstProblhmata");
    QCOMPARE(problhmata->accessibleName(), QStringLiteral("Προβλήματα"));
    QVERIFY(!problhmata->currentIndex().isValid());
    problhmata->setFocus(Qt::TabFocusReason);
    // Entering by Tab makes the first entry current, which gives the reader something to say, but
    // selects nothing, so merely passing through does not choose a problem.
    QCOMPARE(problhmata->currentIndex(), problhmata->model()->index(0, 0));
    QVERIFY(problhmata->selectionModel()->selectedIndexes().isEmpty());

    // The proposals are named by their heading.
    f.sto(1, 0);
    auto* protaseis = f.w->findChild<QListWidget*>();
    QVERIFY(protaseis);
    QCOMPARE(protaseis->accessibleName(), QStringLiteral("Για τη λέξη 2, «νερό»:"));
    QVERIFY(protaseis->count() > 0);
    protaseis->setFocus(Qt::TabFocusReason);
    QCOMPARE(protaseis->currentRow(), 0);
}

void TestEpimeleiaProsbash::titleReadWhole()
{
    Fixture f;
    auto* titlos = f.w->findChild<QLineEdit*>("txtTitlos");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(titlos);
    QVERIFY(iface);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    const QString shown = QStringLiteral("Ορθογραφία Α΄");
    QCOMPARE(text->characterCount(), int(shown.size()));
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(iface->text(QAccessible::Value), shown);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    // One run of attributes over the whole text, from any offset, the end included.
    for (int offset : {0, 5, int(shown.size()) - 1, int(shown.size())}) {
        // Starting from -2 shows up a call that leaves its outputs untouched, which a start of 0
        // would hide.
        int start = -2, end = -2;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(shown.size()));
    }
    // Typing through the editable interface edits the field as keys do.
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    QVERIFY(edit);
    // The end offset is exclusive: 0 to 10 covers «Ορθογραφία» and leaves the space and «Α΄» in
    // place.
    edit->replaceText(0, 10, QStringLiteral("Γλώσσα"));
    QCOMPARE(titlos->text(), QStringLiteral("Γλώσσα Α΄"));
}

void TestEpimeleiaProsbash::problemChangesSaidOnce()
{
    Fixture f;
    const auto said = [&]() -> QString {
        const auto* notice = f.w->findChild<QLabel*>(QStringLiteral("vres_announcement"));
        return notice ? notice->accessibleName() : QString();
    };
    // The problems found on opening are no news.
    f.w->ananewshProblhmatwn();
    QCOMPARE(said(), QString());
    // The fixture may have problems of its own, so the edit is measured as a difference from this
    // count.
    const int prin = int(f.w->problhmata().size());

    auto* model = f.lejeis()->model();
    QVERIFY(model->setData(model->index(1, 1), QStringLiteral("νερό"))); // both spellings alike
    f.w->ananewshProblhmatwn();
    QCOMPARE(int(f.w->problhmata().size()), prin + 1);
    QVERIFY2(said().startsWith(QStringLiteral("Νέο πρόβλημα: σφάλμα, ")), qPrintable(said()));
    QVERIFY2(said().contains(QStringLiteral("νερό")), qPrintable(said()));

    // Looking again without an edit says nothing new.
    const QString first = said();
    // The label keeps its last text, so an unwanted repeat would look the same as silence.
    // Emptying it by hand makes any new announcement visible.
    f.w->findChild<QLabel*>(QStringLiteral("vres_announcement"))->setAccessibleName(QString());
    f.w->ananewshProblhmatwn();
    QCOMPARE(said(), QString());

    // The model edit went onto the undo stack, so one undo brings back νερο and the next refresh
    // finds the problem gone.
    f.w->stoiba()->undo();
    f.w->ananewshProblhmatwn();
    QVERIFY2(said().startsWith(QStringLiteral("Λύθηκε: σφάλμα, ")), qPrintable(said()));
    // The two messages open differently but must describe the same problem, so they are compared
    // from the first comma on.
    QCOMPARE(said().mid(said().indexOf(u',')), first.mid(first.indexOf(u',')));
}

QTEST_MAIN(TestEpimeleiaProsbash)
#include "test_epimeleia_prosbash.moc"

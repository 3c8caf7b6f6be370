#include "DialogosArxeiwn.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

void adeio(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// The names the dialog's file list shows, sorted.
QStringList lista(QFileDialog* d)
{
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QStringList onomata;
    const QModelIndex riza = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(riza); ++r)
        onomata << view->model()->index(r, 0, riza).data().toString();
    onomata.sort();
    return onomata;
}

} // namespace

// Qt's own dialogs, shown without blocking, list what a teacher looks for.
class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void listsTheClassFiles_data();
    void listsTheClassFiles();
};

void TestFileDialogs::listsTheClassFiles_data()
{
    QTest::addColumn<int>("eidos");
    QTest::newRow("open") << int(EidosDialogou::Anoigma);
    QTest::newRow("save as") << int(EidosDialogou::ApouhkeyshWs);
}

void TestFileDialogs::listsTheClassFiles()
{
    QFETCH(int, eidos);
    QTemporaryDir dir;
    for (const char* onoma : {"Τάξη Α.txt", "Τάξη ΣΤ.txt", "Τάξη Β.txt", "kanones.txt", "notes.txt", "τάξη γ.txt",
                              "Τάξη Δ.csv", "Ταξη Ε.txt"})
        adeio(dir.filePath(QString::fromUtf8(onoma)));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Παλιά")));

    const bool apouhkeysh = EidosDialogou(eidos) == EidosDialogou::ApouhkeyshWs;
    std::unique_ptr<QFileDialog> d(dialogosArxeiwn(nullptr, EidosDialogou(eidos),
                                                   apouhkeysh ? dir.filePath("Τάξη Γ.txt") : dir.path()));
    QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
    d->show();

    // The class files by the chooser's rule ("Τάξη" in any case and accents),
    // and the folders.
    QStringList tajeis{"Παλιά", "Τάξη Α.txt", "Τάξη Β.txt", "Τάξη ΣΤ.txt", "τάξη γ.txt", "Ταξη Ε.txt"};
    tajeis.sort();
    QTRY_COMPARE(lista(d.get()), tajeis);

    // The filter's name is shown without a pattern that would list more.
    auto* typos = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(typos);
    QCOMPARE(typos->currentText(), QStringLiteral("Αρχεία τάξεων"));

    // Opening also takes word lists (into a new lesson); then every text
    // file, then everything, picked by keys as a teacher would.
    if (!apouhkeysh) {
        QTest::keyClick(typos, Qt::Key_Down);
        QCOMPARE(typos->currentText(), QStringLiteral("Λίστες λέξεων"));
        QTRY_COMPARE(lista(d.get()), (QStringList{"Παλιά", "Τάξη Δ.csv"}));
    }
    QTest::keyClick(typos, Qt::Key_Down);
    QCOMPARE(typos->currentText(), QStringLiteral("Αρχεία κειμένου"));
    QStringList keimena = tajeis + QStringList{"kanones.txt", "notes.txt"};
    keimena.sort();
    QTRY_COMPARE(lista(d.get()), keimena);
    QTest::keyClick(typos, Qt::Key_Down);
    QCOMPARE(typos->currentText(), QStringLiteral("Όλα τα αρχεία"));
    keimena << "Τάξη Δ.csv";
    keimena.sort();
    QTRY_COMPARE(lista(d.get()), keimena);
    // And back.
    QTest::keyClick(typos, Qt::Key_Home);
    QTRY_COMPARE(lista(d.get()), tajeis);
    d->close();
}

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"

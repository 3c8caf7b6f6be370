// The program only reads: a whole drill, there and back and on to "ΤΕΛΟΣ",
// leaves the home folder and the lesson folder exactly as they were.
#include "Form1.h"
#include "Form2.h"
#include "katastash.h"
#include "skripto.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Global because main() must create it before QApplication while the test reads its path. main()
// also resets it, once the application is gone.
std::unique_ptr<QTemporaryDir> homeDir;

// Every file and folder below `root`: its size, time of change and content.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    // Hidden brings in dot files, where settings usually go, and System brings in entries that are
    // neither plain files nor folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = info.filePath() + u' ' + QString::number(info.size()) + u' '
            + info.lastModified().toString(Qt::ISODateWithMs);
        if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                entry += u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries << entry;
    }
    // QDirIterator promises no order, so without sorting two equal trees could compare as
    // different.
    entries.sort();
    return entries;
}

} // namespace

class TestNothingWritten : public QObject {
    Q_OBJECT

private slots:
    void wholeDrillWritesNothing();
};

void TestNothingWritten::wholeDrillWritesNothing()
{
    QTemporaryDir lessons;
    const QDir source(qEnvironmentVariable("VRES_SOURCE_DIR") + QStringLiteral("/lessons"));
    // The drill works on copies, and the checkout itself is never at stake.
    for (const QString& name : source.entryList(QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), lessons.filePath(name)));
    // Both snapshots are taken after the copying and after QApplication has started, so neither of
    // those counts as a change made by the drill.
    const QStringList homeBefore = snapshot(homeDir->path());
    const QStringList lessonsBefore = snapshot(lessons.path());
    // Guards against an empty comparison: with nothing copied, before and after would match
    // whatever the program did.
    QVERIFY(lessonsBefore.size() >= 4);

    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    int ends = 0;
    DrillSeams seams;
    seams.erwthshOriou = [](QWidget*, const QString&, const QString&) { return QString(); };
    // These lessons should load without complaint, so a message ends the run at once instead of
    // being recorded.
    seams.mhnyma = [](QWidget*, const QString& title, const QString& text) { qFatal("unexpected message %s: %s", qPrintable(title), qPrintable(text)); };
    seams.hxos = [] {};
    seams.telos = [&ends] { ++ends; };
    auto start = std::make_unique<Form1>(k, seams);
    start->show();
    QTest::mouseClick(start->findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    start->setDir1Path(lessons.path());
    auto* files = start->findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(files && files->count() >= 3);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    // Clicking a file in the list stores its path in the shared state, which the drill opened by
    // cmdOk works from.
    QCOMPARE(k.ArxeioTajhs, QDir::toNativeSeparators(QDir(lessons.path()).filePath(files->item(0)->text())));

    auto drillRound = [&](bool goHome) {
        QTest::mouseClick(start->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        // A QPointer turns null when the window is deleted, which is how the way home is checked
        // below.
        QPointer<Form2> drill = start->askhsh();
        QVERIFY(drill);
        const int K = k.Grammh - 1;
        for (int question = 0; question < 5; ++question) {
            QList<double> draws;
            // The rows shift by one with each question: question 0 draws rows 1 to 9, question 4
            // draws rows 5 to 13, so the first lesson needs at least 13 rows.
            for (int row = 1; row <= 9; ++row)
                draws << giaGrammh(row + question, K);
            draws << giaGrammh(question + 1, 9);
            tyxaia.prosthese(draws);
            QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdLista")), Qt::LeftButton);
            // Right, wrong, right, wrong, right: the rule panel opens on the wrong ones.
            const int answer = question % 2 ? k.UeshLauous % 9 + 1 : k.UeshLauous;
            QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("Command%1").arg(answer)), Qt::LeftButton);
        }
        // The same totals are expected in the second round, so opening a drill has to start the
        // counts afresh.
        QCOMPARE(k.Sostes, 3);
        QCOMPARE(k.Lauh, 2);
        if (goHome) {
            QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdArxikh")), Qt::LeftButton);
            // The window may go only once the event loop runs, so this waits for it instead of
            // checking once.
            QTRY_VERIFY(!drill);
            QVERIFY(start->isVisible());
        } else {
            QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdEnd")), Qt::LeftButton);
            QCOMPARE(ends, 1);
            // The telos seam only counts here and ends nothing, so the test deletes the window
            // itself.
            delete drill.data();
        }
    };
    drillRound(true);
    drillRound(false);
    // The start window is destroyed and pending events are run before the last snapshots, so
    // anything written on closing would show up too.
    start.reset();
    QCoreApplication::processEvents();

    QCOMPARE(snapshot(lessons.path()), lessonsBefore);
    QCOMPARE(snapshot(homeDir->path()), homeBefore);
}

int main(int argc, char* argv[])
{
    // A home of our own before Qt looks at it, and no XDG folders elsewhere.
    homeDir = std::make_unique<QTemporaryDir>();
    qputenv("HOME", homeDir->path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    int result;
    {
        // The inner block destroys the application before the home folder is removed, so nothing
        // it does on the way out meets a missing home.
        QApplication app(argc, argv);
        TestNothingWritten test;
        result = QTest::qExec(&test, argc, argv);
    }
    homeDir.reset();
    return result;
}

#include "test_nothing_written.moc"

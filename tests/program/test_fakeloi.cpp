#include "fakeloi.h"
#include "programstart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

void grapse(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray diabase(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestFakeloi : public QObject {
    Q_OBJECT
private slots:
    void teachersFolderIsMadeWithCopies();
    void teachersFolderIsKept();
    void teachersFolderCannotBeMade();
    void samplesBesideTheProgram();
    void fileDialogLeavesNoSettings();
};

// The first start makes "Βρες το λάθος" with copies of the samples that the
// teacher can change, even of read-only samples.
void TestFakeloi::teachersFolderIsMadeWithCopies()
{
    QTemporaryDir eggrafa, deigmata;
    QVERIFY(eggrafa.isValid() && deigmata.isValid());
    const QDir d(deigmata.path());
    grapse(d.filePath(QStringLiteral("Τάξη Α.txt")), "A\r\n");
    grapse(d.filePath(QStringLiteral("kanones.txt")), "K\r\n");
    grapse(d.filePath(QStringLiteral("άλλο.doc")), "X");
    QVERIFY(QFile::setPermissions(d.filePath(QStringLiteral("Τάξη Α.txt")), QFileDevice::ReadOwner | QFileDevice::ReadUser));

    const QString fakelos = fakelosDaskalou(eggrafa.path(), deigmata.path());
    QCOMPARE(fakelos, QDir(eggrafa.path()).filePath(QStringLiteral("Βρες το λάθος")));
    QCOMPARE(QDir(fakelos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral("kanones.txt"), QStringLiteral("Τάξη Α.txt")}));
    QCOMPARE(diabase(QDir(fakelos).filePath(QStringLiteral("Τάξη Α.txt"))), QByteArray("A\r\n"));
    QFile copy(QDir(fakelos).filePath(QStringLiteral("Τάξη Α.txt")));
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QVERIFY(exeiTajeis(fakelos));
    // Nothing but the folder in Documents.
    QCOMPARE(QDir(eggrafa.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Βρες το λάθος")});
    QFile::setPermissions(d.filePath(QStringLiteral("Τάξη Α.txt")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A folder that is there is the teacher's: nothing is copied into it again,
// an edited class file stays as it is, a removed one stays away.
void TestFakeloi::teachersFolderIsKept()
{
    QTemporaryDir eggrafa, deigmata;
    QVERIFY(eggrafa.isValid() && deigmata.isValid());
    grapse(QDir(deigmata.path()).filePath(QStringLiteral("Τάξη Α.txt")), "sample");
    grapse(QDir(deigmata.path()).filePath(QStringLiteral("Τάξη Β.txt")), "sample");
    const QString fakelos = fakelosDaskalou(eggrafa.path(), deigmata.path());
    grapse(QDir(fakelos).filePath(QStringLiteral("Τάξη Α.txt")), "edited");
    QVERIFY(QFile::remove(QDir(fakelos).filePath(QStringLiteral("Τάξη Β.txt"))));
    QCOMPARE(fakelosDaskalou(eggrafa.path(), deigmata.path()), fakelos);
    QCOMPARE(diabase(QDir(fakelos).filePath(QStringLiteral("Τάξη Α.txt"))), QByteArray("edited"));
    QVERIFY(!QFile::exists(QDir(fakelos).filePath(QStringLiteral("Τάξη Β.txt"))));
    // Without samples the folder is made empty.
    QTemporaryDir allo;
    QVERIFY(QDir(fakelosDaskalou(allo.path(), QString())).isEmpty());
}

void TestFakeloi::teachersFolderCannotBeMade()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Documents is a file here: no folder can be made in it.
    const QString arxeio = QDir(dir.path()).filePath(QStringLiteral("Έγγραφα"));
    grapse(arxeio, "");
    QCOMPARE(fakelosDaskalou(arxeio, QString()), QString());
    QCOMPARE(fakelosDaskalou(QString(), QString()), QString());
}

// The portable ZIP: "lessons" beside the program, when it holds class files.
void TestFakeloi::samplesBesideTheProgram()
{
    const QDir programma(QCoreApplication::applicationDirPath());
    if (programma.exists(QStringLiteral("lessons")))
        QSKIP("a lessons folder is already beside the test");
    QVERIFY(programma.mkdir(QStringLiteral("lessons")));
    const QString lessons = programma.filePath(QStringLiteral("lessons"));
    QCOMPARE(deigmataDiplaStoProgramma(), QString());
    grapse(QDir(lessons).filePath(QStringLiteral("ΤΑΞΗ Γ.txt")), "");
    QCOMPARE(deigmataDiplaStoProgramma(), QDir::cleanPath(lessons));
    QCOMPARE(fakelosDeigmatwn(), QDir::cleanPath(lessons));
    QVERIFY(QDir(lessons).removeRecursively());
}

// Qt's file dialog keeps its last folder under "QtProject" at its end;
// nothing of it is left when the program ends.
void TestFakeloi::fileDialogLeavesNoSettings()
{
    QTemporaryDir config, fakelos;
    QVERIFY(config.isValid() && fakelos.isValid());
#ifdef Q_OS_WIN
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    auto yparxei = [&] {
        software.sync();
        return software.childGroups().contains(QStringLiteral("QtProject"));
    };
    // What the file dialogs' test left in the tests' own Wine prefix (the two never run together).
    software.remove(QStringLiteral("QtProject"));
    QVERIFY(!yparxei());
#else
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    auto yparxei = [&] { return !QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty(); };
#endif
    {
        const NoSettingsLeft noSettings;
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("vres-to-lathos"));
        {
            QFileDialog d(nullptr, QStringLiteral("Άνοιγμα"), fakelos.path());
            d.setOption(QFileDialog::DontUseNativeDialog);
        }
        // Written: the check below can see it.
        QVERIFY(yparxei());
    }
    QVERIFY(!yparxei());
}

QTEST_MAIN(TestFakeloi)
#include "test_fakeloi.moc"

/*
 * Writes lesson and rules files as raw bytes into temporary directories, converts them through
 * KanonikhMorfh and compares the exit code, the messages and the exact bytes of the result. The
 * data-driven test also reads source and result back with the drill's own readers, so a conversion
 * that looks right but changes what the drill sees still fails. The last test runs the built
 * program instead of calling the function. Exit code 2 stands for arguments or input that cannot
 * be used, 1 for a refused write or a lesson the check rejects, 0 for success.
 */
#include "anagnwsh.h"
#include "kanonikh.h"
#include "keimeno.h"
#include "skripto.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void grapse(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY2 leaves the function with a plain return, so this helper has to stay void.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

QByteArray periexomeno(const QString& path)
{
    QFile f(path);
    // A missing file and an empty one give the same result here; a test that must tell them apart
    // asks QFile::exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Pinakes {
    QString titlos;
    PinakasKeimenwn lejeis;
    PinakasKeimenwn kanones;
};

// What the drill reads from a file: the title and complete rows, or the rules.
Pinakes diabase(const QString& path)
{
    Pinakes p;
    Katastash k;
    k.ArxeioTajhs = k.ArxeioKanonvn = path;
    if (path.endsWith(QStringLiteral("kanones.txt"))) {
        DiabasmaArxeiouKanonvn(k);
        p.kanones = k.PinakasKanonvn;
        // Rules are counted from 1, so the last one sits at index AriumosKanonvn. Lesson rows also
        // start at 1, but Grammh is already one past the last complete row and needs no + 1.
        p.kanones.resize(k.AriumosKanonvn + 1);
    } else {
        ApotelesmaTajhs a;
        DiabasmaArxeiouTajhs(k, a);
        p.titlos = a.Titlos;
        p.lejeis = k.Pinakas;
        p.lejeis.resize(k.Grammh);
    }
    return p;
}

int metatroph(const QStringList& orismata, QString* out = nullptr, QString* err = nullptr)
{
    QString o, e;
    QTextStream so(&o), se(&e);
    const int kwdikos = KanonikhMorfh(orismata, so, se);
    // QTextStream buffers, so without the flushes o and e could still lack text when copied out.
    so.flush();
    se.flush();
    if (out)
        *out = o;
    if (err)
        *err = e;
    return kwdikos;
}

// Already canonical, so it serves both as input and as expected output. Nine rows are the fewest
// the check accepts.
QByteArray nineRows()
{
    return toWindows1253(crlf(QStringList{"Τίτλος", "9"} + ekfonhsh(9, 1)));
}

} // namespace

class TestKanonikh : public QObject {
    Q_OBJECT

private slots:
    void convertsWhatTheDrillReads_data();
    void convertsWhatTheDrillReads();
    void charactersWithoutAByte();
    void failures();
    void throughTheProgram();
};

void TestKanonikh::convertsWhatTheDrillReads_data()
{
    QTest::addColumn<QString>("onoma");
    QTest::addColumn<QByteArray>("eisodos");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<int>("kwdikos");
    QTest::addColumn<QByteArray>("ejodos");

    static const char16_t kanonesUtf16[] = u"2\rΚανόνας, α\rπ\r\rΚ2\r\r\rπερισσό\r";
    // Eight rows are complete: the line break inside "σπί\nτι" is dropped, the blanks around 2
    // stay, and "λ,μ" lacks its third field and is left out. The count line therefore changes from
    // 7 to 8, and eight words give exit code 1 although the file is written.
    const QByteArray body = QStringLiteral("Β΄ τάξη\n7 λέξεις\nώρα,όρα,1,\nσπί\nτι,σπήτι,,μέρα,\nμαίρα,  2 ,"
                                           "α,β,0,γ,δ,0,ε,ζ,0,η,θ,0,ι,κ,0,λ,μ\n")
                                .toUtf8();
    QTest::newRow("UTF-8, LF, fields across lines, a partial row")
        << "Τάξη Β.txt" << body << false << 1
        << toWindows1253(QStringLiteral("Β΄ τάξη\r\n8\r\nώρα,όρα,1,\r\nσπίτι,σπήτι,,\r\nμέρα,μαίρα,  2 ,\r\nα,β,0,\r\n"
                                        "γ,δ,0,\r\nε,ζ,0,\r\nη,θ,0,\r\nι,κ,0,\r\n"));
    QTest::newRow("canonical already") << "Τάξη Γ.txt" << nineRows() << false << 0 << nineRows();
    QTest::newRow("to UTF-8") << "Τάξη Γ.txt" << nineRows() << true << 0
                              << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Τίτλος\r\n9\r\n").toUtf8()
            + crlf(ekfonhsh(9, 1)).toUtf8();
    // The count 2 takes two rules of three lines each, empty lines included, so "περισσό" is
    // dropped. The size less 2 leaves out the terminating char16_t.
    QTest::newRow("rules, UTF-16 with CR")
        << "kanones.txt"
        << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(kanonesUtf16), sizeof kanonesUtf16 - 2)
        << false << 0 << toWindows1253(QStringLiteral("2\r\nΚανόνας, α\r\nπ\r\n\r\nΚ2\r\n\r\n\r\n"));
}

// OUT holds what the drill reads of IN, in the canonical form; the exit code
// is the check's.
void TestKanonikh::convertsWhatTheDrillReads()
{
    QFETCH(QString, onoma);
    QFETCH(QByteArray, eisodos);
    QFETCH(bool, utf8);
    QFETCH(int, kwdikos);
    QFETCH(QByteArray, ejodos);
    QTemporaryDir in, out;
    grapse(in.filePath(onoma), eisodos);
    grapse(in.filePath("kanones.txt"), toWindows1253(crlf({"2", "κ1", "π1", "", "κ2", "π2", ""})));
    // For the rules row the input has just been overwritten by the stock rules, so it is written
    // again.
    if (onoma == u"kanones.txt")
        grapse(in.filePath(onoma), eisodos);
    // The name is kept because diabase picks its reader by the ending kanones.txt.
    const QString target = out.filePath(onoma);
    QStringList orismata{in.filePath(onoma), target};
    if (utf8)
        orismata.prepend("--utf8");
    QString report, err;
    QCOMPARE(metatroph(orismata, &report, &err), kwdikos);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QVERIFY2(report.contains(QStringLiteral("Γράφτηκε")), qPrintable(report));
    QCOMPARE(periexomeno(target), ejodos);
    const Pinakes a = diabase(in.filePath(onoma));
    const Pinakes b = diabase(target);
    QCOMPARE(b.titlos, a.titlos);
    QCOMPARE(b.lejeis, a.lejeis);
    QCOMPARE(b.kanones, a.kanones);
}

void TestKanonikh::charactersWithoutAByte()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("Τάξη Α.txt");
    const QString out = dir.filePath("out.txt");
    grapse(in, QStringLiteral("Τ\r\n1\r\nἀήρ,αήρ,0,\r\n").toUtf8());
    QString err;
    QCOMPARE(metatroph({in, out}, nullptr, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("«ἀ»")) && err.contains(QStringLiteral("--utf8")), qPrintable(err));
    // Both calls return 1, but only this one, without --utf8, leaves no file behind.
    QVERIFY(!QFile::exists(out));
    QCOMPARE(metatroph({"--utf8", in, out}), 1); // fewer than nine words
    QCOMPARE(periexomeno(out), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Τ\r\n1\r\nἀήρ,αήρ,0,\r\n").toUtf8());
}

void TestKanonikh::failures()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("Τάξη Α.txt");
    grapse(in, nineRows());
    grapse(dir.filePath("kanones.txt"), toWindows1253(crlf({"1", "κ", "π", ""})));
    QString err;
    QCOMPARE(metatroph({in}, nullptr, &err), 2);
    QVERIFY(err.contains(QStringLiteral("δώστε")));
    QCOMPARE(metatroph({in, "b", "c"}), 2);
    QCOMPARE(metatroph({"--bad", in, "b"}), 2);
    QCOMPARE(metatroph({dir.filePath("missing.txt"), dir.filePath("b")}), 2);
    QCOMPARE(metatroph({dir.path(), dir.filePath("b")}), 2);
    // The input is good and only the target's directory is missing, hence 1 and not 2.
    QCOMPARE(metatroph({in, dir.filePath("gone/b.txt")}, nullptr, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("δεν υπάρχει")), qPrintable(err));
    // IN and OUT the same file: converted in place.
    grapse(in, QStringLiteral("Τίτλος\n9\n").toUtf8() + crlf(ekfonhsh(9, 1)).replace("\r\n", "\n").toUtf8());
    // Opening the target for writing before the source is fully read would empty it; the byte
    // comparison below would show that.
    QCOMPARE(metatroph({in, in}), 0);
    QCOMPARE(periexomeno(in), nineRows());
}

void TestKanonikh::throughTheProgram()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("Τάξη Α.txt");
    grapse(in, nineRows());
    grapse(dir.filePath("kanones.txt"), toWindows1253(crlf({"1", "κ", "π", ""})));
    QProcess p;
    p.start(QStringLiteral(ELEGXOS_EXE), {"--canonical", in, dir.filePath("b.txt")});
    // This is also false when the program cannot start, and the exit code means something only
    // after it has finished.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(periexomeno(dir.filePath("b.txt")), nineRows());
}

QTEST_GUILESS_MAIN(TestKanonikh)
#include "test_kanonikh.moc"

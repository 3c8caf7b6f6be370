#include "anagnwsh.h"
#include "eggrafh.h"
#include "keimeno.h"
#include "mathima.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

// Every character Windows-1253 has a byte for, but the comma and the line ends.
QString olaTaWindows1253()
{
    QString s;
    // Starting at 0x20 leaves out the control codes, CR and LF among them. The comma is left out
    // because it ends a field of a word row, and undefined bytes have no character to bring back.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == ',' || b == 0x7F || isUndefinedInWindows1253(static_cast<unsigned char>(b)))
            continue;
        s += decodeWindows1253(static_cast<unsigned char>(b));
    }
    return s;
}

PinakasKeimenwn pinakasApo(const QList<GrammhPinaka>& grammes)
{
    // The one row made here is row 0, which the writers do not count: an empty list gives a table
    // of one row and a file that declares 0.
    PinakasKeimenwn p(1);
    p.append(grammes);
    return p;
}

struct Diabasmeno {
    QString titlos;
    PinakasKeimenwn pinakas;
    // The number on the file's second line, kept apart from the rows read so that a test can check
    // both.
    int dhlwmeno = 0;
};

// What the drill reads from the bytes: the title, N and the complete rows.
Diabasmeno diabase(const QByteArray& bytes)
{
    const LessonText lt = decodeLessonBytes(bytes);
    Katastash k;
    LineSource grammes = LineSource::fromText(lt.text);
    // The title and the declared count come back in the result, while the rows land in k, so both
    // have to be collected.
    const ApotelesmaTajhs a = DiabasmaTajhs(k, grammes);
    PinakasKeimenwn p = k.Pinakas;
    // Grammh ends one past the last complete row: after two words it is 3, for rows 0 to 2.
    // Without the cut the table would not compare equal to the one written.
    p.resize(k.Grammh);
    return {a.Titlos, p, a.DhlwmenesGrammes};
}

PinakasKeimenwn diabaseKanones(const QByteArray& bytes)
{
    const LessonText lt = decodeLessonBytes(bytes);
    Katastash k;
    LineSource grammes = LineSource::fromText(lt.text);
    DiabasmaKanonvn(k, grammes);
    PinakasKeimenwn p = k.PinakasKanonvn;
    // Here the field is a count of rules, not a next row, so row 0 has to be added: 3 rules make 4
    // rows.
    p.resize(k.AriumosKanonvn + 1);
    return p;
}

QByteArray periexomeno(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty bytes as an empty file. The comparisons
    // below expect some content, so a missing file still fails them.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool grapse(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // WriteOnly truncates, so an existing file is replaced and not patched.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool entolh(const QStringList& args)
{
    QProcess p;
    p.start(args.first(), args.mid(1));
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The reason of a failed save, without the names it quotes, is all Greek: no
// English system text after it.
void elegxeEllhnika(const QString& error)
{
    static const QRegularExpression onomata(QStringLiteral("«[^»]*»"));
    QString logos = error;
    logos.remove(onomata);
    static const QRegularExpression latinika(QStringLiteral("[A-Za-z]{2,}"));
    QVERIFY2(!logos.contains(latinika), qPrintable(error));
}

} // namespace

// Lets the enum be a column type of the test data and be fetched with QFETCH.
Q_DECLARE_METATYPE(KwdikopoihshEggrafhs)

class TestEggrafh : public QObject {
    Q_OBJECT

private slots:
    void exactBytes();
    void roundTripGenerated_data();
    void roundTripGenerated();
    void everyCharacterOfTheCodePage();
    void limits();
    void refused_data();
    void refused();
    void rulesRoundTrip();
    void shippedLessonsSaveToTheSameBytes();
    void openAndSaveUnchanged();
    void failedSaveLeavesOldFiles();
    void fullAndReadOnlyDisk();
    void saveErrorsSayWhatHappened();
    void stoppedBetweenTheTwoFiles_data();
    void stoppedBetweenTheTwoFiles();
    void secondRenameFailsSaysWhatWasSaved();
};

void TestEggrafh::exactBytes()
{
    const PinakasKeimenwn p = pinakasApo({{"", "ένα", "ενα", "3"}, {"", "", "", "0"}});
    const auto bytes = kanonikhTajh("Τίτλος, με κόμμα", p, KwdikopoihshEggrafhs::Windows1253);
    QVERIFY(bytes);
    // The expected bytes are spelled out, so the test does not lean on the decoder. The title is a
    // whole line and may hold a comma; a word row ends each of its three fields with one, so even
    // a blank word with rule 0 is ",,0,".
    QCOMPARE(*bytes, QByteArray("\xD4\xDF\xF4\xEB\xEF\xF2, \xEC\xE5 \xEA\xFC\xEC\xEC\xE1\r\n2\r\n"
                                "\xDD\xED\xE1,\xE5\xED\xE1,3,\r\n,,0,\r\n"));
    // UTF-8 output starts with the three bytes of the BOM, then the title (CE A4 is the capital
    // tau) and a count of 0 with no rows after it.
    const auto utf8 = kanonikhTajh("Τ", pinakasApo({}), KwdikopoihshEggrafhs::Utf8);
    QCOMPARE(*utf8, QByteArray("\xEF\xBB\xBF\xCE\xA4\r\n0\r\n"));
    // A rule takes three lines, one a field, with no separators. That is why its text may hold a
    // comma, and why the empty examples must still leave an empty line.
    const auto kanones = kanonikoiKanones(pinakasApo({{"", "κανόνας, με κόμμα", "", "εξαίρεση"}}),
                                          KwdikopoihshEggrafhs::Windows1253);
    QCOMPARE(*kanones, QByteArray("1\r\n\xEA\xE1\xED\xFC\xED\xE1\xF2, \xEC\xE5 \xEA\xFC\xEC\xEC\xE1\r\n\r\n"
                                  "\xE5\xEE\xE1\xDF\xF1\xE5\xF3\xE7\r\n"));
}

void TestEggrafh::roundTripGenerated_data()
{
    QTest::addColumn<KwdikopoihshEggrafhs>("kwd");
    QTest::addColumn<int>("grammes");
    QTest::addColumn<unsigned>("sporos");
    // The seed also sets the size: 37, 74, 111 and 148 rows in Windows-1253, 29, 58, 87 and 116 in
    // UTF-8. It is part of the row name, so a failing table can be made again.
    for (unsigned sporos : {1u, 2u, 3u, 4u}) {
        QTest::addRow("Windows-1253, seed %u", sporos) << KwdikopoihshEggrafhs::Windows1253 << int(sporos * 37) << sporos;
        QTest::addRow("UTF-8, seed %u", sporos) << KwdikopoihshEggrafhs::Utf8 << int(sporos * 29) << sporos;
    }
    QTest::newRow("no rows") << KwdikopoihshEggrafhs::Windows1253 << 0 << 9u;
}

// Random tables of the code page's characters, blanks, empty fields and rule
// numbers, 0 among them: what the drill reads back is the table written.
void TestEggrafh::roundTripGenerated()
{
    QFETCH(KwdikopoihshEggrafhs, kwd);
    QFETCH(int, grammes);
    QFETCH(unsigned, sporos);
    // The engine gives the same numbers everywhere, but the distributions are left to the standard
    // library, so another library may build other tables from the same seed.
    std::mt19937 gen(sporos);
    QString alfabhto = olaTaWindows1253();
    // These characters have no byte in Windows-1253, so they go only into the tables written as
    // UTF-8.
    if (kwd == KwdikopoihshEggrafhs::Utf8)
        alfabhto += QStringLiteral("ἀῆжЖ中ﬁ");
    auto keimeno = [&](int megisto) {
        QString s;
        // The length may be 0, which is how empty fields come up among the others.
        const int n = std::uniform_int_distribution<int>(0, megisto)(gen);
        for (int i = 0; i < n; ++i)
            s += alfabhto.at(std::uniform_int_distribution<int>(0, int(alfabhto.size()) - 1)(gen));
        return s.normalized(QString::NormalizationForm_C);
    };
    QList<GrammhPinaka> lista;
    for (int r = 0; r < grammes; ++r) {
        // A quarter of the draws give "0", a quarter an empty field and half a number from 1 to
        // 500. "0" and empty are different texts and must stay different after reading.
        const int eidos = std::uniform_int_distribution<int>(0, 3)(gen);
        const QString kanonas = eidos == 0 ? QStringLiteral("0")
            : eidos == 1                   ? QString()
                                           : QString::number(std::uniform_int_distribution<int>(1, 500)(gen));
        lista.append({QString(), keimeno(12), keimeno(12), kanonas});
    }
    // A title that is a number, or starts with a BOM-like character, would
    // read differently; the generated ones start with a letter.
    const QString titlos = QStringLiteral("Τ") + keimeno(30);
    const PinakasKeimenwn p = pinakasApo(lista);
    QString error;
    const auto bytes = kanonikhTajh(titlos, p, kwd, &error);
    QVERIFY2(bytes, qPrintable(error));
    const Diabasmeno d = diabase(*bytes);
    QCOMPARE(d.titlos, titlos);
    QCOMPARE(d.dhlwmeno, grammes);
    QCOMPARE(d.pinakas, p);
    // The reader is not told the encoding; it has to find it from the bytes, with no rows too.
    QCOMPARE(decodeLessonBytes(*bytes).encoding,
             kwd == KwdikopoihshEggrafhs::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1253);
}

void TestEggrafh::everyCharacterOfTheCodePage()
{
    const QString ola = olaTaWindows1253();
    QString ellhnika;
    // The range has 75 code points and 4 have no byte: U+0387, whose dot the code page holds as
    // U+00B7, and the unassigned U+038B, U+038D and U+03A2. That leaves the 71 expected below.
    for (char16_t u = 0x0384; u <= 0x03CE; ++u)
        if (byteWindows1253(QChar(u)))
            ellhnika += QChar(u);
    QCOMPARE(ellhnika.size(), 71); // every Greek letter of the code page, tonos and dialytika included
    for (const QChar c : ellhnika)
        QVERIFY(ola.contains(c));
    const PinakasKeimenwn p = pinakasApo({{"", ola, ellhnika, "0"}});
    const auto bytes = kanonikhTajh(ellhnika, p, KwdikopoihshEggrafhs::Windows1253);
    QVERIFY(bytes);
    const Diabasmeno d = diabase(*bytes);
    QCOMPARE(d.titlos, ellhnika);
    QCOMPARE(d.pinakas, p);
    // One byte a character, each its own code.
    QCOMPARE(bytes->size(), ellhnika.size() + 2 + 3 + ola.size() + 1 + ellhnika.size() + 1 + 2 + 2);
    for (const QChar c : ola)
        QCOMPARE(decodeWindows1253(*byteWindows1253(c)), c);
}

void TestEggrafh::limits()
{
    QList<GrammhPinaka> lista;
    // Fills the table to exactly the limit, which must still be accepted. The rule numbers run
    // through 0 to 6 again and again.
    for (int r = 1; r <= kMegistesLejeis; ++r)
        lista.append({QString(), QStringLiteral("σωστή%1").arg(r), QStringLiteral("λάθος%1").arg(r), QString::number(r % 7)});
    PinakasKeimenwn p = pinakasApo(lista);
    const auto bytes = kanonikhTajh("Μέγιστο", p, KwdikopoihshEggrafhs::Windows1253);
    QVERIFY(bytes);
    const Diabasmeno d = diabase(*bytes);
    QCOMPARE(d.dhlwmeno, kMegistesLejeis);
    QCOMPARE(d.pinakas, p);

    // One row more has to be refused as a whole, with the limit named in the message, and not cut
    // to fit.
    p.append({QString(), "ένα", "ενα", "0"});
    QString error;
    QVERIFY(!kanonikhTajh("Μέγιστο", p, KwdikopoihshEggrafhs::Windows1253, &error));
    QVERIFY2(error.contains(QString::number(kMegistesLejeis)), qPrintable(error));

    // A line holds at most 32,766 characters: three fields and their commas.
    const QString makry(kMegistoMhkosGrammhs - 3 - 1, u'α');
    QVERIFY(kanonikhTajh("Τ", pinakasApo({{"", makry, "", "0"}}), KwdikopoihshEggrafhs::Windows1253));
    QVERIFY(!kanonikhTajh("Τ", pinakasApo({{"", makry + u'α', "", "0"}}), KwdikopoihshEggrafhs::Windows1253, &error));
    QVERIFY2(error.contains(QStringLiteral("πολύ μεγάλη")), qPrintable(error));
}

// The two flags say whether each encoding takes the text; logos is a piece of the reason expected
// when Windows-1253 does not. A comma or a line break is refused in both, since it would break the
// row and not the encoding.
void TestEggrafh::refused_data()
{
    QTest::addColumn<QString>("keimeno");
    QTest::addColumn<bool>("windows1253");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("logos");
    QTest::newRow("comma") << "α,β" << false << false << "κόμμα";
    QTest::newRow("line feed") << "α\nβ" << false << false << "αλλαγή γραμμής";
    QTest::newRow("carriage return") << "α\rβ" << false << false << "αλλαγή γραμμής";
    QTest::newRow("polytonic") << "ἀγάπη" << false << true << "«ἀ» (U+1F00)";
    QTest::newRow("cyrillic") << "жук" << false << true << "UTF-8";
    QTest::newRow("undefined byte's replacement") << "α\uFFFD" << false << true << "Windows-1253";
    QTest::newRow("euro and quotes are in the code page") << "€ “α” ΅" << true << true << "";
    QTest::newRow("empty") << "" << true << true << "";
}

// What a field cannot hold is refused with the reason, and the writer refuses
// it too rather than write something else.
void TestEggrafh::refused()
{
    QFETCH(QString, keimeno);
    QFETCH(bool, windows1253);
    QFETCH(bool, utf8);
    QFETCH(QString, logos);
    const QString giati1253 = giatiOxiPedio(keimeno, KwdikopoihshEggrafhs::Windows1253);
    QCOMPARE(giati1253.isEmpty(), windows1253);
    QCOMPARE(giatiOxiPedio(keimeno, KwdikopoihshEggrafhs::Utf8).isEmpty(), utf8);
    // Only the Windows-1253 reason is checked for its words; for UTF-8 it is enough that there is
    // one.
    if (!windows1253)
        QVERIFY2(giati1253.contains(logos), qPrintable(giati1253));
    for (auto kwd : {KwdikopoihshEggrafhs::Windows1253, KwdikopoihshEggrafhs::Utf8}) {
        const bool ok = kwd == KwdikopoihshEggrafhs::Utf8 ? utf8 : windows1253;
        QString error;
        // The text goes in each column in turn, the rule number included. There the writer looks
        // at it as text: the euro and quotes row must be accepted in column 3 as well, although it
        // is no number.
        for (int c = 1; c <= 3; ++c) {
            GrammhPinaka g{QString(), "α", "β", "0"};
            g[c] = keimeno;
            QCOMPARE(bool(kanonikhTajh("Τ", pinakasApo({g}), kwd, &error)), ok);
            // The writer's message must lead to the word by its row number, which is 1 here.
            if (!ok)
                QVERIFY2(error.startsWith(QStringLiteral("Στη λέξη 1")), qPrintable(error));
        }
    }
}

void TestEggrafh::rulesRoundTrip()
{
    // The blank rule in the middle must survive: a rule is known by its row, so dropping it would
    // turn rule 3 into rule 2.
    const PinakasKeimenwn p = pinakasApo({{"", "Ρήματα σε -ώνω, με ω", "τελειώνω, ξαπλώνω", ""},
                                          {"", "", "", ""},
                                          {"", olaTaWindows1253() + u',', "α", "β"}});
    for (auto kwd : {KwdikopoihshEggrafhs::Windows1253, KwdikopoihshEggrafhs::Utf8}) {
        const auto bytes = kanonikoiKanones(p, kwd);
        QVERIFY(bytes);
        QCOMPARE(diabaseKanones(*bytes), p);
    }
    QVERIFY(kanonikoiKanones(pinakasApo({}), KwdikopoihshEggrafhs::Windows1253) == QByteArray("0\r\n"));
    QString error;
    // With one line a field, a line break inside the examples would push everything after it one
    // field down. The refusal names both the rule and the field.
    QVERIFY(!kanonikoiKanones(pinakasApo({{"", "α", "β\nγ", ""}}), KwdikopoihshEggrafhs::Windows1253, &error));
    QVERIFY2(error.contains(QStringLiteral("κανόνα 1")) && error.contains(QStringLiteral("παραδείγματα")),
             qPrintable(error));
}

// The sample lessons are written in the canonical form: opened and written
// again they give their own bytes.
void TestEggrafh::shippedLessonsSaveToTheSameBytes()
{
    const QDir lessons(QString::fromLocal8Bit(qgetenv("VRES_SOURCE_DIR")) + QStringLiteral("/lessons"));
    const QStringList tajeis = lessons.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files);
    // A wrong or unset source folder gives an empty list, and the loop below would then pass
    // without checking a lesson.
    QVERIFY(!tajeis.isEmpty());
    for (const QString& onoma : tajeis) {
        Mathima m;
        QString error;
        QVERIFY2(m.anoigma(lessons.filePath(onoma), &error), qPrintable(error));
        QVERIFY(m.plhuos(EidosPinaka::Lejeis) > 0);
        // The bytes are compared in memory and nothing is saved, so a failing run does not touch
        // the sample lessons.
        QCOMPARE(*m.bytesTajhs(), periexomeno(lessons.filePath(onoma)));
        QCOMPARE(*m.bytesKanonwn(), periexomeno(lessons.filePath("kanones.txt")));
    }
}

void TestEggrafh::openAndSaveUnchanged()
{
    QTemporaryDir dir;
    const QString tajh = dir.filePath(QStringLiteral("Τάξη Α.txt"));
    const QByteArray bytes = *kanonikhTajh("Α΄ τάξη", pinakasApo({{"", "ώρα", "όρα", "1"}, {"", "", "", ""}}),
                                           KwdikopoihshEggrafhs::Windows1253);
    // Rules not in the canonical form: not rewritten when they did not change.
    const QByteArray kanones("1\nrule\nexamples\n\nextra line\n");
    QVERIFY(grapse(tajh, bytes));
    QVERIFY(grapse(dir.filePath("kanones.txt"), kanones));
    Mathima m;
    QString error;
    QVERIFY2(m.anoigma(tajh, &error), qPrintable(error));
    QVERIFY(!m.exeiAllages());
    SaveFileGrafeas grafeas;
    QVERIFY2(m.apouhkeysh(tajh, grafeas, &error), qPrintable(error));
    QCOMPARE(periexomeno(tajh), bytes);
    QCOMPARE(periexomeno(dir.filePath("kanones.txt")), kanones);

    // A UTF-8 file stays UTF-8; its rules, once changed, are written in full.
    const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Τίτλος\r\n1\r\nἀήρ,αήρ,0,\r\n").toUtf8();
    QVERIFY(grapse(tajh, utf8));
    QVERIFY(m.anoigma(tajh, &error));
    QCOMPARE(m.kwdTajhs, KwdikopoihshEggrafhs::Utf8);
    QVERIFY(m.apouhkeysh(tajh, grafeas, &error));
    QCOMPARE(periexomeno(tajh), utf8);
    // Fills the third field of rule 1, which was the empty line, so the rules now differ from the
    // file.
    m.orisePedio(EidosPinaka::Kanones, 1, 3, QStringLiteral("καμία"));
    QVERIFY(m.exeiAllages());
    QVERIFY(m.apouhkeysh(tajh, grafeas, &error));
    QVERIFY(!m.exeiAllages());
    // The rules come out in Windows-1253 although the lesson beside them is UTF-8: the two files
    // keep their encodings separately. The extra line is gone, as only the declared rule was read.
    QCOMPARE(periexomeno(dir.filePath("kanones.txt")), QByteArray("1\r\nrule\r\nexamples\r\n\xEA\xE1\xEC\xDF\xE1\r\n"));
}

// A save that cannot be done changes no file and says why in Greek.
void TestEggrafh::failedSaveLeavesOldFiles()
{
    QTemporaryDir dir;
    const QString prwto = dir.filePath("Τάξη Α.txt");
    QVERIFY(grapse(prwto, "old"));
    SaveFileGrafeas grafeas;
    QString error;
    const QString xamenos = dir.filePath("χαμένος/kanones.txt");
    // The good file is first and the impossible one second, so a writer that finished files one by
    // one would already have replaced the first.
    QVERIFY(!grafeas.grapse({{prwto, "new"}, {xamenos, "new"}}, &error));
    const QString fakelos = QDir::toNativeSeparators(dir.filePath("χαμένος"));
    QVERIFY2(error.contains(QStringLiteral("ο φάκελος «%1» δεν υπάρχει.").arg(fakelos)), qPrintable(error));
    QCOMPARE(periexomeno(prwto), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left behind would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Τάξη Α.txt"});

    QVERIFY(QDir(dir.path()).mkdir("φάκελος"));
    // Here the folder exists but the target's own name is taken by a directory.
    QVERIFY(!grafeas.grapse({{dir.filePath("φάκελος"), "new"}}, &error));
    QVERIFY2(error.contains(QStringLiteral("φάκελος")), qPrintable(error));

    // The lesson keeps its path and its unsaved state after a failed save.
    Mathima m;
    m.neo(dir.path());
    m.oriseTitlo("Τ");
    QVERIFY(!m.apouhkeysh(xamenos, grafeas, &error));
    QVERIFY(m.exeiAllages());
    QVERIFY(m.arxeioTajhs.isEmpty());
}

// On a real full disk and a read-only one (a small tmpfs, when this process
// may mount one): the old file stays whole.
void TestEggrafh::fullAndReadOnlyDisk()
{
    QTemporaryDir dir;
    const QString diskos = dir.filePath("diskos");
    QVERIFY(QDir().mkpath(diskos));
    if (!entolh({"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", diskos}))
        QSKIP("cannot mount a small tmpfs here");
    const auto telos = qScopeGuard([&] { entolh({"umount", diskos}); });
    const QString tajh = QDir(diskos).filePath("Τάξη Α.txt");
    QVERIFY(grapse(tajh, "old\r\n"));
    {
        QFile gemisma(QDir(diskos).filePath("gemisma"));
        QVERIFY(gemisma.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray kommati(1024, 'x');
        while (gemisma.write(kommati) == kommati.size()) {
        }
    }
    SaveFileGrafeas grafeas;
    QString error;
    const QByteArray neo(8 * 1024, 'n');
    QVERIFY(!grafeas.grapse({{tajh, neo}}, &error));
    QVERIFY2(error.contains(QStringLiteral("ο δίσκος γέμισε")), qPrintable(error));
    elegxeEllhnika(error);
    QCOMPARE(periexomeno(tajh), QByteArray("old\r\n"));
    QCOMPARE(QDir(diskos).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left

    // A disk that fills in the middle of the write: the first part is
    // written, the rest fails.
    QVERIFY(QFile::remove(QDir(diskos).filePath("gemisma")));
    {
        QFile gemisma(QDir(diskos).filePath("gemisma"));
        QVERIFY(gemisma.open(QIODevice::WriteOnly));
        QVERIFY(gemisma.write(QByteArray(40 * 1024, 'x')) == 40 * 1024);
    }
    const QByteArray megalo(40 * 1024, 'm');
    QVERIFY(!grafeas.grapse({{tajh, megalo}}, &error));
    QVERIFY2(error.contains(QStringLiteral("ο δίσκος γέμισε πριν γραφτεί όλο")), qPrintable(error));
    elegxeEllhnika(error);
    QCOMPARE(periexomeno(tajh), QByteArray("old\r\n"));
    QCOMPARE(QDir(diskos).entryList(QDir::Files | QDir::Hidden).size(), 2);

    QVERIFY(QFile::remove(QDir(diskos).filePath("gemisma")));
    QVERIFY(entolh({"mount", "-o", "remount,ro", diskos}));
    QVERIFY(!grafeas.grapse({{tajh, neo}}, &error));
    QVERIFY2(error.startsWith(QStringLiteral("Το «Τάξη Α.txt» δεν αποθηκεύτηκε: ο φάκελος")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("μόνο για ανάγνωση")), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("γέμισε")), qPrintable(error));
    elegxeEllhnika(error);
    QCOMPARE(periexomeno(tajh), QByteArray("old\r\n"));
}

// A locked file, a folder mounted read-only, a folder the user may not write
// and a name too long: each said as it is, in Greek, and the old file whole.
void TestEggrafh::saveErrorsSayWhatHappened()
{
    QTemporaryDir dir;
    const QString tajh = dir.filePath("Τάξη Α.txt");
    QVERIFY(grapse(tajh, "old"));
    SaveFileGrafeas grafeas;
    QString error;
    // A read-only file: mode 444 stops anyone but root; root is stopped by
    // the immutable flag (where the file system has it).
    QVERIFY(QFile::setPermissions(tajh, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const bool root = QFileInfo(tajh).isWritable();
    const bool kleidwuhke = !root || entolh({"chattr", "+i", tajh});
    const auto xekleidwma = qScopeGuard([&] {
        if (root)
            entolh({"chattr", "-i", tajh});
        QFile::setPermissions(tajh, QFile::ReadOwner | QFile::WriteOwner);
    });
    if (kleidwuhke) {
        QVERIFY(!grafeas.grapse({{tajh, "new"}}, &error));
        QVERIFY2(error.contains(QStringLiteral("το αρχείο είναι μόνο για ανάγνωση")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("γέμισε")), qPrintable(error));
        elegxeEllhnika(error);
        QCOMPARE(periexomeno(tajh), QByteArray("old"));
    } else {
        qWarning("no read-only file here: mode 444 does not stop root, and chattr +i failed");
    }

    // A folder mounted read-only (a bind mount of the test's folder).
    const QString mono = dir.filePath("mono");
    QVERIFY(QDir().mkpath(mono));
    if (root && entolh({"mount", "--bind", dir.path(), mono})) {
        const auto telos = qScopeGuard([&] { entolh({"umount", mono}); });
        if (entolh({"mount", "-o", "remount,bind,ro", mono})) {
            QVERIFY(!grafeas.grapse({{QDir(mono).filePath("Τάξη Α.txt"), "new"}}, &error));
            QVERIFY2(error.contains(QStringLiteral("είναι σε δίσκο μόνο για ανάγνωση")), qPrintable(error));
            elegxeEllhnika(error);
            QCOMPARE(periexomeno(tajh), QByteArray("old"));
        }
    } else {
        qWarning("no read-only bind mount: only root may mount");
    }

    // A folder without the right to write in it (root has it everywhere).
    const QString kleistos = dir.filePath("kleistos");
    QVERIFY(QDir().mkpath(kleistos));
    QVERIFY(QFile::setPermissions(kleistos, QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(kleistos).isWritable()) {
        const auto anoigma = qScopeGuard(
            [&] { QFile::setPermissions(kleistos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        QVERIFY(!grafeas.grapse({{QDir(kleistos).filePath("Τάξη Α.txt"), "new"}}, &error));
        QVERIFY2(error.contains(QStringLiteral("δεν επιτρέπεται η εγγραφή στον φάκελο")), qPrintable(error));
        elegxeEllhnika(error);
    } else {
        qWarning("no folder without the right to write: root may write in every folder, and Windows has no such mode");
    }

    // Too long a name: 265 characters, 521 bytes in UTF-8, beyond the 255
    // bytes of a name on Linux and the 255 characters of Windows.
    const QString makry = QStringLiteral("Τάξη ") + QString(256, QChar(0x03B1)) + QStringLiteral(".txt");
    QVERIFY(!grafeas.grapse({{dir.filePath(makry), "new"}}, &error));
    QVERIFY2(error.contains(QStringLiteral("το όνομα ή η διαδρομή του είναι πολύ μεγάλα")), qPrintable(error));
    elegxeEllhnika(error);
    QCOMPARE(periexomeno(tajh), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Τάξη Α.txt"});
#ifndef Q_OS_WIN
    // 134 characters but 263 bytes: refused by Linux, which counts bytes;
    // Windows counts characters and takes it.
    const QString seBytes = QStringLiteral("Τάξη ") + QString(125, QChar(0x03B1)) + QStringLiteral(".txt");
    QVERIFY(!grafeas.grapse({{dir.filePath(seBytes), "new"}}, &error));
    QVERIFY2(error.contains(QStringLiteral("το όνομα ή η διαδρομή του είναι πολύ μεγάλα")), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Τάξη Α.txt"});
#endif
}

// A save of both files stopped after the first has replaced its old version:
// what the drill then reads from the folder is still a valid lesson, every
// rule number of the class file standing in the rules file.
void TestEggrafh::stoppedBetweenTheTwoFiles_data()
{
    QTest::addColumn<int>("kanonesPrin");
    QTest::addColumn<int>("kanonesMeta");
    QTest::addColumn<int>("neosKanonas"); // the rule the new row names
    QTest::newRow("rules added, the new row names the last") << 3 << 6 << 6;
    QTest::newRow("the last rules taken away") << 5 << 2 << 2;
    QTest::newRow("as many rules, one text changed") << 3 << 3 << 3;
}

void TestEggrafh::stoppedBetweenTheTwoFiles()
{
    QFETCH(int, kanonesPrin);
    QFETCH(int, kanonesMeta);
    QFETCH(int, neosKanonas);
    QTemporaryDir dir;
    const QString tajh = dir.filePath("Τάξη Α.txt");
    PinakasKeimenwn kanones(1);
    for (int r = 1; r <= kanonesPrin; ++r)
        kanones.append({"", QStringLiteral("κανόνας %1").arg(r), "π", ""});
    QVERIFY(grapse(dir.filePath("kanones.txt"), *kanonikoiKanones(kanones, KwdikopoihshEggrafhs::Windows1253)));
    // The old class file names the last rule it may.
    const int palios = std::min(kanonesPrin, kanonesMeta);
    QVERIFY(grapse(tajh, *kanonikhTajh("Τ", pinakasApo({{"", "ώρα", "όρα", QString::number(palios)}}),
                                       KwdikopoihshEggrafhs::Windows1253)));
    Mathima m;
    QString error;
    QVERIFY(m.anoigma(tajh, &error));
    if (kanonesMeta > kanonesPrin) {
        QList<GrammhPinaka> nea;
        for (int r = kanonesPrin + 1; r <= kanonesMeta; ++r)
            nea.append({"", QStringLiteral("νέος %1").arg(r), "π", ""});
        m.eisagwgh(EidosPinaka::Kanones, kanonesPrin + 1, nea);
    } else if (kanonesMeta < kanonesPrin) {
        m.diagrafh(EidosPinaka::Kanones, kanonesMeta + 1, kanonesPrin - kanonesMeta);
    } else {
        m.orisePedio(EidosPinaka::Kanones, 1, 1, QStringLiteral("άλλο κείμενο"));
    }
    m.eisagwgh(EidosPinaka::Lejeis, 2, {{"", "μήλο", "μίλο", QString::number(neosKanonas)}});

    QStringList metonomasies;
    bool elegxthke = false;
    SaveFileGrafeas grafeas([&](const QString& diadromh) {
        metonomasies << QFileInfo(diadromh).fileName();
        if (metonomasies.size() != 1)
            return;
        // Here a kill would leave the folder so.
        const Diabasmeno t = diabase(periexomeno(tajh));
        const int M = static_cast<int>(diabaseKanones(periexomeno(dir.filePath("kanones.txt"))).size()) - 1;
        for (qsizetype r = 1; r < t.pinakas.size(); ++r)
            QVERIFY2(numberFromText(t.pinakas[r][3]) <= M,
                     qPrintable(QStringLiteral("row %1 names rule %2 of %3").arg(r).arg(t.pinakas[r][3]).arg(M)));
        elegxthke = true;
    });
    QVERIFY2(m.apouhkeysh(tajh, grafeas, &error), qPrintable(error));
    QVERIFY(elegxthke);
    QCOMPARE(metonomasies.size(), 2);
    QCOMPARE(metonomasies.first(),
             kanonesMeta >= kanonesPrin ? QStringLiteral("kanones.txt") : QStringLiteral("Τάξη Α.txt"));
    QCOMPARE(diabase(periexomeno(tajh)).pinakas.size(), 3);
    QCOMPARE(diabaseKanones(periexomeno(dir.filePath("kanones.txt"))).size(), kanonesMeta + 1);
}

// The class file cannot replace its old version once the rules have replaced
// theirs (it was locked in between): the error says which file was saved,
// and the folder holds the old class file with the new rules.
void TestEggrafh::secondRenameFailsSaysWhatWasSaved()
{
    QTemporaryDir dir;
    const QString tajh = dir.filePath("Τάξη Α.txt");
    const QString kanones = dir.filePath("kanones.txt");
    QVERIFY(grapse(kanones, "1\r\nκ\r\nπ\r\n\r\n"));
    QVERIFY(grapse(tajh, "old\r\n"));
    bool kleidwuhke = false;
    SaveFileGrafeas grafeas([&](const QString& diadromh) {
        if (QFileInfo(diadromh).fileName() == u"kanones.txt")
            kleidwuhke = entolh({"chattr", "+i", tajh});
    });
    const auto xekleidwma = qScopeGuard([&] { entolh({"chattr", "-i", tajh}); });
    QString error;
    const bool egrapse = grafeas.grapse({{kanones, "2\r\nκ\r\nπ\r\n\r\nκ2\r\nπ2\r\n\r\n"}, {tajh, "new\r\n"}}, &error);
    if (!kleidwuhke)
        QSKIP("chattr +i is not available here (it needs root and a file system with the flag)");
    QVERIFY(!egrapse);
    QVERIFY2(error.startsWith(QStringLiteral("Το «Τάξη Α.txt» δεν αποθηκεύτηκε: το αρχείο είναι μόνο για ανάγνωση")),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("Το «kanones.txt» είχε ήδη αποθηκευτεί.")), qPrintable(error));
    QCOMPARE(periexomeno(tajh), QByteArray("old\r\n"));
    QVERIFY(periexomeno(kanones).startsWith("2\r\n"));
}

// Runs without a GUI application object. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestEggrafh)
#include "test_eggrafh.moc"

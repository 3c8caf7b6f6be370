// Hand-written lesson files of every bad kind, through the drill window's
// real start-up: each states what the pupil sees, and then, where the lesson
// allows it, a deal and an answer must still work.
#include "drill_harness.h"
#include "hostile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

// One test body runs over a table of lesson files. Each row builds its files in a fresh folder,
// starts the drill and checks the message shown; if the lesson loads, two scripted deals follow,
// one answered wrongly and one rightly, to show that the drill still works after odd input.
class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void startUp_data();
    void startUp();
};

namespace {

// The number of rules, then three lines for each: rule, example, exception. The count is the
// single first character, which lets rows below swap it with replace(0, 1, ...).
const QString kRules = QStringLiteral("2\r\nκανόνας ένα\r\nπαράδειγμα\r\nεξαίρεση\r\nκανόνας δύο\r\nπ\r\nε\r\n");

// A class file of `rows` rows, row 1 with the given rule field.
QString tajh(int rows, const QString& firstRule = QStringLiteral("1"), const QString& count = QString())
{
    // A null count means the true number of rows; any other text is written as it stands, so the
    // count line can contradict the body. tajh(12, "1", "3") announces 3 and holds 12.
    QString text = QStringLiteral("Τάξη δοκιμής\r\n") + (count.isNull() ? QString::number(rows) : count) + QStringLiteral("\r\n");
    // The row number fills both %1 places and the rule field falls to %2. Row 1 becomes
    // "σωστή1,λάθος1,1," and the others end in rule 0.
    for (int r = 1; r <= rows; ++r)
        text += QStringLiteral("σωστή%1,λάθος%1,%2,\r\n").arg(r).arg(r == 1 ? firstRule : QStringLiteral("0"));
    return text;
}

QByteArray cp(const QString& text)
{
    return toWindows1253(text);
}

// Starts with the byte order mark FF FE, then writes each 16-bit unit low byte first, whatever the
// byte order of the machine.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

void TestBadFiles::startUp_data()
{
    QTest::addColumn<QByteArray>("classBytes");
    // "missing", "folder", "permission", "fifo", "fifo link", "zero", "giant" or
    // empty for the class file; "rules:" and one of them for the rules file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rulesBytes"); // empty: no rules file
    QTest::addColumn<QString>("orio");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("message");     // title of the one message shown, or empty
    QTest::addColumn<QString>("reason");      // what its text must say besides
    QTest::addColumn<QString>("count");       // text of the word count, when it loads
    QTest::addColumn<QString>("misspelled");  // word shown at position 1 (row 1's second field)
    QTest::addColumn<bool>("panel");          // a wrong answer on row 1 opens the rule panel

    const QByteArray rules = cp(kRules);
    const QByteArray good = cp(tajh(12));
    // A null string serves for every text column: no special kind, no limit word, no message, no
    // reason. In rows that don't load, the last three columns are never compared.
    const QString none;

    QTest::newRow("missing class file") << QByteArray() << "missing" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "Δεν υπάρχει." << none << none << false;
    QTest::newRow("a folder instead") << QByteArray() << "folder" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "Είναι φάκελος, όχι αρχείο." << none << none << false;
    QTest::newRow("no read permission") << good << "permission" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "Δεν επιτρέπεται η ανάγνωσή του." << none << none << false;
    QTest::newRow("a FIFO") << QByteArray() << "fifo" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "σωλήνας (FIFO)." << none << none << false;
    QTest::newRow("a link to a FIFO") << QByteArray() << "fifo link" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "σωλήνας (FIFO)." << none << none << false;
    QTest::newRow("a link to /dev/zero") << QByteArray() << "zero" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "Δεν είναι κανονικό αρχείο αλλά συσκευή." << none << none << false;
    // The file is sparse, so it claims 3 GiB without filling the disk. The message must give both
    // its size and the limit.
    QTest::newRow("a sparse 3 GiB file") << QByteArray() << "giant" << rules << none << false << "ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ" << "Είναι πολύ μεγάλο για αρχείο μαθήματος: 3,0 GB, ενώ το όριο είναι 16,0 MB." << none << none << false;
    QTest::newRow("empty file") << QByteArray() << none << rules << none << false << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << none << none << none << false;
    QTest::newRow("only a title line") << cp("Τάξη\r\n") << none << rules << none << false << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << none << none << none << false;
    QTest::newRow("body without commas") << cp("Τάξη\r\n3\r\nσωστή λάθος 1\r\nάλλη λέξη\r\n") << none << rules << none << false << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << none << none << none << false;
    // One row short of the nine that a deal draws.
    QTest::newRow("eight rows") << cp(tajh(8)) << none << rules << none << false << "ΛΙΓΕΣ ΛΕΞΕΙΣ" << none << none << none << false;

    QTest::newRow("plain lesson") << good << none << rules << none << true << none << none << "12" << "λάθος1" << true;
    // The count line has no say in how many words load: whether negative, huge, not a number or
    // too small, the twelve rows present are what counts.
    for (const char* count : {"-5", "99999", "abc", "1e9", "3"})
        QTest::addRow("count line %s", count) << cp(tajh(12, "1", QString::fromLatin1(count))) << none << rules << none << true << none << none << "12" << "λάθος1" << true;
    // The thirteenth row lacks its third comma, so it is left out and the count stays at 12.
    QTest::newRow("partial last row") << cp(tajh(12) + "σωστή13,λάθος13,\r\n") << none << rules << none << true << none << none << "12" << "λάθος1" << true;

    // Just within the size limit.
    QString big = QStringLiteral("Τάξη\r\n20\r\n");
    // The loop measures characters, and Windows-1253 writes each as one byte, so the file ends
    // just past 15 MB and under the 16 MB limit.
    for (int r = 1; big.size() < 15 * 1024 * 1024; ++r)
        big += QStringLiteral("σωστή%1,λάθος%1,%2,\r\n").arg(r).arg(r == 1 ? 1 : 0);
    // Each row holds exactly three commas and the two heading lines none, so a third of the commas
    // is the number of rows.
    const int bigRows = int(big.count(u',') / 3);
    QTest::newRow("15 MB body") << cp(big) << none << rules << none << true << none << none << QString::number(bigRows) << "λάθος1" << true;
    QTest::newRow("a line of 2,000,000 characters after the rows")
        << cp(tajh(12) + QString(2000000, u'α') + "\r\n") << none << rules << none << true << none << none << "12" << "λάθος1" << true;
    // mid() from the first line end drops the usual title but keeps everything after it, so only
    // the title's length differs from a plain lesson.
    QTest::newRow("a title of 2,000,000 characters")
        << cp(QString(2000000, u'Τ') + tajh(12).mid(tajh(12).indexOf(u'\r'))) << none << rules << none << true << none << none << "12" << "λάθος1" << true;
    // The comma in the search text keeps the change to row 1; without it λάθος10, λάθος11 and
    // λάθος12 would match as well.
    QTest::newRow("a word of 2,000,000 characters")
        << cp(tajh(12).replace(QStringLiteral("λάθος1,"), QString(2000000, u'λ') + u',')) << none << rules << none << true << none << none << "12" << QString(2000000, u'λ') << true;
    QByteArray odd = good;
    // The explicit length of 7 keeps the NUL, at which a plain C string would end. The word must
    // come out with the NUL kept and the three undefined bytes each shown as U+FFFD, between λ and
    // 1.
    odd.replace("\xEB\xDC\xE8\xEF\xF2\x31,", QByteArray("\xEB\x00\x81\xD2\xFF\x31,", 7));
    QTest::newRow("NUL and undefined bytes") << odd << none << rules << none << true << none << none << "12"
                                             << (QStringLiteral("λ") + QChar(0) + QString(3, QChar(0xFFFD)) + u'1') << true;
    QTest::newRow("LF line ends") << cp(tajh(12).replace("\r\n", "\n")) << none << cp(QString(kRules).replace("\r\n", "\n")) << none << true << none << none << "12" << "λάθος1" << true;
    QTest::newRow("CR line ends") << cp(tajh(12).replace("\r\n", "\r")) << none << cp(QString(kRules).replace("\r\n", "\r")) << none << true << none << none << "12" << "λάθος1" << true;
    QTest::newRow("UTF-8 with BOM") << (QByteArray("\xEF\xBB\xBF") + tajh(12).toUtf8()) << none << kRules.toUtf8() << none << true << none << none << "12" << "λάθος1" << true;
    // The rules stay in Windows-1253 here, so the encoding has to be worked out for each file by
    // itself.
    QTest::newRow("UTF-8 without BOM") << tajh(12).toUtf8() << none << rules << none << true << none << none << "12" << "λάθος1" << true;
    QTest::newRow("UTF-16") << utf16le(tajh(12)) << none << utf16le(kRules) << none << true << none << none << "12" << "λάθος1" << true;

    // The rules file holds two rules, so 3 is just past the end, and the others are negative, too
    // large for an int or no number. The lesson loads without a message, but a wrong answer opens
    // no panel.
    for (const char* rule : {"3", "-1", "99999999999", "abc"})
        QTest::addRow("rule number %s", rule) << cp(tajh(12, QString::fromLatin1(rule))) << none << rules << none << true << none << none << "12" << "λάθος1" << false;
    // Trouble with the rules file never stops the lesson: one message is shown and the drill goes
    // on without rules.
    QTest::newRow("missing rules file") << good << none << QByteArray() << none << true << "ΚΑΝΟΝΕΣ" << "Δεν βρήκα" << "12" << "λάθος1" << false;
    QTest::newRow("rules file a folder") << good << "rules:folder" << QByteArray() << none << true << "ΚΑΝΟΝΕΣ" << "στον φάκελο της τάξης: είναι φάκελος, όχι αρχείο. Η εξάσκηση θα γίνει χωρίς κανόνες." << "12" << "λάθος1" << false;
    QTest::newRow("rules file a FIFO") << good << "rules:fifo" << QByteArray() << none << true << "ΚΑΝΟΝΕΣ" << "σωλήνας (FIFO). Η εξάσκηση" << "12" << "λάθος1" << false;
    QTest::newRow("rules file a link to /dev/zero") << good << "rules:zero" << QByteArray() << none << true << "ΚΑΝΟΝΕΣ" << "συσκευή. Η εξάσκηση" << "12" << "λάθος1" << false;
    QTest::newRow("rules file a sparse 3 GiB file") << good << "rules:giant" << QByteArray() << none << true << "ΚΑΝΟΝΕΣ" << "3,0 GB" << "12" << "λάθος1" << false;
    // The file promises five rules and ends before the first one's exception. Rule 1 is still
    // usable, while rule 2, asked for in the next row, is not there and opens no panel.
    QTest::newRow("rules file shorter than its count, rule there") << good << none << cp("5\r\nκανόνας\r\nπ\r\n") << none << true << none << none << "12" << "λάθος1" << true;
    QTest::newRow("rules file shorter than its count, rule missing") << cp(tajh(12, "2")) << none << cp("5\r\nκανόνας\r\nπ\r\n") << none << true << none << none << "12" << "λάθος1" << false;
    // Unlike the class file's count, this one matters: a negative or unreadable number leaves no
    // rules at all, and does so without a message. A count that is too large, as in the 40000 row,
    // still gives the rules present.
    for (const char* count : {"-3", "abc"})
        QTest::addRow("rules count %s", count) << good << none << cp(QString(kRules).replace(0, 1, QString::fromLatin1(count))) << none << true << none << none << "12" << "λάθος1" << false;
    QTest::newRow("rules count 40000") << good << none << cp(QString(kRules).replace(0, 1, "40000")) << none << true << none << none << "12" << "λάθος1" << true;

    // The overlong limit word brings up a message of its own, but the lesson loads and its rules
    // work.
    QTest::newRow("limit word of 10,000 characters") << good << none << rules << QString(10000, u'ω') << true << "ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ" << none << "12" << "λάθος1" << true;
}

void TestBadFiles::startUp()
{
    QFETCH(QByteArray, classBytes);
    QFETCH(QString, kind);
    QFETCH(QByteArray, rulesBytes);
    QFETCH(QString, orio);
    QFETCH(bool, loads);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QFETCH(QString, count);
    QFETCH(QString, misspelled);
    QFETCH(bool, panel);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString classPath = dir.filePath(QStringLiteral("Τάξη Α.txt"));
    const QString rulesPath = dir.filePath(QStringLiteral("kanones.txt"));
    // The prefix sends the trouble to the rules file: "rules:fifo" gives the kind "fifo" at
    // rulesPath, with a good class file beside it.
    const bool ofRules = kind.startsWith(QStringLiteral("rules:"));
    const QString what = ofRules ? kind.mid(6) : kind;
    const QString hostilePath = ofRules ? rulesPath : classPath;
    const QHash<QString, Hostile> hostile{
        {"fifo", Hostile::Fifo}, {"fifo link", Hostile::FifoLink}, {"zero", Hostile::ZeroLink}, {"giant", Hostile::SparseGiant}};
    if (what == u"folder") {
        QVERIFY(QDir().mkdir(hostilePath));
    } else if (hostile.contains(what)) {
        // Not every system or file system can make each of these, so the row is skipped there
        // instead of failing.
        if (!makeHostile(hostile.value(what), hostilePath))
            QSKIP("this system cannot make it");
    }
    // Only plain content and the "permission" row get here. A missing file stays missing, and
    // writing over a pipe or a device link would defeat the row.
    if (!ofRules && kind != u"missing" && what != u"folder" && !hostile.contains(what))
        writeFile(classPath, classBytes);
    if (ofRules)
        writeFile(classPath, classBytes);
    if (kind == u"permission") {
        QVERIFY(QFile::setPermissions(classPath, QFileDevice::WriteOwner));
        // Root may read whatever the permissions say, so the row can prove nothing for such a
        // user.
        if (QFile(classPath).open(QIODevice::ReadOnly))
            QSKIP("this user can read a file without read permission (root)");
    }
    // The "rules:" rows carry empty bytes, so the folder, pipe or link already made at rulesPath
    // is not written to.
    if (!rulesBytes.isEmpty())
        writeFile(rulesPath, rulesBytes);

    // Opening a pipe that nobody writes to can block for good. The watchdog is made before the
    // drill and lives until the function ends, so it covers loading and both deals.
    const Watchdog watchdog(60000, "the drill's start-up");
    DrillHarness drill(classPath, rulesPath, orio);
    QElapsedTimer timer;
    timer.start();
    const bool loaded = drill.load();
    qInfo("start-up took %lld ms", timer.elapsed());
    QCOMPARE(loaded, loads);
    // Exactly one message or none: a second box about the same trouble would fail here too.
    QCOMPARE(drill.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(drill.messages[0].title, message);
    // The full path must stand on a line of its own, in the system's own notation, so the reader
    // can tell which file is meant.
    if (message == u"ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ")
        QVERIFY(drill.messages[0].text.contains(u'\n' + QDir::toNativeSeparators(classPath) + u'\n'));
    if (!reason.isEmpty())
        QVERIFY2(drill.messages[0].text.contains(reason), qPrintable(drill.messages[0].text));
    if (!loaded)
        return;

    QCOMPARE(drill.labelText("lblMetrhths"), count);
    // The deal draws rows 1..9 in order and puts the misspelled word at position 1.
    const int K = drill.k.Grammh - 1;
    // Ten draws make a deal: nine pick the rows among K, and the last picks place 1 among nine for
    // the misspelled word.
    QList<double> draws;
    for (int row = 1; row <= 9; ++row)
        draws << giaGrammh(row, K);
    draws << giaGrammh(1, 9);
    drill.tyxaia.prosthese(draws);
    QCOMPARE(drill.deal(), 1);
    // Positions count from 1 and the labels from 0, so position 1 is Lejh_0. It shows row 1's
    // misspelling and its neighbour row 2's correct word.
    QCOMPARE(drill.labelText("Lejh_0"), misspelled);
    QCOMPARE(drill.labelText("Lejh_1"), QStringLiteral("σωστή2"));

    // Position 2 holds a correctly spelled word, so this answer is wrong: one beep, one error, a
    // grade of 0, and row 1's correct spelling listed among the mistakes.
    drill.answer(2);
    QCOMPARE(drill.beeps, 1);
    QCOMPARE(drill.labelText("lblMetrhthsLauos"), QStringLiteral("1"));
    QCOMPARE(drill.labelText("lblBaumos"), QStringLiteral("0"));
    QCOMPARE(drill.labelText("lblLauosLejh_0"), QStringLiteral("σωστή1"));
    // The panel and the cmdArxikh button are never shown together: with a usable rule the panel
    // opens, otherwise the button appears.
    QCOMPARE(drill.shown("fraKanonas"), panel);
    QCOMPARE(drill.shown("cmdArxikh"), !panel);

    // The same draws are queued again, so the second deal has the misspelled word at position 1 as
    // well. Dealing must also have closed the rule panel.
    drill.tyxaia.prosthese(draws);
    QCOMPARE(drill.deal(), 1);
    QVERIFY(!drill.shown("fraKanonas"));
    // The right answer adds no beep, so the count stays at 1. One right out of two lifts the grade
    // from 0 to 5.
    drill.answer(1);
    QCOMPARE(drill.beeps, 1);
    QCOMPARE(drill.labelText("lblMetrhthsSostes"), QStringLiteral("1"));
    QCOMPARE(drill.labelText("lblBaumos"), QStringLiteral("5"));
    // Two answers must not bring the drill to its end.
    QCOMPARE(drill.ends, 0);
}

QTEST_MAIN(TestBadFiles)
#include "test_bad_files.moc"

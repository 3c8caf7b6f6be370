/*
 * Checks the reading of class files (title, declared count, then rows of three comma-ended fields)
 * and rules files, from the line and byte sources up to the state kept in Katastash. Most
 * class-file cases build lines, wrap them in a LineSource, run DiabasmaTajhs and look at the
 * filled table; others write bytes to a temporary folder and go through DiabasmaArxeiouTajhs or
 * DiabasmaArxeiouKanonvn, so that decoding, line ends and file faults take part too. Table rows
 * count from 1 with row 0 left blank, and Grammh ends one past the last complete row. The last
 * test holds the shipped lessons to the same reading.
 */
#include "anagnwsh.h"
#include "hostile.h"
#include "skripto.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the private slots as tests, in the order they are declared. A slot named like
// another with _data added is not run as a test of its own: it fills the rows that the other one
// fetches, so the two names have to change together, as do the column names and types given to
// addColumn and QFETCH.
class TestReaders : public QObject {
    Q_OBJECT

private slots:
    void classFile_data();
    void classFile();
    void limitWordRows_data();
    void limitWordRows();
    void declaredCount_data();
    void declaredCount();
    void shortClassFiles();
    void unreadableFiles_data();
    void unreadableFiles();
    void fileAtTheLimitIsRead();
    void sizesInGreek_data();
    void sizesInGreek();
    void readsFromDiskInAnyEncoding();
    void rulesFile_data();
    void rulesFile();
    void crCrLfFiles();
    void longRunsOfCr_data();
    void longRunsOfCr();
    void classFilesFromDisk_data();
    void classFilesFromDisk();
    void shippedLessons();
};

namespace {

// Each "row:column=text" of cells holds exactly that text in the table.
void compareCells(const PinakasKeimenwn& pinakas, const QStringList& cells)
{
    // The cell is cut at its first colon and first equals sign: "30:3=κ30" gives row 30, column 3
    // and the text κ30, while "21:1=" asks for an empty cell. The row is checked before it is used
    // as an index. A failed check returns from this helper alone, so a caller with more to do has
    // to ask whether the test has failed.
    for (const QString& cell : cells) {
        const int colon = cell.indexOf(u':');
        const int equals = cell.indexOf(u'=');
        const int row = cell.left(colon).toInt();
        const int column = cell.mid(colon + 1, equals - colon - 1).toInt();
        QVERIFY2(row < pinakas.size(), qPrintable(cell));
        QCOMPARE(pinakas[row][column], cell.mid(equals + 1));
    }
}

} // namespace

void TestReaders::classFile_data()
{
    QTest::addColumn<QStringList>("body");
    // The limit word as typed; empty means that none was given, and then no message is expected.
    QTest::addColumn<QString>("orio");
    // The expected Grammh, one more than the number of complete rows read: thirty rows give 31.
    QTest::addColumn<int>("grammh");
    QTest::addColumn<bool>("message");
    // "row:column=text" cells that must hold exactly that text.
    QTest::addColumn<QStringList>("cells");

    const QStringList thirty = ekfonhsh(30);
    QTest::newRow("no limit word") << thirty << "" << 31 << false
                                   << QStringList{"30:1=σωστή30", "30:3=0", "1:2=λάθος1"};
    // A limit word met early does not end the reading before row 20. Met in row 5, it leaves rows
    // 1 to 20 read and Grammh at 21, with rows 21 and 22 present in the table but blank.
    QTest::newRow("met in row 5") << thirty << "σωστή5" << 21 << false
                                  << QStringList{"20:3=0", "21:1=", "22:1="};
    QStringList row20third = thirty;
    row20third[19] = QStringLiteral("σωστή20,λάθος20,κ20,");
    // Row 20 is the boundary: the minimum is reached in the very row that holds the limit word,
    // here in its last field, so reading ends there with Grammh 21.
    QTest::newRow("met in row 20 as third field") << row20third << "κ20" << 21 << false
                                                  << QStringList{"20:3=κ20", "21:1="};
    QStringList row30third = thirty;
    row30third[29] = QStringLiteral("σωστή30,λάθος30,κ30,");
    // The row of the limit word is read to its end, and counts.
    QTest::newRow("met in row 30 as first field") << thirty << "σωστή30" << 31 << false
                                                  << QStringList{"29:3=0", "30:1=σωστή30", "30:3=0"};
    QTest::newRow("met in row 30 as third field") << row30third << "κ30" << 31 << false
                                                  << QStringList{"30:1=σωστή30", "30:3=κ30"};
    QTest::newRow("met at a misspelled form") << thirty << "λάθος25" << 26 << false
                                              << QStringList{"25:2=λάθος25", "25:3=0", "26:1="};
    QStringList withRules = thirty;
    withRules[24] = QStringLiteral("σωστή25,λάθος25,17,");
    QTest::newRow("met at a rule number") << withRules << "17" << 26 << false
                                          << QStringList{"25:3=17", "26:1="};
    // A word that is nowhere in the file cuts nothing off: the thirty rows are read, and the
    // message flag is what tells this case from having no limit word.
    QTest::newRow("not found") << thirty << "ανύπαρκτη" << 31 << true << QStringList{"30:3=0"};
    // No field as typed: the first one that is but for case, accents and
    // blanks at the ends.
    QTest::newRow("other case") << thirty << "Σωστή25" << 26 << false << QStringList{"25:3=0", "26:1="};
    QTest::newRow("other accent") << thirty << "σωστη25" << 26 << false << QStringList{"26:1="};
    QTest::newRow("extra blank") << thirty << " σωστή25 " << 26 << false << QStringList{"26:1="};
    QTest::newRow("capitals without accents") << thirty << "ΣΩΣΤΗ5" << 21 << false << QStringList{"21:1="};
    QStringList accented = thirty;
    accented[24] = QStringLiteral("άλφα,λάθος25,0,");
    // Here alpha and its accent are two characters, while the file has them as one. The two
    // spellings are canonically equivalent in Unicode, so the word has to be met in row 25.
    QTest::newRow("decomposed accent") << accented << QStringLiteral("\u03B1\u0301λφα") << 26 << false
                                       << QStringList{"25:1=άλφα", "25:3=0", "26:1="};
    QTest::newRow("polytonic twin of the accent") << accented << QStringLiteral("\u1F71λφα") << 26 << false
                                                  << QStringList{"25:1=άλφα"};
    // A comma ends a field and a line end does not: αβγ and δεζ on two lines join into one field,
    // and the two lines make a single row.
    QTest::newRow("field across a line end")
        << QStringList{"αβγ", "δεζ,λάθος,0,"} << "" << 2 << false << QStringList{"1:1=αβγδεζ", "1:2=λάθος"};
    // Fields are stored untrimmed and may be empty. The first line gives "", "" and " 3" with its
    // blank, the second α and two empty fields; both count as rows, so Grammh is 3.
    QTest::newRow("empty fields and a blank after a comma")
        << QStringList{",, 3,", "α,,,"} << "" << 3 << false
        << QStringList{"1:1=", "1:2=", "1:3= 3", "2:1=α", "2:2=", "2:3="};
    // Rows are counted by fields, not by lines: six commas on the first line make two rows, the
    // empty line adds nothing, and the last line is row 3.
    QTest::newRow("several rows on one line, empty lines")
        << QStringList{"α,β,1,γ,δ,2,", "", "ε,ζ,3,"} << "" << 4 << false << QStringList{"2:1=γ", "3:3=3"};
    // Text with no comma after it is not a field yet, so γδ does not reach the table and row 2
    // stays blank.
    QTest::newRow("text after the last comma") << QStringList{"α,β,0,γδ"} << "" << 2 << false
                                               << QStringList{"2:1="};
    // The two finished fields of the last row are stored, but a row counts only once its third
    // field is in, so Grammh stays at 2.
    QTest::newRow("partial last row") << QStringList{"α,β,0,", "γ,δ,"} << "" << 2 << false
                                      << QStringList{"2:1=γ", "2:2=δ", "2:3="};
    // With no rows at all a given limit word still counts as not found, while the case after this
    // one, with no limit word, expects no message.
    QTest::newRow("ends after line 2 with a limit word") << QStringList{} << "λέξη" << 1 << true << QStringList{};
    QTest::newRow("ends after line 2") << QStringList{} << "" << 1 << false << QStringList{};
}

void TestReaders::classFile()
{
    QFETCH(QStringList, body);
    QFETCH(QString, orio);
    QFETCH(int, grammh);
    QFETCH(bool, message);
    QFETCH(QStringList, cells);

    Katastash k;
    k.Orio = orio;
    // Text left over from an earlier reading. If it were not dropped it would run into the first
    // field, and the cases that check cell 1:1 would show it.
    k.Pedio = QStringLiteral("παλιό");
    // The declared count is 30 whatever the body holds, which gives the table its rows 0 to 30
    // even where the body is short or empty.
    LineSource source(QStringList{QStringLiteral("Τίτλος"), QString::number(30)} + body);
    const ApotelesmaTajhs result = DiabasmaTajhs(k, source);
    QCOMPARE(result.Titlos, QStringLiteral("Τίτλος"));
    QCOMPARE(k.Grammh, grammh);
    QCOMPARE(result.MhnymaMhEyreshs, message);
    QVERIFY(k.Pinakas.size() >= 31);
    QVERIFY(k.Pinakas[0] == GrammhPinaka{});
    compareCells(k.Pinakas, cells);
}

// Generated lessons "λέξηN,λάθοςN,N," and limit words, with the words in
// play counted by hand: rows up to the end of the limit word's row, at least
// twenty, the limit word matched as typed first, else but for case and
// accents.
void TestReaders::limitWordRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("changed"); // "N=row text" in place of row N
    QTest::addColumn<QString>("tail");        // after the rows
    QTest::addColumn<QString>("orio");
    // The number of complete rows read, which is Grammh less one.
    QTest::addColumn<int>("inPlay");
    QTest::addColumn<QString>("met");         // the limit word as it stands in the file; empty: not met
    const QStringList none;
    QTest::newRow("30, first field of row 25") << 30 << none << "" << "λέξη25" << 25 << "λέξη25";
    QTest::newRow("30, second field of row 25") << 30 << none << "" << "λάθος25" << 25 << "λάθος25";
    QTest::newRow("30, third field of row 25") << 30 << none << "" << "25" << 25 << "25";
    QTest::newRow("30, row 21") << 30 << none << "" << "λέξη21" << 21 << "λέξη21";
    QTest::newRow("30, row 20") << 30 << none << "" << "λάθος20" << 20 << "λάθος20";
    QTest::newRow("30, row 3") << 30 << none << "" << "λέξη3" << 20 << "λέξη3";
    QTest::newRow("30, the last row") << 30 << none << "" << "30" << 30 << "30";
    // The minimum of twenty cannot exceed what the file has: with fifteen rows and the limit word
    // in row 3, fifteen are in play.
    QTest::newRow("15, row 3") << 15 << none << "" << "λέξη3" << 15 << "λέξη3";
    QTest::newRow("152, the last row") << 152 << none << "" << "λέξη152" << 152 << "λέξη152";
    // Past row 20 the row of the limit word decides, however long the lesson is: 100 of 152.
    QTest::newRow("152, row 100") << 152 << none << "" << "λάθος100" << 100 << "λάθος100";
    QTest::newRow("a limit word in an unfinished last row")
        << 30 << none << "λέξη31,λάθος31," << "λάθος31" << 30 << "λάθος31";
    QTest::newRow("capitals") << 30 << none << "" << "ΛΕΞΗ25" << 25 << "λέξη25";
    QTest::newRow("no accent, a blank after") << 30 << none << "" << "λεξη25 " << 25 << "λέξη25";
    // Two rows that differ only in the case of the first letter of each word. Typed exactly,
    // δέντρο has to win in row 27 although row 22 already matches but for case; with no exact
    // match anywhere, the earlier row 22 is taken.
    const QStringList dentro{"22=Δέντρο,Δέτρο,0,", "27=δέντρο,δέτρο,0,"};
    QTest::newRow("exact match later keeps priority") << 30 << dentro << "" << "δέντρο" << 27 << "δέντρο";
    QTest::newRow("the first match but for accents") << 30 << dentro << "" << "δεντρο" << 22 << "Δέντρο";
    QTest::newRow("the first match but for case") << 30 << dentro << "" << "ΔΈΝΤΡΟ" << 22 << "Δέντρο";
    // Small sigma has a form of its own at the end of a word. Lowering the capitals letter by
    // letter can give σ where the file has ς, so the two forms have to compare as equal.
    const QStringList sigma{"23=σκύλος,σκίλος,0,"};
    QTest::newRow("final sigma in capitals") << 30 << sigma << "" << "ΣΚΥΛΟΣ" << 23 << "σκύλος";
    QTest::newRow("final sigma typed as σ") << 30 << sigma << "" << "σκυλοσ" << 23 << "σκύλος";
    // The file's ΐ carries both dialytika and an accent. ΤΑΪΖΩ lacks just the accent and is met in
    // row 24; ταιζω lacks the dialytika too, which makes it another word, so it is not met and the
    // thirty rows are read.
    const QStringList dialytika{"24=ταΐζω,ταήζω,0,"};
    QTest::newRow("dialytika kept, accent dropped") << 30 << dialytika << "" << "ΤΑΪΖΩ" << 24 << "ταΐζω";
    QTest::newRow("dialytika is no accent") << 30 << dialytika << "" << "ταιζω" << 30 << "";
    QTest::newRow("not in the file") << 30 << none << "" << "ποτέ" << 30 << "";
    // Blanks are not the same as no limit word: they match nothing, and the test expects the
    // message as for a word that is not found.
    QTest::newRow("blanks only") << 30 << none << "" << "  " << 30 << "";
}

void TestReaders::limitWordRows()
{
    QFETCH(int, rows);
    QFETCH(QStringList, changed);
    QFETCH(QString, tail);
    QFETCH(QString, orio);
    QFETCH(int, inPlay);
    QFETCH(QString, met);
    QStringList body;
    for (int n = 1; n <= rows; ++n)
        body << QStringLiteral("λέξη%1,λάθος%1,%1,").arg(n);
    // Rows are numbered from 1 and the list from 0, so "22=..." replaces body[21]. The cut is at
    // the first equals sign.
    for (const QString& change : changed) {
        const qsizetype eq = change.indexOf(u'=');
        body[change.left(eq).toInt() - 1] = change.mid(eq + 1);
    }
    // An empty tail becomes an empty line, which adds no field and so no row.
    body << tail;

    Katastash k;
    k.Orio = orio;
    LineSource source(QStringList{QStringLiteral("Τάξη"), QString::number(rows)} + body);
    const ApotelesmaTajhs result = DiabasmaTajhs(k, source);
    QCOMPARE(k.Grammh - 1, inPlay);
    // Eyrhma and the message flag are expected to be opposites here, since each case does give a
    // limit word.
    QCOMPARE(k.Eyrhma, !met.isEmpty());
    QCOMPARE(result.MhnymaMhEyreshs, met.isEmpty());
    // A word that is met is replaced in Orio by the file's own spelling: "λεξη25 " comes back as
    // λέξη25. The field as met is expected, not the one typed.
    if (!met.isEmpty())
        QCOMPARE(k.Orio, met);
    // The third field is the last one of a row to be filled, so finding it in each row up to
    // inPlay shows that none was left partial.
    for (int r = 1; r <= inPlay; ++r)
        QVERIFY2(!k.Pinakas[r][3].isEmpty(), qPrintable(QString::number(r)));
    // Nothing of the rows after is read.
    if (inPlay < rows)
        QCOMPARE(k.Pinakas[inPlay + 1][1], QString());
}

void TestReaders::declaredCount_data()
{
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<int>("rows");
    // The expected size counts the blank row 0: it is the larger of the declared count and the
    // rows found, plus one, except for the huge counts at the end.
    QTest::addColumn<int>("tableSize");
    QTest::newRow("exactly N rows") << "12" << 12 << 13;
    // The declared count does not stop the reading: with 3 declared and twelve rows in the body,
    // the twelve are read and the table grows to 13.
    QTest::newRow("more rows than N") << "3" << 12 << 13;
    // Here the declared count is the larger one, so rows 13 to 40 exist without text.
    QTest::newRow("N above the rows") << "40" << 12 << 41;
    QTest::newRow("negative") << "-5" << 12 << 13;
    QTest::newRow("not a number") << "abc" << 12 << 13;
    QTest::newRow("word after the count") << "12 λέξεις" << 12 << 13;
    // A count far beyond what the body could hold is not allocated.
    QTest::newRow("1e9") << "1e9" << 12 << 32768;
    QTest::newRow("huge") << "99999999999" << 12 << 32768;
}

void TestReaders::declaredCount()
{
    QFETCH(QString, countLine);
    QFETCH(int, rows);
    QFETCH(int, tableSize);
    Katastash k;
    // The table of an earlier, longer lesson: none of its rows may show through.
    const QString palia = QStringLiteral("παλιά");
    k.Pinakas = PinakasKeimenwn(50, GrammhPinaka{palia, palia, palia, palia});
    LineSource source(QStringList{QStringLiteral("Τάξη"), countLine} + ekfonhsh(rows));
    DiabasmaTajhs(k, source);
    QCOMPARE(k.Grammh, rows + 1);
    QCOMPARE(k.Pinakas.size(), tableSize);
    QCOMPARE(k.Pinakas[rows][1], QStringLiteral("σωστή%1").arg(rows));
    QVERIFY(k.Pinakas[0] == GrammhPinaka{});
    // Runs only where the count exceeds the rows, as with 40 against 12: rows 13 to 40 must be
    // blank, not hold text of the old table.
    for (int row = rows + 1; row < k.Pinakas.size(); ++row)
        QVERIFY2(k.Pinakas[row] == GrammhPinaka{}, qPrintable(QString::number(row)));
}

void TestReaders::shortClassFiles()
{
    // No line at all, then a title with no count after it. Both are readings of zero rows: the
    // count is 0, Grammh is 1 and the table has just row 0. For the empty list value(0) gives an
    // empty title instead of reading out of range.
    for (const QStringList& lines : {QStringList{}, QStringList{QStringLiteral("Μόνο τίτλος")}}) {
        Katastash k;
        LineSource source(lines);
        const ApotelesmaTajhs result = DiabasmaTajhs(k, source);
        QCOMPARE(result.Titlos, lines.value(0));
        QCOMPARE(result.DhlwmenesGrammes, 0);
        QCOMPARE(k.Grammh, 1);
        QCOMPARE(k.Pinakas.size(), 1);
    }
}

void TestReaders::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason"); // part of the Greek reason
    QTest::newRow("missing") << "missing" << int(FileFault::Missing) << "δεν υπάρχει";
    QTest::newRow("folder") << "folder" << int(FileFault::Folder) << "φάκελος";
    QTest::newRow("no permission") << "permission" << int(FileFault::NoPermission) << "δεν επιτρέπεται";
    QTest::newRow("FIFO") << "fifo" << int(FileFault::Fifo) << "FIFO";
    QTest::newRow("link to a FIFO") << "fifo link" << int(FileFault::Fifo) << "FIFO";
    QTest::newRow("link to /dev/zero") << "zero" << int(FileFault::Device) << "συσκευή";
    QTest::newRow("link to /dev/urandom") << "urandom" << int(FileFault::Device) << "συσκευή";
    QTest::newRow("link to nothing") << "broken link" << int(FileFault::BrokenLink) << "σύνδεσμος";
    QTest::newRow("sparse 3 GiB file") << "giant" << int(FileFault::TooLarge) << "3,0 GB, ενώ το όριο είναι 16,0 MB";
    // One byte over still rounds to 16,0 MB, the same figure as the limit.
    QTest::newRow("one byte over the limit") << "over" << int(FileFault::TooLarge) << "16,0 MB";
}

void TestReaders::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, fault);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Τάξη Α.txt"));
    const QHash<QString, Hostile> hostile{{"fifo", Hostile::Fifo},          {"fifo link", Hostile::FifoLink},
                                          {"zero", Hostile::ZeroLink},      {"urandom", Hostile::RandomLink},
                                          {"broken link", Hostile::BrokenLink}, {"giant", Hostile::SparseGiant}};
    // The kind "missing" matches none of these branches, so nothing is made at the path. The
    // folder, the file without read permission and the one over the limit are made here, the
    // others by makeHostile.
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"permission") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("T\r\n1\r\nα,β,0,\r\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        // Permissions do not hold back a privileged user such as root. If the file opens all the
        // same, the fault cannot be produced and the case is skipped.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("running as a user who can read any file");
    } else if (kind == u"over") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMegistoMegethosArxeiou + 1));
    } else if (hostile.contains(kind)) {
        if (!makeHostile(hostile.value(kind), path))
            QSKIP("this system cannot make it");
    }

    // Opening a FIFO that nobody writes to can block, and /dev/zero has no end, so a reader that
    // lacked the check would hang here instead of failing. The watchdog has to exist before the
    // first read.
    const Watchdog watchdog(10000, "reading a file that is no lesson");
    Katastash k;
    // Both readers are pointed at the same path, so each fault is tried on the class file and on
    // the rules file. The five rows and the count of 7 are marks that a failed reading must leave
    // alone.
    k.ArxeioTajhs = path;
    k.ArxeioKanonvn = path;
    k.Pinakas = PinakasKeimenwn(5);
    k.AriumosKanonvn = 7;
    ApotelesmaTajhs result;
    FileError error;
    QVERIFY(!DiabasmaArxeiouTajhs(k, result, &error));
    QCOMPARE(int(error.fault), fault);
    QVERIFY2(describeFileError(error).contains(reason), qPrintable(describeFileError(error)));
    QCOMPARE(k.Pinakas.size(), 5); // left as it was
    // Cleared so that the fault checked next can only come from the rules reader.
    error = {};
    QVERIFY(!DiabasmaArxeiouKanonvn(k, &error));
    QCOMPARE(int(error.fault), fault);
    QCOMPARE(k.AriumosKanonvn, 7);
    // Looking without opening, a file one may not read is a regular file.
    QCOMPARE(int(inspectFile(path).fault), kind == u"permission" ? int(FileFault::None) : fault);
}

void TestReaders::fileAtTheLimitIsRead()
{
    // The largest file read: a class file padded with an empty line to the byte.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Τάξη.txt"));
    QByteArray bytes = crlf(QStringList{QStringLiteral("T"), QStringLiteral("1"), QStringLiteral("a,b,0,")}).toLatin1();
    // The 2 taken off are the CR LF put after the blanks, so the file comes to exactly
    // kMegistoMegethosArxeiou bytes. The limit itself is allowed; one byte more is refused, as the
    // "over" case of unreadableFiles shows.
    bytes += QByteArray(kMegistoMegethosArxeiou - bytes.size() - 2, ' ') + "\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    FileError error;
    const auto read = readFileBytes(path, &error);
    QVERIFY(read);
    QCOMPARE(read->size(), kMegistoMegethosArxeiou);
    QCOMPARE(int(error.fault), int(FileFault::None));
}

void TestReaders::sizesInGreek_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(950) << "950 bytes";
    QTest::newRow("KB") << qint64(12800) << "12,5 KB";
    // 1048575 bytes are 1023,999 KB, which to one decimal would read 1024,0 KB. The unit has to be
    // chosen by the rounded figure, which gives 1,0 MB.
    QTest::newRow("rounds up to the next unit's figure") << qint64(1024 * 1024 - 1) << "1,0 MB";
    QTest::newRow("MB") << qint64(16) * 1024 * 1024 << "16,0 MB";
    // The shift is done in 64 bits because 2 << 30 does not fit in a 32-bit int.
    QTest::newRow("GB") << (qint64(2) << 30) << "2,0 GB";
}

void TestReaders::sizesInGreek()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(describeSize(bytes), text);
}

void TestReaders::readsFromDiskInAnyEncoding()
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("Ορθογραφία\r\n1\r\nπαιδί,πεδί,2,\r\n");
    // One lesson in three forms: one byte to a Greek letter, UTF-8 without a byte order mark, and
    // UTF-8 with one. The reader is told nothing of the encoding, and the mark must not end up in
    // the title.
    const QList<QByteArray> forms = {
        QByteArray("\xCF\xF1\xE8\xEF\xE3\xF1\xE1\xF6\xDF\xE1\r\n1\r\n\xF0\xE1\xE9\xE4\xDF,\xF0\xE5\xE4\xDF,2,\r\n"),
        text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8()};
    for (const QByteArray& bytes : forms) {
        QFile file(dir.filePath(QStringLiteral("Τάξη.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        Katastash k;
        k.ArxeioTajhs = file.fileName();
        ApotelesmaTajhs result;
        QVERIFY(DiabasmaArxeiouTajhs(k, result));
        QCOMPARE(result.Titlos, QStringLiteral("Ορθογραφία"));
        QCOMPARE(k.Grammh, 2);
        QCOMPARE(k.Pinakas[1][1], QStringLiteral("παιδί"));
        QCOMPARE(k.Pinakas[1][2], QStringLiteral("πεδί"));
    }
}

void TestReaders::rulesFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("M");
    // The three lines of the last rule kept, for columns 1 to 3; empty where no rule is expected.
    QTest::addColumn<QStringList>("lastRule");
    QTest::newRow("none") << QStringList{"0", "άλλο", "κείμενο"} << 0 << QStringList{};
    QTest::newRow("extra lines never read")
        << QStringList{"1", "κανόνας", "παραδείγματα", "εξαιρέσεις", "κανόνας 2", "x", "y"} << 1
        << QStringList{"κανόνας", "παραδείγματα", "εξαιρέσεις"};
    // Unlike class files, rules are not split at commas: each is three whole lines, kept with
    // their blanks, and the third may be empty.
    QTest::newRow("commas and blanks kept")
        << QStringList{"1", " Τα ρήματα σε -ώνω, με ω. ", "δένω, δίνω", ""} << 1
        << QStringList{" Τα ρήματα σε -ώνω, με ω. ", "δένω, δίνω", ""};
    // Nine lines follow, enough for three rules, so the 2 comes from the rounding of the count and
    // not from the length of the file. Rule 2 is then d, e, f.
    QTest::newRow("2.5 gives 2") << QStringList{"2.5", "a", "b", "c", "d", "e", "f", "g", "h", "i"} << 2
                                 << QStringList{"d", "e", "f"};
    // With 2.5 giving 2, this shows that halves go to the even neighbour: 3.5 gives 4, and the
    // twelve lines are enough for four rules.
    QTest::newRow("3.5 gives 4") << (QStringList{"3.5"} + QStringList(12, "r")) << 4 << QStringList{"r", "r", "r"};
    // Three rules are declared and four lines follow: a, b, c make rule 1, and d alone begins rule
    // 2, whose other two fields stay empty. Rule 3 has no line, so the count drops to 2.
    QTest::newRow("file shorter than M") << QStringList{"3", "a", "b", "c", "d"} << 2 << QStringList{"d", "", ""};
    QTest::newRow("negative M") << QStringList{"-3", "a", "b", "c"} << 0 << QStringList{};
    QTest::newRow("M not a number") << QStringList{"abc", "a", "b", "c"} << 0 << QStringList{};
    // The count is brought down to what the lines can fill, here one rule, so the table has two
    // rows and not 40001.
    QTest::newRow("M 40000 on a short file") << QStringList{"40000", "a", "b", "c"} << 1 << QStringList{"a", "b", "c"};
    QTest::newRow("empty file") << QStringList{} << 0 << QStringList{};
}

void TestReaders::rulesFile()
{
    QFETCH(QStringList, lines);
    QFETCH(int, M);
    QFETCH(QStringList, lastRule);
    Katastash k;
    // A larger table from before; the size check below shows that it is replaced and not just
    // written over.
    k.PinakasKanonvn = PinakasKeimenwn(99);
    LineSource source(lines);
    DiabasmaKanonvn(k, source);
    QCOMPARE(k.AriumosKanonvn, M);
    QCOMPARE(k.PinakasKanonvn.size(), M + 1);
    QVERIFY(k.PinakasKanonvn[0] == GrammhPinaka{});
    // With no rules lastRule is an empty list and must not be indexed.
    if (M > 0) {
        QCOMPARE(k.PinakasKanonvn[M][1], lastRule[0]);
        QCOMPARE(k.PinakasKanonvn[M][2], lastRule[1]);
        QCOMPARE(k.PinakasKanonvn[M][3], lastRule[2]);
        QVERIFY(k.PinakasKanonvn[M][0].isEmpty());
    }
}

void TestReaders::crCrLfFiles()
{
    // A CR LF file converted once more: each CR CR LF is one line end, so
    // no rule shifts and the count is not glued to the first word.
    QTemporaryDir dir;
    Katastash k;
    k.ArxeioTajhs = dir.filePath(QStringLiteral("Τάξη.txt"));
    k.ArxeioKanonvn = dir.filePath(QStringLiteral("kanones.txt"));
    for (const auto& [path, bytes] : {std::pair{k.ArxeioTajhs, QByteArray("T\r\r\n9\r\r\na,b,0,\r\r\n")},
                                      std::pair{k.ArxeioKanonvn, QByteArray("1\r\r\nR\r\r\nE\r\r\nX\r\r\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when it goes out of scope at the end of each pass,
        // before the readers open it.
        file.write(bytes);
    }
    ApotelesmaTajhs result;
    QVERIFY(DiabasmaArxeiouTajhs(k, result));
    QCOMPARE(result.Titlos, QStringLiteral("T"));
    // Nine rows are declared and one is there: the declared count is reported as it stands, while
    // Grammh follows the rows read.
    QCOMPARE(result.DhlwmenesGrammes, 9);
    QCOMPARE(k.Grammh, 2);
    QCOMPARE(k.Pinakas[1][1], QStringLiteral("a"));
    QCOMPARE(k.Pinakas[1][2], QStringLiteral("b"));
    QCOMPARE(k.Pinakas[1][3], QStringLiteral("0"));
    QVERIFY(DiabasmaArxeiouKanonvn(k));
    QCOMPARE(k.AriumosKanonvn, 1);
    QCOMPARE(k.PinakasKanonvn[1][1], QStringLiteral("R"));
    QCOMPARE(k.PinakasKanonvn[1][2], QStringLiteral("E"));
    QCOMPARE(k.PinakasKanonvn[1][3], QStringLiteral("X"));
}

void TestReaders::longRunsOfCr_data()
{
    // The rest of the file is ASCII, whose bytes are the same in both encodings, so the mark at
    // the start is all that differs.
    QTest::addColumn<QByteArray>("bom");
    QTest::newRow("Windows-1253") << QByteArray();
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF");
}

// A million CRs with no LF after them are a million empty lines, read once
// each (walking the run again at every CR took minutes), and a long run that
// does end in an LF is one line end.
void TestReaders::longRunsOfCr()
{
    QFETCH(QByteArray, bom);
    QTemporaryDir dir;
    Katastash k;
    k.ArxeioTajhs = dir.filePath(QStringLiteral("Τάξη.txt"));
    QFile file(k.ArxeioTajhs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In order: the title and the count, each ended by a lone CR; 1 << 20 further CRs, which are
    // as many empty lines; the first row, ended by 1000 CRs and an LF that together are one line
    // end; and the second row with a plain CR LF.
    file.write(bom + "T\r5\r" + QByteArray(1 << 20, '\r') + "a,b,0," + QByteArray(1000, '\r') + "\nc,d,0,\r\n");
    file.close();
    ApotelesmaTajhs result;
    QVERIFY(DiabasmaArxeiouTajhs(k, result));
    QCOMPARE(result.Titlos, QStringLiteral("T"));
    QCOMPARE(k.Grammh, 3);
    QCOMPARE(k.Pinakas[1][1], QStringLiteral("a"));
    QCOMPARE(k.Pinakas[2][1], QStringLiteral("c"));

    const auto bytes = readFileBytes(k.ArxeioTajhs);
    QVERIFY(bytes);
    LineSource lines = LineSource::fromLessonBytes(*bytes);
    qsizetype count = 0;
    while (!lines.atEnd()) {
        lines.nextView();
        ++count;
    }
    // Two lines of title and count, 1048576 empty ones and two rows. The run before the LF adds no
    // line, and neither does the line end that closes the file.
    QCOMPARE(count, qsizetype(2 + (1 << 20) + 2));
}

void TestReaders::classFilesFromDisk_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("orio");
    QTest::addColumn<int>("grammh");
    // "row:column=text" cells that must hold exactly that text.
    QTest::addColumn<QStringList>("cells");
    // What Pedio holds after the reading. At the end of the file it is the text after the last
    // comma, empty if there is none.
    QTest::addColumn<QString>("pedio");

    // Equal short fields share their text; these fall on one another's
    // places in that sharing ("1024", "2048" and "0"; "01", "0001", "1025"
    // and "1").
    QTest::newRow("short fields keep their own text")
        << "1,01,1024,\r\n0,00,2048,\r\nα,αβγδ,αβγδε,\r\n1025,0001,01,\r\n1,0,1,\r\n" << "" << 6
        << QStringList{"1:1=1", "1:2=01", "1:3=1024", "2:1=0", "2:2=00", "2:3=2048", "3:1=α", "3:2=αβγδ",
                       "3:3=αβγδε", "4:1=1025", "4:2=0001", "4:3=01", "5:1=1", "5:2=0", "5:3=1"}
        << "";
    // Commas are looked for eight characters at a time.
    QTest::newRow("commas on either side of eight characters")
        << "αβγδεζη,αβγδεζηθ,αβγδεζηθι,\r\nαβγδεζηθικλμνξο,αβγδεζηθικλμνξοπ,αβγδεζηθικλμνξοπρ,\r\n" << "" << 3
        << QStringList{"1:1=αβγδεζη", "1:2=αβγδεζηθ", "1:3=αβγδεζηθι", "2:1=αβγδεζηθικλμνξο",
                       "2:2=αβγδεζηθικλμνξοπ", "2:3=αβγδεζηθικλμνξοπρ"}
        << "";
    // CR LF, LF and lone CR each end a line in the same file, and none of them leaves a trace in
    // the field: the four pieces join into αβγδεζηθι.
    QTest::newRow("a field across CR LF, LF and CR")
        << "αβγ\r\nδεζ\nηθ\rι,λάθος,3,\r\n" << "" << 2 << QStringList{"1:1=αβγδεζηθι", "1:2=λάθος", "1:3=3"} << "";
    // The rest goes on over line ends as a field does: γδ and ε are left as γδε, outside the
    // table.
    QTest::newRow("text after the last comma") << "α,β,1,\r\nγδ\r\nε" << "" << 2 << QStringList{"1:3=1", "2:1="}
                                               << "γδε";
    QString rows;
    for (int r = 1; r <= 25; ++r)
        rows += QStringLiteral("σωστή%1,λάθος%1,%1,\r\n").arg(r);
    // Reading stops with row 22, so Pedio still holds that row's last field, 22, and rows 23 to 25
    // are not read.
    QTest::newRow("limit word after row 20") << rows << "λάθος22" << 23
                                             << QStringList{"22:2=λάθος22", "22:3=22", "23:1="} << "22";
    // A field of 96 characters followed by one of a single character: the short one must not keep
    // anything of the long one.
    QTest::newRow("a long field and a short one")
        << QString(QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω").repeated(4) + ",α,2,\r\n") << "" << 2
        << QStringList{"1:1=" + QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω").repeated(4), "1:2=α", "1:3=2"} << "";
}

void TestReaders::classFilesFromDisk()
{
    QFETCH(QString, body);
    QFETCH(QString, orio);
    QFETCH(int, grammh);
    QFETCH(QStringList, cells);
    QFETCH(QString, pedio);

    const QString text = QStringLiteral("Τάξη\r\n30\r\n") + body;
    // The same reading over lines given one by one.
    Katastash lines;
    lines.Orio = orio;
    // This reading never touches bytes or encodings. It is the yardstick for the two files below,
    // which have to give the same table, rest and Eyrhma.
    LineSource source(splitLines(text));
    DiabasmaTajhs(lines, source);

    QTemporaryDir dir;
    const QList<std::pair<const char*, QByteArray>> files = {
        {"Windows-1253", toWindows1253(text)},
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
    };
    for (const auto& [encoding, bytes] : files) {
        Katastash k;
        k.Orio = orio;
        k.ArxeioTajhs = dir.filePath(QString::fromLatin1(encoding) + QStringLiteral(".txt"));
        QFile file(k.ArxeioTajhs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        ApotelesmaTajhs result;
        QVERIFY2(DiabasmaArxeiouTajhs(k, result), encoding);
        QCOMPARE(result.Titlos, QStringLiteral("Τάξη"));
        QCOMPARE(k.Grammh, grammh);
        QCOMPARE(k.Pedio, pedio);
        QVERIFY(k.Pinakas.size() >= 31);
        compareCells(k.Pinakas, cells);
        // A check that fails in compareCells returns only from there, so without this the loop
        // would go on to the next checks and the next encoding.
        if (QTest::currentTestFailed())
            return;
        // Compares the whole tables, with row 0 and the blank rows after the last one read, which
        // the listed cells do not all cover.
        QCOMPARE(k.Pinakas, lines.Pinakas);
        QCOMPARE(k.Pedio, lines.Pedio);
        QCOMPARE(k.Eyrhma, lines.Eyrhma);
    }
}

void TestReaders::shippedLessons()
{
    // The folder comes from the environment. If VRES_SOURCE_DIR is not set the path becomes
    // /lessons, and the check on the number of classes reports the path that was searched.
    const QDir lessons(qEnvironmentVariable("VRES_SOURCE_DIR") + QStringLiteral("/lessons"));
    const QStringList classes = lessons.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files, QDir::Name);
    QVERIFY2(classes.size() >= 3, qPrintable(lessons.path()));

    Katastash k;
    k.ArxeioKanonvn = lessons.filePath(QStringLiteral("kanones.txt"));
    const auto rulesBytes = readFileBytes(k.ArxeioKanonvn);
    QVERIFY(rulesBytes);
    QCOMPARE(decodeLessonBytes(*rulesBytes).encoding, TextEncoding::Windows1253);
    // The rules are read before the classes because the rule numbers in the class rows are checked
    // against AriumosKanonvn.
    QVERIFY(DiabasmaArxeiouKanonvn(k));
    QVERIFY(k.AriumosKanonvn >= 10);
    // One line for the count and three for each rule, with none over and none short: ten rules
    // would need exactly 31 lines.
    QCOMPARE(splitLines(decodeLessonBytes(*rulesBytes).text).size(), 1 + 3 * k.AriumosKanonvn);
    for (int r = 1; r <= k.AriumosKanonvn; ++r)
        QVERIFY(!k.PinakasKanonvn[r][1].isEmpty());

    for (const QString& name : classes) {
        k.ArxeioTajhs = lessons.filePath(name);
        const auto bytes = readFileBytes(k.ArxeioTajhs);
        QVERIFY(bytes);
        QCOMPARE(decodeLessonBytes(*bytes).encoding, TextEncoding::Windows1253);
        // Together these two counts show that CR and LF occur only as pairs, with no lone CR, no
        // lone LF and no doubled CR.
        QCOMPARE(bytes->count('\n'), bytes->count("\r\n"));
        QCOMPARE(bytes->count('\r'), bytes->count("\r\n"));
        ApotelesmaTajhs result;
        QVERIFY(DiabasmaArxeiouTajhs(k, result));
        QVERIFY2(!result.Titlos.isEmpty(), qPrintable(name));
        const int complete = k.Grammh - 1;
        QVERIFY2(complete >= 45, qPrintable(name));
        // The readers put up with a wrong count, but a shipped lesson has to declare exactly the
        // rows it holds.
        QCOMPARE(result.DhlwmenesGrammes, complete);
        // No partial row and nothing after the last comma.
        QVERIFY2(k.Pedio.isEmpty(), qPrintable(name));
        // When the count matches the rows, Grammh equals the table's size and there is no row of
        // that number: 45 rows make a table of 46, and Grammh is 46. The size is tested first so
        // that the row is looked up only if it exists.
        QVERIFY2(k.Grammh >= k.Pinakas.size() || k.Pinakas[k.Grammh][1].isEmpty(), qPrintable(name));
        for (int r = 1; r <= complete; ++r) {
            const GrammhPinaka& row = k.Pinakas[r];
            // The first field must have text and differ from the second, otherwise the row would
            // offer the same form twice.
            QVERIFY2(!row[1].isEmpty() && row[1] != row[2], qPrintable(name + u' ' + row[1]));
            // Rules are numbered from 1, yet 0 is accepted as well; a number above the count would
            // point past the rules table.
            const int rule = numberFromText(row[3]);
            QVERIFY2(rule >= 0 && rule <= k.AriumosKanonvn, qPrintable(name + u' ' + row[1]));
        }
    }
}

// Runs the tests without a GUI application. The class with Q_OBJECT is defined in this source
// file, so the code moc generates for it has to be included here, after the definition.
QTEST_GUILESS_MAIN(TestReaders)
#include "test_readers.moc"

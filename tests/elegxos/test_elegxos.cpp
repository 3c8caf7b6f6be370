/*
 * Runs the lesson checker over class and rules files written into temporary folders and compares
 * its report with the problems each case expects. The helpers at the top build clean files, so
 * that a case needs to spoil just one detail, and turn the report text back into pairs of heading
 * and problem. Expected entries and reported problems are then paired off one to one, which makes
 * a surplus report fail as surely as a lacking one. Content cases call the checker in this process
 * with strings as its streams; exit codes and unreadable kinds of file are tried on the built
 * program. The exit code is 0 for clean files or warnings, 1 once there is a ΣΦΑΛΜΑ, and 2 for a
 * path or option that cannot be used.
 */
#include "anafora.h"
#include "hostile.h"
#include "keimeno.h"
#include "onomata.h"
#include "skripto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

// Row i: "λέξηi,λάθοςi,r," with the rule r going round 1, 2, 3.
QString seira(int i)
{
    // The rule is i % 3 + 1, so row 1 names rule 2, row 2 rule 3 and row 3 rule 1; seira(4) gives
    // "λέξη4,λάθος4,2,". Several expected texts below rest on these numbers, such as the "2" left
    // over from row 10.
    return QStringLiteral("λέξη%1,λάθος%1,%2,").arg(i).arg(i % 3 + 1);
}

QStringList seires(int n)
{
    QStringList s;
    for (int i = 1; i <= n; ++i)
        s << seira(i);
    return s;
}

// A class file: title, count, body; rows start on line 3.
QStringList tajh(const QStringList& swma, const QString& plhuos = QStringLiteral("10"))
{
    return QStringList{QStringLiteral("Ορθογραφία Α΄"), plhuos} + swma;
}

QByteArray kanones(int M)
{
    QStringList l{QString::number(M)};
    for (int k = 1; k <= M; ++k)
        l << QStringLiteral("Κανόνας %1.").arg(k) << QStringLiteral("παράδειγμα %1, άλλο").arg(k) << QString();
    return toWindows1253(crlf(l));
}

// A failed QVERIFY2 leaves just this function: the test is marked as failed, but the caller goes
// on. The file is closed when f goes out of scope, so its bytes are written out before a checker
// run that follows the call.
void grapse(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

// What one run in this process gave: exit code, standard output by lines, and standard error
// whole. The code starts at -1, which is none of the codes the tests expect.
struct Ektelesh {
    int kwdikos = -1;
    QStringList grammes;
    QString lathh;
};

// Calls the checker's own entry function instead of starting the program, which is quick enough
// for the many content cases and gives the same three results to look at.
Ektelesh elegxos(const QStringList& orismata)
{
    QString out, err;
    QTextStream so(&out), se(&err);
    Ektelesh e;
    e.kwdikos = ElegxosDiadromwn(orismata, so, se);
    so.flush();
    se.flush();
    // If the output ends with a line end, the split leaves an empty last entry; problhmataAnaforas
    // passes over it, as it holds neither ΣΦΑΛΜΑ nor ΠΡΟΣΟΧΗ.
    e.grammes = out.split(u'\n');
    e.lathh = err;
    return e;
}

// The problem lines of a report, each "path:line: ΣΦΑΛΜΑ: …" or "path: ΣΦΑΛΜΑ: …"
// under the heading that names the path, as (heading, "γραμμή 6: ΣΦΑΛΜΑ: …"
// or "όλο το αρχείο: ΣΦΑΛΜΑ: …"). A line that names a path other than its
// heading's fails the test.
QList<std::pair<QString, QString>> problhmataAnaforas(const QStringList& grammes)
{
    // The path part is lazy so that the optional line number is captured by itself; a greedy one
    // would take ":6" into the path. "/x/Τάξη Α.txt:6: ΣΦΑΛΜΑ: …" gives the path, "6" and "ΣΦΑΛΜΑ:
    // …".
    static const QRegularExpression re(QStringLiteral("^(.*?)(?::(\\d+))?: ((ΣΦΑΛΜΑ|ΠΡΟΣΟΧΗ): .*)$"));
    QList<std::pair<QString, QString>> p;
    QString kefalida, diadromh;
    for (const QString& g : grammes) {
        if (g.startsWith(QStringLiteral("Αρχείο "))) {
            kefalida = g;
            // The path starts after the first ": ", the one that ends the label as in "Αρχείο
            // τάξης: "; a later ": " stays part of the path. It holds for the lines below until
            // the next heading.
            diadromh = g.mid(g.indexOf(QStringLiteral(": ")) + 2);
            continue;
        }
        // Indented lines are notes such as "  σημείωση:", and are no problems even where they hold
        // one of the two words. Headings are dealt with above, so what remains here is summaries
        // and other plain text.
        if (g.startsWith(u' ') || (!g.contains(QStringLiteral("ΣΦΑΛΜΑ: ")) && !g.contains(QStringLiteral("ΠΡΟΣΟΧΗ: "))))
            continue;
        const auto m = re.match(g);
        if (!m.hasMatch() || m.captured(1) != diadromh) {
            // qFail marks the running test as failed without leaving the function, so the other
            // lines are still read. The bad line itself is not added to the result.
            QTest::qFail(qPrintable(QStringLiteral("not in the form path:line: of its heading: ") + g), __FILE__, __LINE__);
            continue;
        }
        // A problem without a line number concerns the file as a whole and gets fixed words in
        // place of the number, so that expected entries have one form for both kinds.
        const QString pou = m.captured(2).isEmpty() ? QStringLiteral("όλο το αρχείο")
                                                    : QStringLiteral("γραμμή ") + m.captured(2);
        p.append({kefalida, pou + QStringLiteral(": ") + m.captured(3)});
    }
    return p;
}

// The problem lines of the blocks whose heading starts with kefalida.
QStringList problhmata(const QStringList& grammes, const QString& kefalida)
{
    // The heading's label picks the kind of file: "Αρχείο τάξης: " or "Αρχείο κανόνων: ". A test
    // of class files can so leave aside what the same run says of kanones.txt.
    QStringList p;
    for (const auto& [k, g] : problhmataAnaforas(grammes))
        if (k.startsWith(kefalida))
            p << g;
    return p;
}

// Takes the problems of all blocks and sets two blanks before each. An expected entry compared
// with this list must begin with those blanks too, because tairiazoun matches from the start of
// the line.
QStringList olaTaProblhmata(const QStringList& grammes)
{
    QStringList p;
    for (const auto& [k, g] : problhmataAnaforas(grammes))
        p << QStringLiteral("  ") + g;
    return p;
}

// Each expected entry "γραμμή 6: ΣΦΑΛΜΑ|«2λέξη5»|γραμμή 7" must match its own
// report line: the line starts with the first part and holds every other part.
// Nothing else may be reported.
void tairiazoun(const QStringList& pragmatika, const QStringList& anamenomena)
{
    // A working copy from which matched lines are taken out; the full list is kept for the failure
    // message.
    QStringList ypoloipa = pragmatika;
    for (const QString& a : anamenomena) {
        const QStringList merh = a.split(u'|');
        qsizetype vrethhke = -1;
        // The first line that fits is taken and the choice is not gone back on. Where one entry
        // could also fit another entry's line, the narrower entry should come first in the list.
        for (qsizetype i = 0; i < ypoloipa.size() && vrethhke < 0; ++i) {
            const QString& g = ypoloipa.at(i);
            bool ola = g.startsWith(merh.first() + u':');
            for (qsizetype j = 1; ola && j < merh.size(); ++j)
                ola = g.contains(merh.at(j));
            if (ola)
                vrethhke = i;
        }
        // On failure this returns from the helper, so removeAt is not reached with -1. The calling
        // test runs on to its next check.
        QVERIFY2(vrethhke >= 0, qPrintable(QStringLiteral("not reported: %1\nreport:\n%2")
                                               .arg(a, pragmatika.join(u'\n'))));
        // A report line answers for one entry only. Two equal reports therefore need two equal
        // entries, and a problem told twice by mistake is left over for the check below.
        ypoloipa.removeAt(vrethhke);
    }
    QVERIFY2(ypoloipa.isEmpty(), qPrintable(QStringLiteral("reported besides: %1").arg(ypoloipa.join(u'\n'))));
}

// The folder of the real lessons. With the variable unset it is looked for under the current
// folder, so the test can also be run by hand from the source folder.
QString pigh()
{
    return qEnvironmentVariable("VRES_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/lessons");
}

} // namespace

// QtTest finds the private slots by name and runs a test once for each row of the function with
// the same name and "_data". A new test must be declared here to be run at all.
class TestElegxos : public QObject {
    Q_OBJECT

private slots:
    void classFiles_data();
    void classFiles();
    void rulesFile_data();
    void rulesFile();
    void unusedRulesAreJudgedOverTheWholeFolder();
    void shippedLessonsAreClean();
    void exitCodes_data();
    void exitCodes();
    void classFileNames_data();
    void classFileNames();
    void folderNamedLikeAClassFile();
    void filesThatAreNoLessons_data();
    void filesThatAreNoLessons();
    void longRunOfCr();
};

// Each case gives the raw bytes of the class file, because encoding and line ends are part of what
// is tested. The expected list must be complete: an empty one claims that the checker finds
// nothing in the class file.
void TestElegxos::classFiles_data()
{
    QTest::addColumn<QByteArray>("arxeio");
    QTest::addColumn<bool>("meKanones");
    QTest::addColumn<QStringList>("anamenomena");

    auto arxeio = [](const QStringList& lines) { return toWindows1253(crlf(lines)); };
    auto allagh = [](int i, const QString& grammh) {
        QStringList s = seires(10);
        s[i - 1] = grammh;
        return s;
    };
    const QStringList kanena;

    QTest::newRow("clean") << arxeio(tajh(seires(10))) << true << kanena;
    {
        QStringList s = seires(10);
        s[1] += seira(11) + seira(12); // three rows on line 4
        s[4] = QStringLiteral("λέξη5,λάθος5,"); // a row over lines 7 and 8
        s.insert(5, QStringLiteral("3,"));
        s.insert(3, QString());
        QTest::newRow("clean: rows shared and split at commas, an empty line")
            << arxeio(tajh(s, QStringLiteral("12"))) << true << kanena;
    }
    {
        const QString keimeno = crlf(tajh(seires(10))).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTest::newRow("clean: UTF-8 with LF") << keimeno.toUtf8() << true << kanena;
        // UTF-16 is encoded with its byte order mark in front, while the UTF-8 case above has
        // none: toUtf8 writes no mark.
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("clean: UTF-16") << QByteArray(utf16.encode(crlf(tajh(seires(10))))) << true << kanena;
    }

    {
        QByteArray diplo = arxeio(tajh(seires(10)));
        diplo.replace("\r\n", "\r\r\n");
        QTest::newRow("CR CR LF line ends") << diplo << true << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|«CR CR LF»|12 φορές"};
    }
    // A word too wide for its box: drawn smaller, or at the smallest size elided.
    QTest::newRow("word drawn smaller") << arxeio(tajh(allagh(3, QStringLiteral("αντικαταστάθηκαν,λάθος3,1,")))) << true
                                        << QStringList{"γραμμή 5: ΠΡΟΣΟΧΗ|«αντικαταστάθηκαν»|μικρότερα γράμματα|δίπλα στη λάθος λέξη περίπου"};
    QTest::newRow("word elided") << arxeio(tajh(allagh(3, QStringLiteral("λέξη3,") + QString(40, u'ω') + QStringLiteral(",1,")))) << true
                                 << QStringList{"γραμμή 5: ΠΡΟΣΟΧΗ|λάθος γραφή|θα κοπεί στη μέση (στις λέξεις της ερώτησης)"};
    QTest::newRow("count differs") << arxeio(tajh(seires(10), QStringLiteral("12"))) << true
                                   << QStringList{"γραμμή 2: ΠΡΟΣΟΧΗ|12|10"};
    QTest::newRow("count not a number") << arxeio(tajh(seires(10), QStringLiteral("δέκα"))) << true
                                        << QStringList{"γραμμή 2: ΠΡΟΣΟΧΗ|«δέκα»"};
    // Each part moves up by one: "10" becomes the title and row 1 the count. Nine rows are left,
    // just enough for a question, so there is no complaint about too few words.
    QTest::newRow("title missing: the count is the title, a row the count")
        << arxeio(QStringList{"10"} + seires(10)) << true
        << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|«10»", "γραμμή 2: ΣΦΑΛΜΑ|«λέξη1,λάθος1,2,»"};
    QTest::newRow("empty title") << arxeio(QStringList{QString(), "10"} + seires(10)) << true
                                 << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|τίτλος"};
    // The title box holds one line: a longer title is cut through its second.
    QTest::newRow("title longer than its box")
        << arxeio(QStringList{"Ορθογραφία Β΄ Δημοτικού: οι λέξεις του δεύτερου τριμήνου με τους κανόνες τους", "10"}
                  + seires(10))
        << true << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|«Ορθογραφία Β΄ Δημοτικού: οι λέξεις|δεν χωρά στο πλαίσιό του"};
    QTest::newRow("a title of one line")
        << arxeio(QStringList{"Ορθογραφία Β΄ Δημοτικού: οι λέξεις του δεύτερου τριμήνου", "10"} + seires(10))
        << true << kanena;

    // Row 4 on line 6 lacks its last comma: its rule and the next word join,
    // and the body ends one field short.
    QTest::newRow("comma missing at a line end")
        << arxeio(tajh(allagh(4, QStringLiteral("λέξη4,λάθος4,2")))) << true
        << QStringList{"γραμμή 2: ΠΡΟΣΟΧΗ|10|9", "γραμμή 6: ΣΦΑΛΜΑ|«2λέξη5»|γραμμή 7",
                       "γραμμή 12: ΣΦΑΛΜΑ|«λάθος10», «2»"};
    // Joining two words leaves 29 fields in place of 30: nine full rows and two fields over. Every
    // row from the third on is shifted by one, so the rest at the end is "λάθος10" and "2", and
    // the count of 10 no longer agrees.
    QTest::newRow("comma missing inside a line")
        << arxeio(tajh(allagh(3, QStringLiteral("λέξη3 λάθος3,1,")))) << true
        << QStringList{"γραμμή 2: ΠΡΟΣΟΧΗ|10|9", "γραμμή 5: ΣΦΑΛΜΑ|2 κόμματα|«λέξη3 λάθος3»",
                       "γραμμή 12: ΣΦΑΛΜΑ|«λάθος10», «2»"};
    QTest::newRow("comma too many")
        << arxeio(tajh(allagh(5, QStringLiteral("λέξη5,,λάθος5,3,")))) << true
        << QStringList{"γραμμή 7: ΣΦΑΛΜΑ|4 κόμματα", "γραμμή 7: ΣΦΑΛΜΑ|λάθος γραφή|«λέξη5», «», «λάθος5»",
                       "γραμμή 7: ΠΡΟΣΟΧΗ|«λάθος5»", "γραμμή 12: ΣΦΑΛΜΑ|μόνο 1 από τα 3|«2»"};
    QTest::newRow("comma at the start of the next line")
        << arxeio(tajh(allagh(4, QStringLiteral("λέξη4,λάθος4,2")).replaceInStrings(
                   QRegularExpression(QStringLiteral("^λέξη5")), QStringLiteral(",λέξη5"))))
        << true << QStringList{"γραμμή 6: ΠΡΟΣΟΧΗ|«2»|γραμμή 7"};

    // A field counts only when a comma ends it. The final "2" has none, so row 10 is not complete:
    // nine rows remain against a count of 10, and its two finished fields are reported along with
    // the loose text.
    QTest::newRow("last comma of the file missing")
        << arxeio(tajh(allagh(10, QStringLiteral("λέξη10,λάθος10,2")))) << true
        << QStringList{"γραμμή 2: ΠΡΟΣΟΧΗ|10|9", "γραμμή 12: ΣΦΑΛΜΑ|«λέξη10», «λάθος10»|«2»"};
    QTest::newRow("partial last row") << arxeio(tajh(seires(10) << QStringLiteral("λέξη11,λάθος11,"))) << true
                                      << QStringList{"γραμμή 13: ΣΦΑΛΜΑ|«λέξη11», «λάθος11»"};
    QTest::newRow("text after the last comma") << arxeio(tajh(seires(10) << QStringLiteral("λέξη11"))) << true
                                               << QStringList{"γραμμή 13: ΣΦΑΛΜΑ|«λέξη11»"};
    QTest::newRow("fewer than nine rows") << arxeio(tajh(seires(8), QStringLiteral("8"))) << true
                                          << QStringList{"όλο το αρχείο: ΣΦΑΛΜΑ|8|9"};
    QTest::newRow("ends after the title") << arxeio(QStringList{"Τίτλος"}) << true
                                          << QStringList{"όλο το αρχείο: ΣΦΑΛΜΑ|γραμμή 2",
                                                         "όλο το αρχείο: ΣΦΑΛΜΑ|καμία πλήρης λέξη"};
    // An empty file gets this one error alone, without further ones for the missing count and
    // words, unlike the file above that ends after its title.
    QTest::newRow("empty file") << QByteArray() << true << QStringList{"όλο το αρχείο: ΣΦΑΛΜΑ|άδειο"};
    // The missing rules file is told as an error of the class file that needs it, and so shows
    // under the class heading and makes the exit code 1.
    QTest::newRow("rules file missing") << arxeio(tajh(seires(10))) << false
                                        << QStringList{"όλο το αρχείο: ΣΦΑΛΜΑ|«kanones.txt»"};

    QTest::newRow("misspelled form equals the correct one")
        << arxeio(tajh(allagh(2, QStringLiteral("λέξη2,λέξη2,3,")))) << true
        << QStringList{"γραμμή 4: ΣΦΑΛΜΑ|«λέξη2», «λέξη2»"};
    QTest::newRow("correct form twice") << arxeio(tajh(allagh(7, QStringLiteral("λέξη3,λάθος7,2,")))) << true
                                        << QStringList{"γραμμή 9: ΠΡΟΣΟΧΗ|«λέξη3»|γραμμή 5"};
    QTest::newRow("blank around a word") << arxeio(tajh(allagh(2, QStringLiteral(" λέξη2,λάθος2,3,")))) << true
                                         << QStringList{"γραμμή 4: ΠΡΟΣΟΧΗ|« λέξη2»"};
    // Quotes are ordinary characters of a field here, not CSV marks. Both quoted words of the row
    // are told in one warning.
    QTest::newRow("fields in quotes, as a spreadsheet's CSV has them")
        << arxeio(tajh(allagh(2, QStringLiteral("\"λέξη2\",\"λάθος2\",3,")))) << true
        << QStringList{"γραμμή 4: ΠΡΟΣΟΧΗ|«\"λέξη2\"», «\"λάθος2\"»|θα δουν τα εισαγωγικά"};
    // A quoted rule number gives two warnings, one for the quotes and one because "3" with its
    // quotes no longer reads as a number.
    QTest::newRow("one field in quotes")
        << arxeio(tajh(allagh(5, QStringLiteral("λέξη5,λάθος5,\"3\",")))) << true
        << QStringList{"γραμμή 7: ΠΡΟΣΟΧΗ|το πεδίο «\"3\"» είναι σε εισαγωγικά", "γραμμή 7: ΠΡΟΣΟΧΗ|δεν είναι αριθμός"};
    QTest::newRow("fields in the wrong order")
        << arxeio(tajh(allagh(3, QStringLiteral("1,λέξη3,λάθος3,")))) << true
        << QStringList{"γραμμή 5: ΣΦΑΛΜΑ|«1»", "γραμμή 5: ΠΡΟΣΟΧΗ|«λάθος3»"};
    {
        QStringList s = seires(10);
        s[0] = QStringLiteral("λέξη1,λάθος1,ει,");
        s[1] = QStringLiteral("λέξη2,λάθος2,-2,");
        s[2] = QStringLiteral("λέξη3,λάθος3,7,");
        s[3] = QStringLiteral("λέξη4,λάθος4,2α,");
        s[4] = QStringLiteral("λέξη5,λάθος5,,");
        s[5] = QStringLiteral("λέξη6,λάθος6, 0 ,");
        QTest::newRow("rule numbers")
            << arxeio(tajh(s)) << true
            << QStringList{"γραμμή 3: ΠΡΟΣΟΧΗ|«ει»", "γραμμή 4: ΠΡΟΣΟΧΗ|«-2»|αρνητικός",
                           "γραμμή 5: ΠΡΟΣΟΧΗ|κανόνας 7|3 κανόνες", "γραμμή 6: ΠΡΟΣΟΧΗ|«2α»|ως 2",
                           "γραμμή 7: ΠΡΟΣΟΧΗ|κενός|«λέξη5»"};
    }

    QByteArray agnwsto = arxeio(tajh(seires(10)));
    agnwsto.replace(toWindows1253(QStringLiteral("λέξη6")), toWindows1253(QStringLiteral("λέ")) + '\x98' + toWindows1253(QStringLiteral("η6")));
    {
        QByteArray elegxou = arxeio(tajh(seires(10)));
        // The length 2 is given because a NUL would otherwise end the literal at once. The report
        // must show the two characters as visible signs, ␀ and ␛, and not send them to the
        // terminal as they are.
        elegxou.replace(toWindows1253(QStringLiteral("λάθος4,")), toWindows1253(QStringLiteral("λά")) + QByteArray("\0\x1B", 2) + "4,");
        QTest::newRow("NUL and ESC in a field") << elegxou << true << QStringList{"γραμμή 6: ΠΡΟΣΟΧΗ|U+0000 (NUL), U+001B (ESC)|«λέξη4,λά␀␛4,"};
    }
    QTest::newRow("byte undefined in the code page") << agnwsto << true << QStringList{"γραμμή 8: ΣΦΑΛΜΑ|0x98"};
    // Read as Windows-1253, "ό" and "ώ" both hold an undefined byte; that must
    // not pass for a misspelling equal to its word.
    QByteArray utf8 = crlf(tajh(QStringList{"βουνό,βουνώ,1,"} + seires(10).mid(1))).toUtf8();
    utf8.replace(QStringLiteral("λάθος7").toUtf8(), QStringLiteral("λά").toUtf8() + '\xCE' + QByteArray("os7"));
    QTest::newRow("UTF-8 with one broken byte") << utf8 << true << QStringList{"γραμμή 9: ΣΦΑΛΜΑ|UTF-8|0xCE"};
}

void TestElegxos::classFiles()
{
    QFETCH(QByteArray, arxeio);
    QFETCH(bool, meKanones);
    QFETCH(QStringList, anamenomena);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    grapse(dir.filePath(QStringLiteral("Τάξη Α.txt")), arxeio);
    if (meKanones)
        grapse(dir.filePath(QStringLiteral("kanones.txt")), kanones(3));
    const Ektelesh e = elegxos({dir.path()});
    // Just the class blocks are compared. What the run says of kanones.txt, such as a rule that
    // the changed rows no longer use, is the matter of rulesFile.
    tairiazoun(problhmata(e.grammes, QStringLiteral("Αρχείο τάξης: ")), anamenomena);
    // The exit code is worked out from the expected entries: one ΣΦΑΛΜΑ among them asks for 1,
    // warnings alone or nothing for 0. A case needs no column of its own for it.
    const bool sfalma = std::any_of(anamenomena.begin(), anamenomena.end(),
                                    [](const QString& a) { return a.contains(QStringLiteral("ΣΦΑΛΜΑ")); });
    QCOMPARE(e.kwdikos, sfalma ? 1 : 0);
}

void TestElegxos::rulesFile_data()
{
    QTest::addColumn<QStringList>("kanonesGrammes");
    QTest::addColumn<int>("xrhsimopoioyntai"); // the class file names rules 1..this
    QTest::addColumn<QStringList>("anamenomena");

    // Hides the function of the same name above. It returns lines instead of bytes, so that cases
    // can cut or change them, and it gives rule 2 an exceptions text. For M = 3 there are ten
    // lines, with the rules starting on 2, 5 and 8.
    auto kanones = [](int M) {
        QStringList l{QString::number(M)};
        for (int k = 1; k <= M; ++k)
            l << QStringLiteral("Κανόνας %1.").arg(k) << QStringLiteral("παράδειγμα %1").arg(k)
              << (k == 2 ? QStringLiteral("εξαίρεση") : QString());
        return l;
    };
    QTest::newRow("clean") << kanones(3) << 3 << QStringList{};
    QTest::newRow("clean: last exceptions line not there") << kanones(3).mid(0, 9) << 3 << QStringList{};
    QTest::newRow("count above the lines") << (QStringList{"4"} + kanones(3).mid(1)) << 3
                                           << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|ο κανόνας 4"};
    QTest::newRow("last rule without examples and exceptions") << kanones(3).mid(0, 8) << 3
                                                               << QStringList{"γραμμή 8: ΠΡΟΣΟΧΗ|κανόνα 3"};
    QTest::newRow("lines after the last rule") << (QStringList{"2"} + kanones(3).mid(1)) << 2
                                               << QStringList{"γραμμή 8: ΠΡΟΣΟΧΗ|οι γραμμές 8–9 δεν διαβάζονται|3;"};
    QTest::newRow("one line after the last rule") << (QStringList{"2"} + kanones(3).mid(1, 7)) << 2
                                                  << QStringList{"γραμμή 8: ΠΡΟΣΟΧΗ|η γραμμή 8 δεν διαβάζεται ποτέ|3;"};
    QTest::newRow("count not a number") << (QStringList{"τρεις"} + kanones(3).mid(1)) << 0
                                        << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|«τρεις»", "γραμμή 2: ΠΡΟΣΟΧΗ|2–9"};
    QStringList kenos = kanones(3);
    kenos[4] = QString();
    QTest::newRow("empty rule text") << kenos << 3 << QStringList{"γραμμή 5: ΠΡΟΣΟΧΗ|κανόνας 2"};
    // Each line brings one CR of its own, and rulesFile ends it with CR LF. Ten lines thus give
    // ten CR CR LF.
    QTest::newRow("CR CR LF line ends") << QStringList{"3\r", "Κανόνας 1.\r", "π\r", "\r", "Κανόνας 2.\r", "π\r", "ε\r", "Κανόνας 3.\r", "π\r", "\r"}
                                        << 3 << QStringList{"γραμμή 1: ΠΡΟΣΟΧΗ|«CR CR LF»|10 φορές"};
    QTest::newRow("a control character in a rule") << QStringList{"3", "Κανόνας\a 1.", "π", "", "Κανόνας 2.", "π", "ε", "Κανόνας 3.", "π", ""}
                                                   << 3 << QStringList{"γραμμή 2: ΠΡΟΣΟΧΗ|U+0007 (BEL)|«Κανόνας␇ 1.»"};
    {
        QStringList makry = kanones(3);
        makry[2] = QStringList(12, QStringLiteral("παράδειγμα")).join(QStringLiteral(", "));
        makry[7] = QStringLiteral("Κανόνας ") + QString(30, u'ω');
        QTest::newRow("texts too long for the rule panel")
            << makry << 3 << QStringList{"γραμμή 3: ΠΡΟΣΟΧΗ|τα παραδείγματα του κανόνα 1 πιάνουν|θα κοπούν|γράψτε τα πιο",
                                        "γραμμή 8: ΠΡΟΣΟΧΗ|το κείμενο του κανόνα 3|μια λέξη του είναι πλατύτερη|θα κοπεί|γράψτε το πιο"};
    }
    QTest::newRow("rule never used") << kanones(3) << 2 << QStringList{"γραμμή 8: ΠΡΟΣΟΧΗ|κανόνας 3|«Κανόνας 3.»"};
}

void TestElegxos::rulesFile()
{
    QFETCH(QStringList, kanonesGrammes);
    QFETCH(int, xrhsimopoioyntai);
    QFETCH(QStringList, anamenomena);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList s;
    // The rules go round from 1: for 2 they are 1, 2, 1, 2 and so on, which leaves rule 3 unused.
    // Zero is handled apart, since it would divide by zero, and gives rule 0 in every row.
    for (int i = 1; i <= 10; ++i)
        s << QStringLiteral("λέξη%1,λάθος%1,%2,").arg(i).arg(xrhsimopoioyntai ? (i - 1) % xrhsimopoioyntai + 1 : 0);
    grapse(dir.filePath(QStringLiteral("Τάξη Α.txt")), toWindows1253(crlf(tajh(s))));
    // The last line gets a line end too, so the number of line ends equals the number of lines
    // given.
    QByteArray bytes = toWindows1253(kanonesGrammes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    grapse(dir.filePath(QStringLiteral("kanones.txt")), bytes);
    const Ektelesh e = elegxos({dir.path()});
    tairiazoun(problhmata(e.grammes, QStringLiteral("Αρχείο κανόνων: ")), anamenomena);
    // Rules problems never stop the drill, so they never fail the check.
    QCOMPARE(e.kwdikos, 0);
}

void TestElegxos::unusedRulesAreJudgedOverTheWholeFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString b = dir.filePath(QStringLiteral("Τάξη Β.txt"));
    grapse(b, toWindows1253(crlf(tajh(seires(10))))); // rules 1..3
    // Only row 1 of this class names rule 4; the other nine rows still use rules 1 to 3. Rule 4 is
    // therefore used in the folder, but not by Τάξη Β.
    QStringList s = seires(10);
    s[0] = QStringLiteral("λέξη1,λάθος1,4,");
    grapse(dir.filePath(QStringLiteral("Τάξη Γ.txt")), toWindows1253(crlf(tajh(s))));
    grapse(dir.filePath(QStringLiteral("kanones.txt")), kanones(4));

    const Ektelesh olos = elegxos({dir.path()});
    QCOMPARE(olaTaProblhmata(olos.grammes), QStringList{});

    // Rule 4 is used only by the class not checked: a note, not a problem.
    const Ektelesh mia = elegxos({b});
    QCOMPARE(olaTaProblhmata(mia.grammes), QStringList{});
    // The note begins with two blanks, which is why it does not show up among the problems
    // compared just above and has to be looked for in the raw lines.
    QVERIFY(std::any_of(mia.grammes.begin(), mia.grammes.end(), [](const QString& g) {
        return g.startsWith(QStringLiteral("  σημείωση:")) && g.contains(QStringLiteral("κανόνα 4"));
    }));
    QCOMPARE(mia.kwdikos, 0);

    // Now no class in the folder uses rule 4, and the same rules file gets a warning at the line
    // of that rule's text, 3 · 4 - 1 = 11.
    QFile::remove(dir.filePath(QStringLiteral("Τάξη Γ.txt")));
    tairiazoun(olaTaProblhmata(elegxos({dir.path()}).grammes),
               {QStringLiteral("  γραμμή 11: ΠΡΟΣΟΧΗ|κανόνας 4")});
}

void TestElegxos::shippedLessonsAreClean()
{
    const QDir lessons(pigh());
    const QStringList tajeis = lessons.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files, QDir::Name);
    // A wrong folder would give an empty list and let the loop below pass without checking
    // anything; asking for at least three files makes that fail.
    QVERIFY2(tajeis.size() >= 3, qPrintable(lessons.path()));

    // What the drill does with a long text is reported for the teacher but
    // is no fault of the lesson's format: a word drawn smaller, a rule text
    // cut at its box (the drill's own shots list those too).
    const auto xwrisMegethos = [](QStringList p) {
        // Both conditions must hold for a line to be dropped: it is a warning and it has one of
        // the two size texts. An error stays in the list whatever its wording.
        p.removeIf([](const QString& g) {
            return g.contains(QStringLiteral(": ΠΡΟΣΟΧΗ: ")) && (g.contains(QStringLiteral("θα φανεί με μικρότερα γράμματα"))
                                                               || g.contains(QStringLiteral("θα κοπεί στο πλαίσιο του κανόνα")));
        });
        return p;
    };
    const Ektelesh e = elegxos({lessons.path()});
    QCOMPARE(xwrisMegethos(olaTaProblhmata(e.grammes)), QStringList{});
    QCOMPARE(e.kwdikos, 0);
    for (const QString& t : tajeis) {
        // Each file is also checked by itself, as a teacher would name it. Rules used only by the
        // other classes then come as notes, which are not in this list.
        const Ektelesh mono = elegxos({lessons.filePath(t)});
        QCOMPARE(xwrisMegethos(olaTaProblhmata(mono.grammes)), QStringList{});
    }
}

void TestElegxos::exitCodes_data()
{
    // The temporary folder does not exist yet when the rows are made, so they hold marks that
    // exitCodes replaces by real paths.
    QTest::addColumn<QStringList>("orismata"); // "@ok", "@error", "@warning", "@empty": prepared folders
    QTest::addColumn<QByteArray>("eisodos");   // standard input
    QTest::addColumn<int>("kwdikos");
    QTest::addColumn<QString>("exodos"); // a text that stdout must hold, if any
    QTest::addColumn<QString>("lathh");  // a text that stderr must hold; none: stderr stays empty

    const QByteArray kamia;
    const QByteArray kalh = toWindows1253(crlf(tajh(seires(10))));
    QTest::newRow("clean folder") << QStringList{"@ok"} << kamia << 0 << "κανένα πρόβλημα" << "";
    QTest::newRow("class file with an error") << QStringList{"@error/Τάξη Α.txt"} << kamia << 1 << "ΣΦΑΛΜΑ" << "";
    QTest::newRow("warnings only") << QStringList{"@warning"} << kamia << 0 << "ΠΡΟΣΟΧΗ" << "";
    // Four files: a class file and a rules file in each of the two folders. The clean folder does
    // not cover the error of the other.
    QTest::newRow("one clean, one with an error") << QStringList{"@ok", "@error"} << kamia << 1 << "Αποτέλεσμα: 4 αρχεία" << "";
    QTest::newRow("rules file by itself") << QStringList{"@ok/kanones.txt"} << kamia << 0 << "Αρχείο κανόνων: " << "";
    QTest::newRow("help") << QStringList{"--help"} << kamia << 0 << "Χρήση" << "";
    QTest::newRow("version") << QStringList{"--version"} << kamia << 0 << "vres-to-lathos-elegxos 1." << "";
    QTest::newRow("no path") << QStringList{} << kamia << 2 << "" << "--help";
    // An unknown option stops the run before any check: the empty text in the output column
    // demands that standard output stay empty, although a good folder is named as well.
    QTest::newRow("unknown option") << QStringList{"--xyz", "@ok"} << kamia << 2 << "" << "«--xyz»";
    // The others are still checked, and 2 wins over their result.
    QTest::newRow("path that does not exist") << QStringList{"@ok/Τάξη Ω.txt", "@ok", "@error"} << kamia << 2
                                              << "Σύνοψη «Τάξη Α.txt»: κανένα πρόβλημα." << "Τάξη Ω.txt";
    // The two files counted are those of "ok"; the empty folder adds none, but it makes the result
    // 2.
    QTest::newRow("folder without lessons") << QStringList{"@empty", "@ok"} << kamia << 2 << "Αποτέλεσμα: 2 αρχεία" << "Τάξη*.txt";
    // Standard input is a class file of the current folder (here "ok").
    QTest::newRow("standard input") << QStringList{"-"} << kalh << 0 << "Αρχείο τάξης: (τυπική είσοδος)" << "";
    QTest::newRow("standard input with an error") << QStringList{"-"} << toWindows1253(crlf(tajh(seires(10) << "λέξη11,")))
                                                  << 1 << "(τυπική είσοδος):13: ΣΦΑΛΜΑ" << "";
    // After "--" a lone "-" still means standard input and is not taken for a file of that name.
    QTest::newRow("standard input after --") << QStringList{"--", "-"} << kalh << 0 << "κανόνες: «kanones.txt» με 3 κανόνες" << "";
}

void TestElegxos::exitCodes()
{
    QFETCH(QStringList, orismata);
    QFETCH(QByteArray, eisodos);
    QFETCH(int, kwdikos);
    QFETCH(QString, exodos);
    QFETCH(QString, lathh);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "empty" gets no files below and stays a folder without lessons. "warning" gets a count of 11
    // over ten rows, which is a warning and no error.
    for (const char* f : {"ok", "error", "warning", "empty"})
        QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(f)));
    grapse(dir.filePath(QStringLiteral("ok/Τάξη Α.txt")), toWindows1253(crlf(tajh(seires(10)))));
    grapse(dir.filePath(QStringLiteral("ok/kanones.txt")), kanones(3));
    grapse(dir.filePath(QStringLiteral("error/Τάξη Α.txt")), toWindows1253(crlf(tajh(seires(10) << "λέξη11,"))));
    grapse(dir.filePath(QStringLiteral("error/kanones.txt")), kanones(3));
    grapse(dir.filePath(QStringLiteral("warning/Τάξη Α.txt")), toWindows1253(crlf(tajh(seires(10), "11"))));
    grapse(dir.filePath(QStringLiteral("warning/kanones.txt")), kanones(3));
    // Just an "@" at the start is replaced, so "@ok/Τάξη Ω.txt" becomes a path in the temporary
    // folder while "--xyz" and "-" pass unchanged.
    orismata.replaceInStrings(QRegularExpression(QStringLiteral("^@")), dir.path() + u'/');

    QProcess p;
    // For standard input the checker has no path beside which to look for kanones.txt and takes
    // the current folder; here that is "ok", with its three rules.
    p.setWorkingDirectory(dir.filePath(QStringLiteral("ok")));
    p.start(QStringLiteral(ELEGXOS_EXE), orismata);
    QVERIFY(p.waitForStarted());
    p.write(eisodos);
    // Closing the channel gives the program its end of input. Without it, a run with "-" would
    // wait for more until the time limit. The other cases write nothing and close at once.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    // Looked at before the exit code, which means something only when the program ended by itself
    // and did not crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // One decoder reads both streams and keeps a note of invalid bytes, so the single check below
    // covers standard output and standard error together.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString out = utf8.decode(p.readAllStandardOutput());
    const QString err = utf8.decode(p.readAllStandardError());
    QVERIFY(!utf8.hasError());
    QCOMPARE(p.exitCode(), kwdikos);
    // An empty expected text does not mean "anything goes": the stream must then be empty. The
    // same holds for standard error below.
    if (!exodos.isEmpty())
        QVERIFY2(out.contains(exodos), qPrintable(out));
    else
        QVERIFY2(out.isEmpty(), qPrintable(out));
    if (!lathh.isEmpty())
        QVERIFY2(err.contains(lathh), qPrintable(err));
    else
        QVERIFY2(err.isEmpty(), qPrintable(err));
}

void TestElegxos::classFileNames_data()
{
    // Bytes and not QString, as some of these names are not valid UTF-8 and would be changed by
    // the conversion.
    QTest::addColumn<QByteArray>("onoma"); // as the system holds it
    QTest::addColumn<QString>("emfanish"); // as the report shows it
    QTest::addColumn<QString>("prepei");   // the name the report asks for; empty: no problem
    QTest::addColumn<QString>("giati");    // a part of the reason

    // ".txt" as the system's own file dialogs match it: without regard to
    // case on Windows only. "Τάξη" in any case and accents everywhere.
#ifdef Q_OS_WIN
    const bool kefalaia = false;
#else
    const bool kefalaia = true;
#endif
    // The "ά" is split into its letter and a separate accent mark. The name looks the same but has
    // other bytes; it must be accepted, and shown in the form it has.
    const QByteArray nfd = QStringLiteral("Τάξη Ζ.txt").normalized(QString::NormalizationForm_D).toUtf8();
    QTest::newRow("the pattern") << QByteArray("Τάξη Β.txt") << "Τάξη Β.txt" << "" << "";
    QTest::newRow("capitals without accent") << QByteArray("ΤΑΞΗ Β.txt") << "ΤΑΞΗ Β.txt" << "" << "";
    QTest::newRow("small letters") << QByteArray("τάξη β.txt") << "τάξη β.txt" << "" << "";
    QTest::newRow("no accent") << QByteArray("Ταξη Γ.txt") << "Ταξη Γ.txt" << "" << "";
    QTest::newRow("accent apart") << nfd << QString::fromUtf8(nfd) << "" << "";
    // The one row whose result depends on the system: where case counts in file names, the report
    // asks for ".txt"; on Windows the empty name says that there is no problem, and the reason is
    // not looked at.
    QTest::newRow("capital extension") << QByteArray("Τάξη Δ.TXT") << "Τάξη Δ.TXT" << (kefalaia ? "Τάξη Δ.txt" : "")
                                       << "με μικρά";
    QTest::newRow("Latin T") << QByteArray("Tάξη Α.txt") << "Tάξη Α.txt" << "Τάξη Α.txt" << "«T» (λατινικό)";
    QTest::newRow("Latin T and A") << QByteArray("TAΞΗ Α.txt") << "TAΞΗ Α.txt" << "Τάξη Α.txt"
                                   << "«T» (λατινικό), «A» (λατινικό) δεν είναι ελληνικά";
    QTest::newRow("blank after .txt") << QByteArray("Τάξη Α.txt ") << "Τάξη Α.txt " << "Τάξη Α.txt"
                                      << "μετά το «.txt» υπάρχει κενό";
    QTest::newRow("blank inside .txt") << QByteArray("Τάξη Α. txt") << "Τάξη Α. txt" << "Τάξη Α.txt"
                                       << "μέσα στο «.txt» υπάρχει κενό";
    // "Τάξη Ε.txt" in Windows-1253, as a folder copied from an old computer holds it.
    QTest::newRow("not UTF-8") << QByteArray("\xD4\xDC\xEE\xE7 \xC5.txt") << "\\xD4\\xDC\\xEE\\xE7 \\xC5.txt"
                               << "Τάξη Ε.txt" << "Windows-1253";
    // UTF-8 but for its "Ε", a byte of Windows-1253.
    QTest::newRow("one byte of Windows-1253") << QByteArray("Τάξη \xC5.txt") << "Τάξη \\xC5.txt" << "Τάξη Ε.txt"
                                              << "διαβάζεται «Τάξη Ε.txt»";
}

void TestElegxos::classFileNames()
{
    // A name the start window lists is not told; any other that looks like
    // one gets a ΠΡΟΣΟΧΗ that the pupils will not find it, why, and the name
    // it needs.
    QFETCH(QByteArray, onoma);
    QFETCH(QString, emfanish);
    QFETCH(QString, prepei);
    QFETCH(QString, giati);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray fakelos = encodePath(dir.path());
    {
        // The block ends the life of f, so that the file is written and closed before the checker
        // opens it.
        QFile f;
        const QByteArray path = fakelos + '/' + onoma;
#ifdef Q_OS_UNIX
        // Opened through the C library with the raw bytes, since a QString name may not turn back
        // into the same bytes. AutoCloseHandle hands the FILE to f, which closes it.
        FILE* c = std::fopen(path.constData(), "wb");
        QVERIFY(c);
        QVERIFY(f.open(c, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
#else
        // Decoding and encoding again changes the bytes exactly when they are not valid UTF-8;
        // such a name cannot be made on a system whose names are Unicode.
        if (QString::fromUtf8(onoma).toUtf8() != onoma)
            QSKIP("names are Unicode here");
        f.setFileName(decodePath(path));
        QVERIFY(f.open(QIODevice::WriteOnly));
#endif
        f.write(toWindows1253(crlf(tajh(seires(10)))));
    }
    // A file system may store another name than the one asked for, for instance with the accent
    // joined or the last blank dropped. The case would then test a different name, so it is
    // skipped.
    if (QString::fromUtf8(onoma).toUtf8() == onoma && !QDir(dir.path()).entryList(QDir::Files).contains(decodePath(onoma)))
        QSKIP("the system changes this name when it makes the file");
    grapse(dir.filePath(QStringLiteral("kanones.txt")), kanones(3));
    // The start window's own list agrees.
    QCOMPARE(tajeisFakelou(QDir(dir.path())).size(), prepei.isEmpty() ? 1 : 0);

    // The same file is reached in both ways, through its folder and named directly, and must be
    // judged alike. The bytes go to the checker undecoded, as a command line would bring them.
    for (const QByteArray& orisma : {fakelos, fakelos + '/' + onoma}) {
        QString out, err;
        QTextStream so(&out), se(&err);
        const int kwdikos = ElegxosDiadromwn(QList<QByteArray>{orisma}, so, se);
        so.flush();
        const QStringList grammes = out.split(u'\n');
        // The heading must show the name in readable form: bytes that are not UTF-8 appear as \xD4
        // and the like, and separators are the system's own.
        QVERIFY2(grammes.contains(QStringLiteral("Αρχείο τάξης: %1%2%3")
                                      .arg(QDir::toNativeSeparators(dir.path()), QDir::separator(), emfanish)),
                 qPrintable(out));
        const QStringList p = olaTaProblhmata(grammes);
        if (prepei.isEmpty()) {
            QCOMPARE(p, QStringList{});
        } else {
            // Exactly one problem: the name is all that is wrong, as the content is a clean class
            // file with its rules beside it.
            QCOMPARE(p.size(), 1);
            QVERIFY2(p[0].startsWith(QStringLiteral("  όλο το αρχείο: ΠΡΟΣΟΧΗ: ")) && p[0].contains(QStringLiteral("οι μαθητές δεν θα το βρουν"))
                         && p[0].contains(QStringLiteral("«%1»").arg(prepei)) && p[0].contains(giati),
                     qPrintable(p[0]));
        }
        // A name that pupils will not find is a warning, so the code stays 0 for all the names.
        QCOMPARE(kwdikos, 0);
        QVERIFY(err.isEmpty());
    }
    // QTemporaryDir cannot name it to remove it.
    std::remove((fakelos + '/' + onoma).constData());
}

void TestElegxos::folderNamedLikeAClassFile()
{
    // Not read as a class file: only its name is told, with the reason.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Τάξη Α.txt")));
    // A good class beside the folder, so that the run has a lesson to check and the one problem
    // counted below can come from nothing but the folder.
    grapse(dir.filePath(QStringLiteral("Τάξη Β.txt")), toWindows1253(crlf(tajh(seires(10)))));
    grapse(dir.filePath(QStringLiteral("kanones.txt")), kanones(3));
    QString out, err;
    QTextStream so(&out), se(&err);
    // A folder in the place of a class file is a warning, code 0. In the place of kanones.txt it
    // is an error, as filesThatAreNoLessons shows.
    QCOMPARE(ElegxosDiadromwn(QStringList{dir.path()}, so, se), 0);
    so.flush();
    const QStringList grammes = out.split(u'\n');
    QVERIFY2(grammes.contains(QStringLiteral("Αρχείο τάξης: %1").arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("Τάξη Α.txt"))))),
             qPrintable(out));
    const QStringList p = olaTaProblhmata(grammes);
    QCOMPARE(p.size(), 1);
    QVERIFY2(p[0].contains(QStringLiteral("ΠΡΟΣΟΧΗ: είναι φάκελος")) && p[0].contains(QStringLiteral("οι μαθητές δεν θα το βρουν")),
             qPrintable(p[0]));
    QVERIFY(err.isEmpty());
}

void TestElegxos::filesThatAreNoLessons_data()
{
    QTest::addColumn<QString>("which"); // "class" or "rules": which file is the odd one
    QTest::addColumn<int>("kind");      // Hostile, or -1 for a folder
    // The checker may meet the odd file while listing a folder or as its argument; both ways must
    // look at its kind before reading. In the rows for the rules file the class file is still the
    // one named.
    QTest::addColumn<bool>("byName");   // the class file named on the command line, not its folder
    QTest::addColumn<QString>("logos"); // the reason the report must give

    QTest::newRow("class file a FIFO, named") << "class" << int(Hostile::Fifo) << true << "σωλήνας (FIFO)";
    QTest::newRow("class file a link to a FIFO, in its folder") << "class" << int(Hostile::FifoLink) << false << "σωλήνας (FIFO)";
    QTest::newRow("class file a link to /dev/zero") << "class" << int(Hostile::ZeroLink) << false << "συσκευή";
    QTest::newRow("class file a link to /dev/urandom, named") << "class" << int(Hostile::RandomLink) << true << "συσκευή";
    QTest::newRow("class file a sparse 3 GiB file") << "class" << int(Hostile::SparseGiant) << false << "3,0 GB";
    QTest::newRow("class file a link to nothing, named") << "class" << int(Hostile::BrokenLink) << true << "σύνδεσμος";
    QTest::newRow("rules file a FIFO") << "rules" << int(Hostile::Fifo) << false << "σωλήνας (FIFO)";
    QTest::newRow("rules file a link to /dev/zero") << "rules" << int(Hostile::ZeroLink) << true << "συσκευή";
    QTest::newRow("rules file a sparse 3 GiB file") << "rules" << int(Hostile::SparseGiant) << false << "3,0 GB";
    QTest::newRow("rules file a folder") << "rules" << -1 << false << "είναι φάκελος";
}

void TestElegxos::filesThatAreNoLessons()
{
    QFETCH(QString, which);
    QFETCH(int, kind);
    QFETCH(bool, byName);
    QFETCH(QString, logos);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tajhPath = dir.filePath(QStringLiteral("Τάξη Α.txt"));
    const QString kanonesPath = dir.filePath(QStringLiteral("kanones.txt"));
    const QString odd = which == u"class" ? tajhPath : kanonesPath;
    // Not every system has FIFOs, devices or such links, and a case that cannot be set up is
    // skipped instead of failed. A folder can be made everywhere.
    if (kind < 0)
        QVERIFY(QDir().mkdir(odd));
    else if (!makeHostile(Hostile(kind), odd))
        QSKIP("this system cannot make it");
    // The other of the two files is a good one, so the error has to come from the odd file.
    if (which == u"class")
        grapse(kanonesPath, kanones(3));
    else
        grapse(tajhPath, toWindows1253(crlf(tajh(seires(10)))));

    // The real program, so that a hang or an abort shows as one.
    QProcess p;
    p.start(QStringLiteral(ELEGXOS_EXE), {byName ? tajhPath : dir.path()});
    // Opening a FIFO with no writer waits without end, and /dev/zero has no end to reach; a
    // checker that simply read the file would still be running after 20 s.
    const bool ended = p.waitForFinished(20000);
    if (!ended) {
        p.kill();
        // Waits until the killed process is gone, so that p is not destroyed while it runs. The
        // failure is reported after this clean-up.
        p.waitForFinished();
    }
    QVERIFY2(ended, "the checker did not end within 20 s");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(out.contains(QStringLiteral("ΣΦΑΛΜΑ")) && out.contains(logos), qPrintable(out));
    // The odd file is there, so calling it missing would send the teacher looking for the wrong
    // fault; the report has to name its kind instead.
    QVERIFY2(!out.contains(QStringLiteral("λείπει")), qPrintable(out));
}

// A million lone CRs are counted once each, without walking their run
// again at every one of them.
void TestElegxos::longRunOfCr()
{
    // The two CRs after "T" and "5" and the 1 << 20 = 1048576 of the run make the 1048578 expected
    // below; the end of the row is the single CR LF. Walking the rest of the run at each CR would
    // take about 5 · 10^11 steps.
    const QByteArray bytes = "T\r5\r" + QByteArray(1 << 20, '\r') + "a,b,0,\r\n";
    // Called directly on bytes in memory, without files or a folder, and with a default set of
    // rules; only the information lines of the result are looked at.
    const AnaforaArxeiou a = ElegxosTajhs(QStringLiteral("Τάξη.txt"), bytes, KanonesGiaTajh{});
    QVERIFY2(a.plhrofories.join(u'\n').contains(QStringLiteral("ανάμεικτα (1 CR LF, 1048578 CR)")),
             qPrintable(a.plhrofories.join(u'\n')));
}

// Makes a main with a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestElegxos)
#include "test_elegxos.moc"

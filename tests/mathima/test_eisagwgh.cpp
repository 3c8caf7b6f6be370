/*
 * Checks how words come in from outside: spreadsheet text and files on disk both have to turn into
 * the same shape, a list of rows of trimmed cells, and a first row has to be told apart as heading
 * or word. Qt Test runs a slot such as spreadsheetText() once for each row its _data() partner
 * adds. files() has no such partner and writes its own inputs into a temporary folder, which goes
 * away with the test.
 */
#include "eisagwgh.h"
#include "skripto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A failed QVERIFY here marks the test as failed but returns from this helper alone, so the caller
// goes on. The bytes are on disk at return, because the destructor of f closes and flushes it.
void grapse(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestEisagwgh : public QObject {
    Q_OBJECT

private slots:
    void spreadsheetText_data();
    void spreadsheetText();
    void files();
    void headerRows_data();
    void headerRows();
};

void TestEisagwgh::spreadsheetText_data()
{
    QTest::addColumn<QString>("keimeno");
    QTest::addColumn<QList<QStringList>>("kelia");
    QTest::newRow("tabs, a line end at the end")
        << "ώρα\tόρα\t2\r\nμέρα\tμαίρα\t0\r\n" << QList<QStringList>{{"ώρα", "όρα", "2"}, {"μέρα", "μαίρα", "0"}};
    QTest::newRow("one word a line, empty lines left out")
        << "σπίτι\n\nσχολείο\n" << QList<QStringList>{{"σπίτι"}, {"σχολείο"}};
    // The outer quotes go and a doubled quote becomes one. A line break between quotes becomes a
    // space and starts no new row, so these three lines of text give two rows.
    QTest::newRow("spreadsheet quoting undone")
        << "\"λέει \"\"γεια\"\"\"\tλέι\n\"δύο\nγραμμές\"\tx\n"
        << QList<QStringList>{{"λέει \"γεια\"", "λέι"}, {"δύο γραμμές", "x"}};
    // A quote has its special sense only where it opens a cell.
    QTest::newRow("a quote inside a cell stays") << "5\" οθόνη\tx\n" << QList<QStringList>{{"5\" οθόνη", "x"}};
    QTest::newRow("semicolons, as a Greek spreadsheet writes")
        << "φως;φώς;13\nγη;γή;13\n" << QList<QStringList>{{"φως", "φώς", "13"}, {"γη", "γή", "13"}};
    // The semicolon stands between quotes, so it must not be taken for the separator in place of
    // the comma.
    QTest::newRow("commas, a quoted one inside")
        << "ώρα,όρα,2\n\"α;β\",γ,0\n" << QList<QStringList>{{"ώρα", "όρα", "2"}, {"α;β", "γ", "0"}};
    QTest::newRow("spaces around cells") << " ώρα \t όρα\n" << QList<QStringList>{{"ώρα", "όρα"}};
}

void TestEisagwgh::spreadsheetText()
{
    QFETCH(QString, keimeno);
    QFETCH(QList<QStringList>, kelia);
    QCOMPARE(keliaKeimenou(keimeno), kelia);
}

// .csv in either encoding, .tsv, and a flash-card list's first column.
void TestEisagwgh::files()
{
    QTemporaryDir dir;
    const QList<QStringList> lejeis{{"Σωστή", "Λάθος"}, {"σπίτι", "σπήτι"}, {"ώρα", "όρα"}};
    // The three files differ in encoding, separator, line ends and case of the suffix, yet must
    // give equal cells. The byte order mark of b.CSV must not stick to its first cell, and c.tsv
    // has no line end after its last row.
    grapse(dir.filePath("a.csv"), toWindows1253(QStringLiteral("Σωστή;Λάθος\r\nσπίτι;σπήτι\r\nώρα;όρα\r\n")));
    grapse(dir.filePath("b.CSV"), "\xEF\xBB\xBF" + QStringLiteral("Σωστή,Λάθος\nσπίτι,σπήτι\nώρα,όρα\n").toUtf8());
    grapse(dir.filePath("c.tsv"), QStringLiteral("Σωστή\tΛάθος\nσπίτι\tσπήτι\nώρα\tόρα").toUtf8());
    for (const char* onoma : {"a.csv", "b.CSV", "c.tsv"}) {
        QString error;
        QVERIFY(arxeioLejewn(dir.filePath(onoma)));
        const auto kelia = keliaArxeiou(dir.filePath(onoma), &error);
        QVERIFY2(kelia, qPrintable(error));
        QCOMPARE(*kelia, lejeis);
    }
    grapse(dir.filePath("l.kvtml"), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
  <identifiers><identifier id="0"><name>Ελληνικά</name></identifier><identifier id="1"><name>English</name></identifier></identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>θάλασσα</text></translation><translation id="1"><text>sea</text></translation></entry>
    <entry id="1"><translation id="0"><text> αυλή </text><comment>η</comment></translation><translation id="1"><text>yard</text></translation></entry>
    <entry id="2"><translation id="1"><text>only english</text></translation></entry>
  </entries>
</kvtml>)").toUtf8());
    QString error;
    auto kelia = keliaArxeiou(dir.filePath("l.kvtml"), &error);
    QVERIFY2(kelia, qPrintable(error));
    // Only the text under translation 0 is wanted, trimmed and without the comment. The comparison
    // stops at two rows, so it leaves open what the entry without that translation gives.
    QCOMPARE(kelia->mid(0, 2), (QList<QStringList>{{"θάλασσα"}, {"αυλή"}}));
    grapse(dir.filePath("bad.kvtml"), "<kvtml><entries><entry>");
    QVERIFY(!keliaArxeiou(dir.filePath("bad.kvtml"), &error));
    QVERIFY(error.contains(QStringLiteral(".kvtml")));
    QVERIFY(!keliaArxeiou(dir.filePath("none.csv"), &error));
    // The name alone is judged here, as no such file was written.
    QVERIFY(!arxeioLejewn(dir.filePath("Τάξη Α.txt")));
}

void TestEisagwgh::headerRows_data()
{
    QTest::addColumn<QStringList>("grammh");
    QTest::addColumn<bool>("epikefalida");
    QTest::newRow("Σωστή, Λάθος") << QStringList{"Σωστή", "Λάθος", "Κανόνας"} << true;
    QTest::newRow("without accents, in capitals") << QStringList{"ΣΩΣΤΗ ΓΡΑΦΗ", "ΛΑΘΟΣ ΓΡΑΦΗ"} << true;
    // Lack of Greek letters makes a heading, but a lone number, as in the last row, does not.
    QTest::newRow("no Greek letter") << QStringList{"Word", "Mistake"} << true;
    // Begins like the heading "Σωστή", so a shared beginning must not be enough.
    QTest::newRow("a word") << QStringList{"σωστός", "σοστός", "12"} << false;
    QTest::newRow("a number only") << QStringList{"12"} << false;
}

void TestEisagwgh::headerRows()
{
    QFETCH(QStringList, grammh);
    QFETCH(bool, epikefalida);
    QCOMPARE(moiaziMeEpikefalida(grammh), epikefalida);
}

QTEST_GUILESS_MAIN(TestEisagwgh)
#include "test_eisagwgh.moc"

#include "diafora.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QtTest>

namespace {

// The text with each range in brackets: "π[αι]δί". Touching or unsorted
// ranges show up as "][" or as brackets out of order.
QString meAgkyles(const QString& text, const TextRanges& ranges)
{
    QString out;
    qsizetype pos = 0;
    for (const TextRange& r : ranges) {
        if (r.start < pos || r.length <= 0 || r.start + r.length > text.size())
            return QStringLiteral("bad range %1+%2").arg(r.start).arg(r.length);
        out += text.mid(pos, r.start - pos) + u'[' + text.mid(r.start, r.length) + u']';
        pos = r.start + r.length;
    }
    return out + text.mid(pos);
}

} // namespace

class TestDiafora : public QObject {
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void formsBeyondTheBudget();
    void anyPairGivesValidMarks();
    void richText_data();
    void richText();
    void richTextRendersTheTextUnchanged();
};

void TestDiafora::marks_data()
{
    QTest::addColumn<QString>("sosth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<QString>("marked");

    QTest::newRow("two letters for one") << "παιδί" << "πεδί" << "π[αι]δί";
    QTest::newRow("one letter replaced") << "θέλω" << "θέλο" << "θέλ[ω]";
    QTest::newRow("accent moved") << "αύριο" << "άυριο" << "α[ύ]ριο";
    QTest::newRow("accent moved onto a replaced letter") << "καλή" << "κάλι" << "καλ[ή]";
    QTest::newRow("accent missing") << "νερό" << "νερο" << "νερ[ό]";
    QTest::newRow("accent added, none to move") << "και" << "καί" << "κα[ι]";
    QTest::newRow("identical") << "σπίτι" << "σπίτι" << "σπίτι";
    QTest::newRow("wholly different") << "σπίτι" << "νερό" << "[σπίτι]";
    QTest::newRow("both empty") << "" << "" << "";
    QTest::newRow("correct form empty") << "" << "λάθος" << "";
    QTest::newRow("misspelled form empty") << "νερό" << "" << "[νερό]";
    QTest::newRow("letter dropped") << "ελέφαντας" << "ελέφατας" << "ελέφα[ν]τας";
    QTest::newRow("letter added") << "ρολόι" << "ρολόγι" << "ρολ[όι]";
    QTest::newRow("vowel added to a vowel") << "αγκαλιά" << "αγκαλειά" << "αγκαλ[ι]ά";
    QTest::newRow("vowel for a vowel, one added") << "δένω" << "δαίνω" << "δ[έ]νω";
    QTest::newRow("letter added at the end") << "νερό" << "νερόο" << "νερ[ό]";
    QTest::newRow("double consonant dropped") << "γράμμα" << "γράμα" << "γρά[μμ]α";
    QTest::newRow("consonant doubled") << "φίλος" << "φίλλος" << "φί[λ]ος";
    QTest::newRow("two places") << "πηγαίνω" << "πιγένω" << "π[η]γ[αί]νω";
    // "ει" for "η": only the "η", also after a vowel, where an alignment of
    // the same cost would mark the vowel before it too.
    QTest::newRow("ει for η after a consonant") << "ζητώ" << "ζειτώ" << "ζ[η]τώ";
    QTest::newRow("ει for η after ο") << "βοηθώ" << "βοειθώ" << "βο[η]θώ";
    QTest::newRow("ει for η after α") << "αηδόνι" << "αειδόνι" << "α[η]δόνι";
    QTest::newRow("ει for η after ι") << "ποιητής" << "ποιειτής" << "ποι[η]τής";
    QTest::newRow("εί for ή after ο") << "βοήθεια" << "βοείθεια" << "βο[ή]θεια";
    QTest::newRow("οι for η after ο") << "βοηθός" << "βοοιθός" << "βο[η]θός";
    QTest::newRow("case counts") << "Αθήνα" << "αθήνα" << "[Α]θήνα";
    QTest::newRow("blank dropped") << "καλή μέρα" << "καλήμέρα" << "καλή[ ]μέρα";
    QTest::newRow("final sigma") << "λόγος" << "λόγοσ" << "λόγο[ς]";
    // A decomposed accent is marked together with its letter.
    QTest::newRow("combining accent") << QStringLiteral("νερο\u0301") << "νερο"
                                      << QStringLiteral("νερ[ο\u0301]");
}

void TestDiafora::marks()
{
    QFETCH(QString, sosth);
    QFETCH(QString, lauos);
    QFETCH(QString, marked);
    QCOMPARE(meAgkyles(sosth, DiaforesLejhs(sosth, lauos)), marked);
}

void TestDiafora::formsBeyondTheBudget()
{
    // Fields of thousands of characters that differ all along: the middle is
    // marked whole instead of filling a table of millions of cells.
    QString sosth, lauos;
    for (int i = 0; i < 3000; ++i) {
        sosth += QStringLiteral("αβ");
        lauos += QStringLiteral("βα");
    }
    sosth = QStringLiteral("αρχή") + sosth + QStringLiteral("τέλος");
    lauos = QStringLiteral("αρχή") + lauos + QStringLiteral("τέλος");
    const TextRanges ranges = DiaforesLejhs(sosth, lauos);
    QCOMPARE(ranges, (TextRanges{{4, 6000}}));

    // Within the budget but a million steps long: aligned without deep
    // recursion or copies of the path, and every letter differs.
    QString makry;
    for (int i = 0; i < 500000; ++i)
        makry += QStringLiteral("αβ");
    QCOMPARE(DiaforesLejhs(makry, QStringLiteral("γ")), (TextRanges{{0, 1000000}}));
}

void TestDiafora::anyPairGivesValidMarks()
{
    // Short random forms over letters, accents, a lone combining mark and a
    // surrogate pair: whatever the pair, the ranges lie in the text, in order,
    // apart, on character boundaries, and something is marked exactly when the forms differ.
    const QStringList kommatia{"α", "ά", "ι", "ί", "ϊ", "ΐ", "λ", "μ", "ε", "ει", " ",
                               QStringLiteral("\u0301"), QStringLiteral("\U0001F600"), "<"};
    QRandomGenerator gen(1253);
    auto tyxaia = [&] {
        QString s;
        for (int i = gen.bounded(7); i > 0; --i)
            s += kommatia.at(gen.bounded(int(kommatia.size())));
        return s;
    };
    for (int i = 0; i < 5000; ++i) {
        const QString sosth = tyxaia();
        const QString lauos = gen.bounded(4) == 0 ? sosth : tyxaia();
        const TextRanges ranges = DiaforesLejhs(sosth, lauos);
        const QString marked = meAgkyles(sosth, ranges);
        QVERIFY2(!marked.startsWith(QStringLiteral("bad range")) && !marked.contains(QStringLiteral("][")),
                 qPrintable(sosth + u'/' + lauos + u' ' + marked));
        QCOMPARE(ranges.isEmpty(), sosth.isEmpty() || sosth == lauos);
        QTextBoundaryFinder oria(QTextBoundaryFinder::Grapheme, sosth);
        for (const TextRange& r : ranges) {
            oria.setPosition(r.start);
            const bool arxh = oria.isAtBoundary();
            oria.setPosition(r.start + r.length);
            QVERIFY2(arxh && oria.isAtBoundary(), qPrintable(sosth + u'/' + lauos + u' ' + marked));
        }

        // The parts said aloud hold every mark, in order and apart, each with
        // a part of the misspelled form that lies in it, in the same order.
        const QList<ZeygosDiaforas> zeygh = ZeygaDiaforwn(sosth, lauos);
        const QString pou = sosth + u'/' + lauos + u' ' + marked;
        QCOMPARE(zeygh.isEmpty(), ranges.isEmpty());
        qsizetype telosS = -1, telosL = 0;
        for (const ZeygosDiaforas& z : zeygh) {
            QVERIFY2(z.sosth.start > telosS && z.sosth.length > 0, qPrintable(pou));
            QVERIFY2(z.lauos.start >= telosL && z.lauos.length >= 0
                         && z.lauos.start + z.lauos.length <= lauos.size(), qPrintable(pou));
            telosS = z.sosth.start + z.sosth.length;
            telosL = z.lauos.start + z.lauos.length;
            QVERIFY2(telosS <= sosth.size(), qPrintable(pou));
        }
        for (const TextRange& r : ranges) {
            QVERIFY2(std::any_of(zeygh.begin(), zeygh.end(), [&](const ZeygosDiaforas& z) {
                         return z.sosth.start <= r.start && r.start + r.length <= z.sosth.start + z.sosth.length;
                     }), qPrintable(pou));
        }
    }
}

void TestDiafora::richText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("ranges"); // start, length, start, length...
    QTest::addColumn<QString>("html");

    const QString open = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    const QString close = QStringLiteral("</span>");
    QTest::newRow("nothing marked") << "a<b & c" << QList<qsizetype>{}
                                    << open + "a&lt;b &amp; c" + close;
    QTest::newRow("marked escapes") << "x<&y" << QList<qsizetype>{1, 2}
                                    << open + "x<u><b>&lt;&amp;</b></u>y" + close;
    QTest::newRow("two runs") << "παιδάκι" << QList<qsizetype>{0, 1, 3, 2}
                              << open + "<u><b>π</b></u>αι<u><b>δά</b></u>κι" + close;
    QTest::newRow("run cut to the text") << "νερό" << QList<qsizetype>{2, 100}
                                         << open + "νε<u><b>ρό</b></u>" + close;
    QTest::newRow("run outside the text") << "νερό" << QList<qsizetype>{-5, 2, 9, 1}
                                          << open + "νερό" + close;
    QTest::newRow("empty text") << "" << QList<qsizetype>{0, 3} << "";
}

void TestDiafora::richText()
{
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, ranges);
    QFETCH(QString, html);
    TextRanges tmhmata;
    for (qsizetype i = 0; i + 1 < ranges.size(); i += 2)
        tmhmata.append({ranges[i], ranges[i + 1]});
    QCOMPARE(emphasisedRichText(text, tmhmata), html);
}

void TestDiafora::richTextRendersTheTextUnchanged()
{
    // What a label shows: the same characters, blanks included, with exactly
    // the differing letters bold and underlined.
    const QString sosth = QStringLiteral("  <καλή>  &  μέρα ");
    const QString lauos = QStringLiteral("  <καλί>  &  μέρα ");
    QTextDocument doc;
    doc.setHtml(SosthLejhMeEmfash(sosth, lauos));
    QCOMPARE(doc.toPlainText(), sosth);

    QString emphasised;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        QCOMPARE(format.fontUnderline(), format.fontWeight() >= QFont::Bold);
        if (format.fontUnderline())
            emphasised += fragment.text();
    }
    QCOMPARE(emphasised, QStringLiteral("ή"));
}

QTEST_MAIN(TestDiafora)
#include "test_diafora.moc"

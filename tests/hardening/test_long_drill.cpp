// A pupil who never stops: 40,000 questions in one drill window, far past
// where 16-bit counters or the grade's intermediate values would overflow.
#include "drill_harness.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLongDrill : public QObject {
    Q_OBJECT

private slots:
    void fortyThousandQuestions();
};

void TestLongDrill::fortyThousandQuestions()
{
    QTemporaryDir dir;
    QString text = QStringLiteral("Μεγάλη τάξη\r\n30\r\n");
    for (int r = 1; r <= 30; ++r)
        text += QStringLiteral("σωστή%1,λάθος%1,1,\r\n").arg(r);
    writeFile(dir.filePath(QStringLiteral("Τάξη.txt")), toWindows1253(text));
    writeFile(dir.filePath(QStringLiteral("kanones.txt")), toWindows1253(QStringLiteral("1\r\nκανόνας\r\nπαράδειγμα\r\n\r\n")));
    DrillHarness drill(dir.filePath(QStringLiteral("Τάξη.txt")), dir.filePath(QStringLiteral("kanones.txt")));
    QVERIFY(drill.load());

    const int questions = 40000;
    int right = 0, wrong = 0;
    for (int q = 0; q < questions; ++q) {
        // Nine different rows that move with q, and a position that does too.
        QList<double> draws;
        for (int slot = 0; slot < 9; ++slot)
            draws << giaGrammh((q + slot * 3) % 30 + 1, 30);
        draws << giaGrammh(q % 9 + 1, 9);
        drill.tyxaia.prosthese(draws);
        const int position = drill.deal();
        QCOMPARE(position, q % 9 + 1);
        // Three right answers, then a wrong one.
        if (q % 4 == 3) {
            drill.answer(position % 9 + 1);
            ++wrong;
        } else {
            drill.answer(position);
            ++right;
        }
        if (q == 3999) { // 3,000 right: the last grade 16-bit arithmetic could still compute
            QCOMPARE(drill.labelText("lblMetrhthsSostes"), QStringLiteral("3000"));
            QCOMPARE(drill.labelText("lblBaumos"), QStringLiteral("8"));
        }
        if (q == 4399) { // 3,300 right: beyond it
            QCOMPARE(drill.labelText("lblMetrhthsSostes"), QStringLiteral("3300"));
            QCOMPARE(drill.labelText("lblBaumos"), QStringLiteral("8"));
        }
    }
    QCOMPARE(drill.k.Sostes, right);
    QCOMPARE(drill.k.Lauh, wrong);
    QCOMPARE(drill.beeps, wrong);
    QCOMPARE(drill.labelText("lblMetrhthsSostes"), QStringLiteral("30000"));
    QCOMPARE(drill.labelText("lblMetrhthsLauos"), QStringLiteral("10000"));
    // 30000 * 10 / 40000 = 7.5, halves to even.
    QCOMPARE(drill.labelText("lblBaumos"), QStringLiteral("8"));
    // The last question was wrong: the panel is open, and the next deal closes it.
    QVERIFY(drill.shown("fraKanonas"));
    drill.tyxaia.prosthese({giaGrammh(1, 30), giaGrammh(2, 30), giaGrammh(3, 30), giaGrammh(4, 30), giaGrammh(5, 30),
                            giaGrammh(6, 30), giaGrammh(7, 30), giaGrammh(8, 30), giaGrammh(9, 30), 0.0});
    drill.deal();
    QVERIFY(!drill.shown("fraKanonas"));
    QCOMPARE(drill.ends, 0);
}

QTEST_MAIN(TestLongDrill)
#include "test_long_drill.moc"

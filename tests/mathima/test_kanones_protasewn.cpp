/*
 * Checks which spelling rule gets tied to a misspelling, in three steps: the kind of change
 * between two spellings, the rule chosen for single pairs, and the share of right choices over
 * whole lessons. For the last, metrhsh() hides a row of a lesson, asks for its rule again and
 * counts how the answer compares with the number stored in the row; rulesOverRealRows() holds the
 * counts against limits. The last two steps read lesson files below VRES_SOURCE_DIR, or below the
 * current directory when that is not set.
 */
#include "kanonaslauous.h"
#include "mathima.h"
#include "protaseis.h"

#include <QDir>
#include <QtTest>

namespace {

// Over the rows of the class files of a folder that carry a rule: the rule
// a proposal's click gives for the row's misspelling when the row has none
// (the lesson's other rows as they are), against the row's own.
struct Metrhsh {
    // Each counted row lands in exactly one of swstos, lathos and kanenas, so these add up to
    // grammes. protaseis is counted apart from them. lauh collects a line for each wrong rule and
    // for each file that did not open.
    int grammes = 0, swstos = 0, lathos = 0, kanenas = 0, protaseis = 0;
    QStringList lauh;
};

// With meGrammes false the lesson's other rows are withheld too, and the answer has to come from
// the rules table.
Metrhsh metrhsh(const QString& fakelos, bool meGrammes)
{
    Metrhsh m;
    const QDir dir(fakelos);
    for (const QString& onoma : dir.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files, QDir::Name)) {
        Mathima mathima;
        QString error;
        // A file that does not open adds no rows to the counts; its message shows up with the
        // wrong rules in the test's output.
        if (!mathima.anoigma(dir.filePath(onoma), &error)) {
            m.lauh << onoma + QStringLiteral(": ") + error;
            continue;
        }
        const PinakasKeimenwn& lejeis = mathima.pinakas(EidosPinaka::Lejeis);
        const PinakasKeimenwn& kanones = mathima.pinakas(EidosPinaka::Kanones);
        for (qsizetype r = 1; r < lejeis.size(); ++r) {
            // toInt() gives 0 for an empty or non-numeric cell, so such rows drop out here. As k
            // is above 0 from here on, an answer of 0 can't pass for a right one.
            const int k = lejeis[r][3].toInt();
            if (k <= 0 || lejeis[r][2].isEmpty())
                continue;
            // The row is taken out of a copy, as its own rule number could otherwise simply be
            // read back. lejeis stays whole, which keeps r and the references below valid.
            PinakasKeimenwn alles = lejeis;
            alles.removeAt(r);
            if (!meGrammes)
                alles.resize(1);
            const QString& swsth = lejeis[r][1];
            const QString& lauos = lejeis[r][2];
            // This answer stands only if no proposal below has the same misspelling.
            int dinei = kanonasGiaLathos(swsth, lauos, kanones, alles);
            // Where the proposer gives the misspelling, its click is what counts.
            for (const ProtashLauous& p : protaseisLauous(swsth, kanones, alles)) {
                if (p.lejh == lauos) {
                    ++m.protaseis;
                    dinei = p.kanonas;
                }
            }
            ++m.grammes;
            // For a row with rule 16, the answer 16 counts as right, 0 as none and 17 as wrong.
            if (dinei == k)
                ++m.swstos;
            else if (dinei == 0)
                ++m.kanenas;
            else {
                ++m.lathos;
                // The three texts go in with one arg() call, so a percent sign in a word is not
                // taken for a place marker by the numbers that follow.
                m.lauh << QStringLiteral("%1 %2,%3: %4 instead of %5").arg(onoma, swsth, lauos).arg(dinei).arg(k);
            }
        }
    }
    return m;
}

} // namespace

class TestKanonesProtasewn : public QObject {
    Q_OBJECT

private slots:
    void changeKinds_data();
    void changeKinds();
    void ruleOfTheChange_data();
    void ruleOfTheChange();
    void rulesOverRealRows_data();
    void rulesOverRealRows();
};

void TestKanonesProtasewn::changeKinds_data()
{
    using E = KanonesLauwn::Eidos;
    QTest::addColumn<QString>("swsth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<int>("eidos");
    QTest::addColumn<QString>("gramata");
    QTest::newRow("accent missing") << "φωνή" << "φωνη" << int(E::Tonos) << "η";
    // The letters run from the syllable that lost the accent to the one that got it. They are
    // expected without accents, as they are cut from the word held in the result and not from
    // swsth.
    QTest::newRow("accent moved") << "θάλασσα" << "θαλάσσα" << int(E::Tonos) << "αλα";
    QTest::newRow("accent on one syllable") << "φως" << "φώς" << int(E::Monosyllabh) << "ω";
    QTest::newRow("accent inside a vowel pair") << "παίζω" << "πάιζω" << int(E::TonosDifthoggou) << "αι";
    QTest::newRow("diaeresis") << "αϊτός" << "αιτός" << int(E::Diairesh) << "ϊ";
    QTest::newRow("final ς") << "ουρανός" << "ουρανόσ" << int(E::TelikoS) << "ς";
    // The letters come from the right spelling: both consonants here, but one in the next row,
    // where the misspelling does the doubling.
    QTest::newRow("doubled made single") << "θάλασσα" << "θάλασα" << int(E::Diplo) << "σσ";
    QTest::newRow("single doubled") << "γατούλα" << "γατούλλα" << int(E::Diplo) << "λ";
    QTest::newRow("αυ/αβ") << "αυλή" << "αβλή" << int(E::AyEy) << "αυ";
    QTest::newRow("ευ/εφ") << "ευχαριστώ" << "εφχαριστώ" << int(E::AyEy) << "ευ";
    QTest::newRow("γγ/γκ") << "φεγγάρι" << "φεγκάρι" << int(E::GgGk) << "γγ";
    // Only ε is missing, yet the whole ει is expected, since the two letters spell one sound.
    QTest::newRow("ει/ι, the whole sound") << "τελειώνω" << "τελιώνω" << int(E::Fwnhen) << "ει";
    QTest::newRow("ο/ω") << "ξαπλώνω" << "ξαπλόνω" << int(E::Fwnhen) << "ω";
    QTest::newRow("αι/ε") << "μένω" << "μαίνω" << int(E::Fwnhen) << "ε";
    // Case is no change of its own here, which leaves the missing accent.
    QTest::newRow("capital and case") << "Αθήνα" << "ΑΘΗΝΑ" << int(E::Tonos) << "η";
    QTest::newRow("the same word") << "φως" << "φως" << int(E::Kamia) << "";
}

void TestKanonesProtasewn::changeKinds()
{
    QFETCH(QString, swsth);
    QFETCH(QString, lauos);
    QFETCH(int, eidos);
    QFETCH(QString, gramata);
    // arxh and telos bound a half-open range in a.lejh. Equal spellings have to give an empty one.
    const KanonesLauwn::Allagh a = KanonesLauwn::allagh(swsth, lauos);
    QCOMPARE(int(a.eidos), eidos);
    QCOMPARE(a.lejh.mid(a.arxh, a.telos - a.arxh), gramata);
}

void TestKanonesProtasewn::ruleOfTheChange_data()
{
    QTest::addColumn<QString>("swsth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<int>("kanonas");
    // By the rules of the folder alone (a new lesson), numbered as shipped.
    QTest::newRow("αυ for αβ, not the -η nouns") << "αυλή" << "αβλή" << 17;
    QTest::newRow("a doubled consonant, not the accent") << "θάλασσα" << "θάλασα" << 16;
    QTest::newRow("the -ι neuters, not γγ/γκ") << "καλάθι" << "καλάθη" << 8;
    QTest::newRow("final ς, not -ος") << "ουρανός" << "ουρανόσ" << 22;
    QTest::newRow("a missing accent, not -η") << "φωνή" << "φωνη" << 14;
    QTest::newRow("ο/ω of -ος") << "ουρανός" << "ουρανώς" << 12;
    QTest::newRow("ο/ω of -ότερος") << "ψηλότερος" << "ψηλώτερος" << 19;
    QTest::newRow("-ιά, not -ία") << "ζωγραφιά" << "ζωγραφειά" << 10;
    QTest::newRow("an accent on one syllable") << "φως" << "φώς" << 13;
    QTest::newRow("the accent of a vowel pair") << "παίζω" << "πάιζω" << 15;
    // Unlike in changeKinds(), a difference in case alone must lead to a rule here.
    QTest::newRow("a capital") << "Αθήνα" << "αθήνα" << 36;
    QTest::newRow("an exception the rule names") << "μένω" << "μαίνω" << 2;
    QTest::newRow("the -ης of μαθητής") << "μαθητής" << "μαθητίς" << 26;
    // 0 stands for no rule, which is the wanted answer when none fits the change.
    QTest::newRow("a change no rule shows") << "σήμερα" << "σίμερα" << 0;
}

// The faults: the rule the click gives follows from the change.
void TestKanonesProtasewn::ruleOfTheChange()
{
    QFETCH(QString, swsth);
    QFETCH(QString, lauos);
    QFETCH(int, kanonas);
    Mathima m;
    QString error;
    QVERIFY2(m.anoigma(qEnvironmentVariable("VRES_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/tests/mathima/heldout/Τάξη Γ.txt"), &error),
             qPrintable(error));
    const PinakasKeimenwn& kanones = m.pinakas(EidosPinaka::Kanones);
    // No lesson rows are passed, so the choice can rest only on the two spellings and the rules
    // table.
    QCOMPARE(kanonasGiaLathos(swsth, lauos, kanones), kanonas);
    // Not the rule of a word that merely ends alike ("συμμαθητής").
    for (const ProtashLauous& p : protaseisLauous(QStringLiteral("μαθητής"), kanones))
        QVERIFY2(p.kanonas != 49, qPrintable(p.lejh));
}

void TestKanonesProtasewn::rulesOverRealRows_data()
{
    QTest::addColumn<QString>("fakelos");
    QTest::addColumn<bool>("meGrammes");
    const QString pigh = qEnvironmentVariable("VRES_SOURCE_DIR", QStringLiteral("."));
    // The shipped lessons, and a lesson of rows the rules were not tuned on.
    QTest::newRow("shipped lessons") << pigh + QStringLiteral("/lessons") << true;
    QTest::newRow("held-out lesson") << pigh + QStringLiteral("/tests/mathima/heldout") << true;
    // Each row as the first of a new lesson: the rules' examples alone.
    QTest::newRow("shipped rows, alone") << pigh + QStringLiteral("/lessons") << false;
}

// At most 3 % of the rows get another rule than their own, at least 85 %
// their own; the rest none.
void TestKanonesProtasewn::rulesOverRealRows()
{
    QFETCH(QString, fakelos);
    QFETCH(bool, meGrammes);
    const Metrhsh m = metrhsh(fakelos, meGrammes);
    // Comes before the divisions, since a wrong folder would leave grammes at 0. The message then
    // names the files that did not open.
    QVERIFY2(m.grammes >= 60, qPrintable(m.lauh.join(u'\n')));
    const double swstos = 100.0 * m.swstos / m.grammes;
    const double lathos = 100.0 * m.lathos / m.grammes;
    qInfo("%s: %d rows with a rule (%d proposed by the proposer): the right rule %d (%.1f %%), another %d (%.1f %%), "
          "none %d (%.1f %%)",
          QTest::currentDataTag(), m.grammes, m.protaseis, m.swstos, swstos, m.lathos, lathos, m.kanenas,
          100.0 * m.kanenas / m.grammes);
    // Printed ahead of the limits, because a failed QVERIFY2 leaves the function and the list
    // would be lost.
    for (const QString& l : m.lauh)
        qInfo("  %s", qPrintable(l));
    // With 60 rows, one wrong rule is 1.7 % and passes, two are 3.3 % and fail.
    QVERIFY2(lathos <= 3.0, qPrintable(QString::number(lathos)));
    // With 60 rows, 51 right ones are just enough. This limit also keeps the rows without an
    // answer at 15 % or less.
    QVERIFY2(swstos >= 85.0, qPrintable(QString::number(swstos)));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKanonesProtasewn)
#include "test_kanones_protasewn.moc"

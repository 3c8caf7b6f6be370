/*
 * Table-driven checks of the Greek wording for letters and spelling mistakes: GrammaGramma names a
 * text character by character, PerigrafhLauous tells what differs between a right and a wrong
 * form, and ProtashApotelesmatos sets that description into a full verdict. Each _data method
 * fills the rows that Qt Test feeds, one run per row, to the method of the same name; sentences()
 * has no table and compares whole strings.
 */
#include "grammata.h"

#include <QtTest>

class TestGrammata : public QObject {
    Q_OBJECT

private slots:
    void spelling_data();
    void spelling();
    void mistake_data();
    void mistake();
    void sentences();
};

void TestGrammata::spelling_data()
{
    // QFETCH finds a column by its name and checks its type, so both must match the fetches in
    // spelling().
    QTest::addColumn<QString>("lejh");
    QTest::addColumn<QString>("said");

    // Spelling keeps a digraph apart: "ου" gives two names with a comma between, unlike the
    // descriptions of mistakes below.
    QTest::newRow("accent") << "δουλιά" << "δέλτα, όμικρον, ύψιλον, λάμδα, γιώτα, άλφα με τόνο";
    QTest::newRow("final sigma where it belongs") << "φως" << "φι, ωμέγα, σίγμα";
    // The misspellings of the sigma must not sound like the right form.
    QTest::newRow("middle sigma at the end") << "φωσ" << "φι, ωμέγα, μεσαίο σίγμα";
    QTest::newRow("final sigma inside") << "ςπίτι" << "τελικό σίγμα, πι, γιώτα με τόνο, ταυ, γιώτα";
    QTest::newRow("diaeresis, then both marks") << "ρολόι, προϊόν, ΐ"
        << "ρο, όμικρον, λάμδα, όμικρον με τόνο, γιώτα, κόμμα, κενό, πι, ρο, όμικρον, "
           "γιώτα με διαλυτικά, όμικρον με τόνο, νι, κόμμα, κενό, γιώτα με διαλυτικά και τόνο";
    QTest::newRow("decomposed accent as one letter") << QStringLiteral("νερο\u0301") << "νι, έψιλον, ρο, όμικρον με τόνο";
    // The σ before the apostrophe ends its word, yet it is expected as plain "σίγμα", not "μεσαίο
    // σίγμα".
    QTest::newRow("capital, sigma before a blank and an elision")
        << "Άρης σ' αγαπώ" << "κεφαλαίο άλφα με τόνο, ρο, ήτα, σίγμα, κενό, σίγμα, απόστροφος, κενό, "
                              "άλφα, γάμμα, άλφα, πι, ωμέγα με τόνο";
    // A Latin o typed for an όμικρον looks the same and must not sound so.
    QTest::newRow("Latin letter") << "νoμός" << "νι, λατινικό o, μι, όμικρον με τόνο, σίγμα";
    QTest::newRow("empty") << "" << "";
}

void TestGrammata::spelling()
{
    QFETCH(QString, lejh);
    QFETCH(QString, said);
    QCOMPARE(GrammaGramma(lejh), said);
}

void TestGrammata::mistake_data()
{
    QTest::addColumn<QString>("sosth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<QString>("said");

    QTest::newRow("vowel for vowel") << "θέλω" << "θέλο" << "ωμέγα, όχι όμικρον";
    // Only the ε differs, but the whole "ει" is named against "ι". Letters of one group are joined
    // by a blank; the comma sets off the wrong form.
    QTest::newRow("letter for a digraph") << "δουλειά" << "δουλιά" << "έψιλον γιώτα, όχι γιώτα";
    QTest::newRow("digraph for a letter") << "αγκαλιά" << "αγκαλειά" << "γιώτα, όχι έψιλον γιώτα";
    QTest::newRow("digraph for a digraph") << "παιδί" << "πεδί" << "άλφα γιώτα, όχι έψιλον";
    QTest::newRow("ει for η") << "βοηθώ" << "βοειθώ" << "ήτα, όχι έψιλον γιώτα";
    QTest::newRow("double consonant dropped") << "γράμμα" << "γράμα" << "μι μι, όχι μι";
    QTest::newRow("consonant doubled") << "γατούλα" << "γατούλλα" << "λάμδα, όχι λάμδα λάμδα";
    QTest::newRow("accent missing") << "αύριο" << "αυριο" << "άλφα ύψιλον με τόνο, όχι άλφα ύψιλον";
    QTest::newRow("accent moved") << "αύριο" << "άυριο" << "άλφα ύψιλον με τόνο, όχι άλφα με τόνο ύψιλον";
    QTest::newRow("accent that does not belong") << "φως" << "φώς" << "ωμέγα, όχι ωμέγα με τόνο";
    // The accent stands on the ό, so "όι" is not told as a pair and the ι is named alone.
    QTest::newRow("diaeresis parts a pair") << "ρολόι" << "ρολόη" << "γιώτα, όχι ήτα";
    // Set against each other, ς is "τελικό" and σ plain, whereas spelling "φωσ" calls the same σ
    // "μεσαίο".
    QTest::newRow("final sigma") << "λόγος" << "λόγοσ" << "τελικό σίγμα, όχι σίγμα";
    // Nothing in the wrong form answers to the ν, so "που λείπει" takes the place of "όχι" and a
    // second name.
    QTest::newRow("letter missing") << "ελέφαντας" << "ελέφατας" << "νι, που λείπει";
    // Separate mistakes are joined by an upper dot, in the order of the word.
    QTest::newRow("two places") << "πηγαίνω" << "πιγένω" << "ήτα, όχι γιώτα· άλφα γιώτα με τόνο, όχι έψιλον με τόνο";
    QTest::newRow("capital") << "Αθήνα" << "αθήνα" << "κεφαλαίο άλφα, όχι άλφα";
    QTest::newRow("identical") << "σπίτι" << "σπίτι" << "";
}

void TestGrammata::mistake()
{
    QFETCH(QString, sosth);
    QFETCH(QString, lauos);
    QFETCH(QString, said);
    QCOMPARE(PerigrafhLauous(sosth, lauos), said);
}

void TestGrammata::sentences()
{
    // With false, neither the number 6 nor the wrong form appears in the sentence; with true, both
    // do.
    QCOMPARE(ProtashApotelesmatos(false, 6, QStringLiteral("δουλειά"), QStringLiteral("δουλιά")),
             QStringLiteral("Λάθος: η σωστή γραφή είναι «δουλειά»: έψιλον γιώτα, όχι γιώτα."));
    QCOMPARE(ProtashApotelesmatos(true, 6, QStringLiteral("δουλειά"), QStringLiteral("δουλιά")),
             QStringLiteral("Σωστά! Η λέξη 6 ήταν γραμμένη «δουλιά»· σωστά «δουλειά»: έψιλον γιώτα, όχι γιώτα."));
    // A lesson row with the same form twice has no mistake to tell.
    QCOMPARE(ProtashApotelesmatos(false, 2, QStringLiteral("σπίτι"), QStringLiteral("σπίτι")),
             QStringLiteral("Λάθος: η σωστή γραφή είναι «σπίτι»."));
}

QTEST_MAIN(TestGrammata)
#include "test_grammata.moc"

/*
 * Tests the making of wrong spellings for a Greek word, the choice of the rule a wrong spelling
 * breaks, and the check that a wrong spelling still sounds like the right one. Three table-driven
 * tests call protaseisLauous, kanonasGiaLathos and kratiTonHxo. The rule test also makes the
 * proposals with the rules and a lesson, so that the number found directly and the one stored in
 * the proposal must agree.
 */
#include "protaseis.h"

#include <QtTest>

namespace {

// Keeps order and repeats, so that proposals() can still see a word proposed twice.
QStringList lejeis(const QList<ProtashLauous>& l)
{
    QStringList s;
    for (const ProtashLauous& p : l)
        s << p.lejh;
    return s;
}

// The expected numbers in ruleBroken_data() are indexes into this table: the empty row 0 makes the
// first rule 1, and 0 stays free for "no rule". Moving a row changes those numbers.
PinakasKeimenwn kanones()
{
    return {{},
            {"", "Τα ρήματα σε -ώνω γράφονται με ω.", "ξαπλώνω, απλώνω, μαζεύω", ""},
            {"", "Τα ουδέτερα σε -ι γράφονται με ι.", "παιδί, σπίτι", "το φιλί"},
            {"", "Οι μονοσύλλαβες λέξεις δεν τονίζονται.", "φως, γη, πιο", ""},
            {"", "Κανόνας χωρίς παραδείγματα", "", ""},
            {"", "Τα ουσιαστικά σε -ος γράφονται με ο.", "ο ήλιος, ο δρόμος", ""}};
}

} // namespace

// Qt Test pairs a slot with its table by name, so a slot and its _data partner must be renamed
// together.
class TestProtaseis : public QObject {
    Q_OBJECT

private slots:
    void proposals_data();
    void proposals();
    void ruleBroken_data();
    void ruleBroken();
    void soundKept_data();
    void soundKept();
};

void TestProtaseis::proposals_data()
{
    QTest::addColumn<QString>("lejh");
    QTest::addColumn<QStringList>("prepei");
    QTest::addColumn<QStringList>("oxi");
    // ει changes as a whole: τελειώνω may give τεληώνω, but not τελεηώνω, where only its ι was
    // replaced.
    QTest::newRow("ο/ω, ει, accent moved and missing")
        << "τελειώνω" << QStringList{"τελειόνω", "τελειώνο", "τελιώνω", "τεληώνω", "τελοιώνω", "τελειωνω", "τελείωνω"}
        << QStringList{"τελαιιώνω", "τελεηώνω", "τελειώνω"};
    QTest::newRow("a word of one syllable gets an accent")
        << "φως" << QStringList{"φος", "φώς", "φωσ"} << QStringList{"φως", "φωςς"};
    QTest::newRow("αι is one sound") << "παιδί" << QStringList{"πεδί", "παιδή", "παιδύ", "παιδεί", "παίδι", "παιδι"}
                                     << QStringList{"παηδί", "παιδ", "παεδί", "πααιδί"};
    // άβριο is one change, with the accent of ύ moved to the α; αβριο would lose the accent as
    // well, a second change.
    QTest::newRow("αυ is one sound, its accent goes to the vowel")
        << "αύριο" << QStringList{"άβριο", "άφριο", "αύριω", "αυριο"} << QStringList{"αήριο", "αύρηιο", "αβριο"};
    QTest::newRow("ευ") << "ευχαριστώ" << QStringList{"εβχαριστώ", "εφχαριστώ", "ευχαριστό", "ευχαρηστώ"}
                        << QStringList{"αιυχαριστώ", "εηχαριστώ"};
    QTest::newRow("αβ to αυ") << "ραβδί" << QStringList{"ραυδί"} << QStringList{};
    QTest::newRow("doubled consonant made single, single doubled")
        << "θάλασσα" << QStringList{"θάλασα", "θάλλασσα", "θαλάσσα"} << QStringList{"θάλασσσα"};
    QTest::newRow("μμ") << "γράμμα" << QStringList{"γράμα"} << QStringList{};
    QTest::newRow("γγ/γκ") << "αγγελία" << QStringList{"αγκελία", "αγγελλία"} << QStringList{};
    QTest::newRow("γκ/γγ") << "αγκαλιά" << QStringList{"αγγαλιά"} << QStringList{};
    QTest::newRow("final ς, λ doubled") << "φίλος" << QStringList{"φίλοσ", "φίλλος", "φίλως", "φείλος"}
                                        << QStringList{"φιίλος"};
    QTest::newRow("ου is one sound") << "μουσική" << QStringList{"μουσικί", "μουσσική"}
                                     << QStringList{"μωυσική", "μοησική", "μουσικής"};
    QTest::newRow("an accented first vowel is a sound of its own") << "ρολόι" << QStringList{"ρολόη", "ρολοι"}
                                                                   << QStringList{"ρολόε"};
    QTest::newRow("capital first letter") << "Ελένη" << QStringList{"Αιλένη", "Ελένι"} << QStringList{"αιλένη"};
    QTest::newRow("οι at the start") << "οικογένεια" << QStringList{"ικογένεια", "οικογένια", "οικογαίνεια"}
                                     << QStringList{"ωικογένεια"};
    // With nothing in prepei, this only checks that the empty word is not proposed for itself.
    QTest::newRow("no letters to confuse") << "" << QStringList{} << QStringList{""};
}

// Every proposal the confusions give for the word is there; forms that break
// a sound in two (a letter of αι, ει, ου, αυ) or repeat the word are not.
void TestProtaseis::proposals()
{
    QFETCH(QString, lejh);
    QFETCH(QStringList, prepei);
    QFETCH(QStringList, oxi);
    const QList<ProtashLauous> l = protaseisLauous(lejh);
    const QStringList p = lejeis(l);
    for (const QString& s : prepei)
        QVERIFY2(p.contains(s), qPrintable(s + QStringLiteral(" not in ") + p.join(u",")));
    for (const QString& s : oxi)
        QVERIFY2(!p.contains(s), qPrintable(s + QStringLiteral(" in ") + p.join(u",")));
    // The set drops repeats, so equal sizes mean that no word was proposed twice.
    QCOMPARE(QSet<QString>(p.begin(), p.end()).size(), p.size());
    for (const ProtashLauous& pr : l)
        QVERIFY(!pr.eidos.isEmpty());
}

void TestProtaseis::ruleBroken_data()
{
    QTest::addColumn<QString>("swsth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<int>("kanonas");
    QTest::newRow("ending -ώνω") << "τελειώνω" << "τελειόνω" << 1;
    QTest::newRow("a change away from the ending") << "τελειώνω" << "ταιλειώνω" << 0;
    // The lesson also has ι to η in τραπέζη, under rule 4; the expected 2 shows that the rule's
    // own ending goes before the lesson's rows.
    QTest::newRow("ending -ι") << "κλειδί" << "κλειδή" << 2;
    QTest::newRow("the word is an example") << "φως" << "φώς" << 3;
    QTest::newRow("the word an example: its ending") << "ήλιος" << "ήλιως" << 5;
    QTest::newRow("the word an example: not its start") << "ήλιος" << "ίλιος" << 0;
    QTest::newRow("no ending shared") << "θάλασσα" << "θάλασα" << 0;
    // Rule 4 names no ending and has no examples, so the 4 must come from the lesson, where ποτήζω
    // and χτενήζω have the same ί to ή.
    QTest::newRow("the lesson's rows with the same change") << "γεμίζω" << "γεμήζω" << 4;
    QTest::newRow("an ending the rule's examples show") << "καρπούζι" << "καρπούζη" << 2;
    QTest::newRow("the same word") << "φως" << "φως" << 0;
}

void TestProtaseis::ruleBroken()
{
    QFETCH(QString, swsth);
    QFETCH(QString, lauos);
    QFETCH(int, kanonas);
    // Row 0 is empty here too; the others hold the right word, the wrong one and the rule's number
    // as text.
    const PinakasKeimenwn lesson{
        {}, {"", "τραπέζι", "τραπέζη", "4"}, {"", "ποτίζω", "ποτήζω", "4"}, {"", "χτενίζω", "χτενήζω", "4"}};
    QCOMPARE(kanonasGiaLathos(swsth, lauos, kanones(), lesson), kanonas);
    // A word is not proposed for itself, so the search below would fail for the row with φως
    // twice.
    if (swsth != lauos) {
        const QList<ProtashLauous> l = protaseisLauous(swsth, kanones(), lesson);
        const auto it = std::find_if(l.begin(), l.end(), [&](const ProtashLauous& p) { return p.lejh == lauos; });
        // Leaves the test before the end iterator is read; each differing pair in the table must
        // therefore be one that protaseisLauous proposes.
        QVERIFY(it != l.end());
        QCOMPARE(it->kanonas, kanonas);
    }
}

void TestProtaseis::soundKept_data()
{
    QTest::addColumn<QString>("swsth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<bool>("idios");
    QTest::newRow("αυ before τ is αφ") << "αυτός" << "αφτός" << true;
    QTest::newRow("αυ before τ is not αβ") << "αυτός" << "αβτός" << false;
    QTest::newRow("αυ before ρ is αβ") << "αύριο" << "άβριο" << true;
    // άφριο is still a required proposal in proposals_data(): a proposal need not keep the sound.
    QTest::newRow("αυ before ρ is not αφ") << "αύριο" << "άφριο" << false;
    QTest::newRow("αφ before a vowel is no αυ") << "γράφουμε" << "γραύουμε" << false;
    QTest::newRow("αβ before δ is αυ") << "ραβδί" << "ραυδί" << true;
    QTest::newRow("ευ before χ") << "ευχαριστώ" << "εφχαριστώ" << true;
    QTest::newRow("other confusions") << "φίλος" << "φίλως" << true;
}

void TestProtaseis::soundKept()
{
    QFETCH(QString, swsth);
    QFETCH(QString, lauos);
    QFETCH(bool, idios);
    QCOMPARE(kratiTonHxo(swsth, lauos), idios);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestProtaseis)
#include "test_protaseis.moc"

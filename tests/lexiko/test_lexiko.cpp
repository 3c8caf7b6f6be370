// The shipped lessons against the Greek dictionary: every correct form and
// every example word is a real word, every misspelled form is not one (but
// for the few homophones of lessons-src/omohxa.txt) nor one of the real forms
// the dictionary lacks (lessons-src/agnwsta.txt), each misspelling is a
// confusion that keeps the word's sound, no row comes again in another class,
// and the rows fit the rules file. The files are read as the drill reads
// them; the checker finds nothing in them either.
#include "anagnwsh.h"
#include "keimeno.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The three fields of a lesson row, in file order. The rule stays text so that rowsFitTheRules()
// can tell "0" from an empty or non-numeric field.
struct Seira {
    QString sosth, lathos, kanonas;
};

struct Tajh {
    QString titlos;
    QList<Seira> seires;
};

// One line of the homophone list: class file, misspelling and reason. `grammh` is the line number
// in that file, kept for failure messages.
struct Omohxo {
    QString tajh, lathos, aitia;
    int grammh = 0;
};

// The final ν of την, στην, δεν, μην (and of τον, έναν, αυτόν, which keep it)
// dropped before the next word of a phrase: "τη πόρτα" for "την πόρτα". On
// bare lower-case letters.
// The spelling confusions that keep a word's sound, as pupils make them, each
// bringing the spellings it confuses to one. They run in this order, on the
// word in lower case without accents and diaeresis (an accent moved, missing
// or added, a diaeresis left out, a capital written small are confusions too).
struct Sygxysh {
    const char16_t* apo; // a regular expression
    const char16_t* se;
};
const Sygxysh kSygxyseis[] = {
    {u"(^| )(τη|στη|δε|μη|αυτη|το|στο|ενα|αυτο)ν(?= )", u"\\1\\2"}, // final ν, in a phrase
    {u" ", u""},                                   // one word written as two (ξανα γράφω)
    {u"ς", u"σ"},                                  // final ς written σ
    {u"ου", u"U"},                                 // ου is a sound of its own, not ο + υ
    {u"([αε])υ(?=[θκξπστφχψ]|$)", u"\\1φ"},          // αυ, ευ before a voiceless sound: αφ, εφ
    {u"([αε])υ", u"\\1β"},                          // and otherwise αβ, εβ
    {u"αι", u"ε"},                                 // ε/αι
    {u"ει|οι|υι|η|υ", u"ι"},                       // ι/η/υ/ει/οι/υι
    {u"ω", u"ο"},                                  // ο/ω
    {u"ν(?=[πβφψμ])", u"μ"},                       // συν-, εν- kept before π β φ ψ μ
    {u"ν(?=[κγχξ])", u"γ"},                        // and before κ γ χ ξ
    {u"ν(?=λ)", u"λ"},                             // and before λ
    {u"γκ|γγ", u"G"},                              // γγ/γκ
    {u"([βγδζθκλμνξπρστφχψ])\\1", u"\\1"},          // a double consonant single, a single one double
};

QString xwrisTonous(const QString& lejh)
{
    QString d = lejh.toLower().normalized(QString::NormalizationForm_D);
    d.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return d.normalized(QString::NormalizationForm_C);
}

// What the word sounds like, as far as spelling confusions go: two forms with
// the same sound differ only by the confusions above.
QString hxos(const QString& lejh)
{
    QString h = xwrisTonous(lejh);
    for (const Sygxysh& s : kSygxyseis)
        h.replace(QRegularExpression(QString::fromUtf16(s.apo)), QString::fromUtf16(s.se));
    return h;
}

// A phrase misspelled only in a final ν: its words are all words, and no
// dictionary can tell it.
bool monoTelikoN(const QString& sosth, const QString& lauos)
{
    if (!lauos.contains(u' '))
        return false;
    QString a = xwrisTonous(sosth), b = xwrisTonous(lauos);
    static const QRegularExpression n(QString::fromUtf16(kSygxyseis[0].apo));
    return a != b && a.replace(n, QStringLiteral("\\1\\2")) == b.replace(n, QStringLiteral("\\1\\2"));
}

QString source(const QString& relative)
{
    return qEnvironmentVariable("VRES_SOURCE_DIR") + u'/' + relative;
}

// Runs hunspell in pipe mode over the words, one a line, and tells for each
// whether the el_GR dictionary accepts it. A word that hunspell splits is
// accepted only when every piece is.
bool lexiko(const QStringList& lejeis, QHash<QString, bool>& apanthsh, QString& sfalma)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"), {"-d", "el_GR", "-a", "-i", "UTF-8"});
    if (!hunspell.waitForStarted(10000)) {
        sfalma = QStringLiteral("hunspell does not start (Debian packages hunspell and hunspell-el)");
        return false;
    }
    QByteArray eisodos;
    for (const QString& l : lejeis)
        eisodos += '^' + l.toUtf8() + '\n'; // '^': never a pipe-mode command
    hunspell.write(eisodos);
    // Hunspell reads until its input ends. Without this it would go on waiting for words, and
    // waitForFinished() would run into its timeout.
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(120000) || hunspell.exitStatus() != QProcess::NormalExit
        || hunspell.exitCode() != 0) {
        sfalma = QStringLiteral("hunspell -d el_GR failed: ") + QString::fromLocal8Bit(hunspell.readAllStandardError());
        return false;
    }
    QList<QByteArray> grammes = hunspell.readAllStandardOutput().split('\n');
    int i = 0;
    // Pipe mode opens with a version line that belongs to no word; left in, it would be read as
    // part of the first word's answer.
    if (!grammes.isEmpty() && grammes.front().startsWith("@(#)"))
        ++i;
    for (const QString& l : lejeis) {
        bool dekth = true;
        int kommatia = 0;
        // Each word's answer is a block of lines closed by an empty one, with a line for each
        // piece. '*', '+' and '-' mark accepted pieces (as written, through its root, as a
        // compound); any other mark rejects the whole word. Two lines '*' and '#' give kommatia 2
        // and dekth false.
        for (; i < grammes.size() && !grammes[i].isEmpty(); ++i, ++kommatia)
            dekth = dekth && (grammes[i][0] == '*' || grammes[i][0] == '+' || grammes[i][0] == '-');
        if (i >= grammes.size()) {
            sfalma = QStringLiteral("hunspell answered fewer lines than it was given words");
            return false;
        }
        // Steps over the empty line, so that the next word starts at its own block.
        ++i;
        // dekth starts out true, so an empty block would pass for acceptance; kommatia > 0 rules
        // that out. A word given twice has two blocks, and the second just overwrites an equal
        // answer.
        apanthsh.insert(l, dekth && kommatia > 0);
    }
    return true;
}

} // namespace

class TestLexiko : public QObject {
    Q_OBJECT

    QDir mauhmata_{source(QStringLiteral("lessons"))};
    Katastash k_;
    QMap<QString, Tajh> tajeis_;
    QList<Omohxo> omohxa_;
    QHash<QString, QString> agnwsta_; // form -> what it is
    QHash<QString, bool> lexiko_;

private slots:
    void initTestCase();
    void classes();
    void correctFormsAreWords_data();
    void correctFormsAreWords();
    void misspellingsAreNotWords_data();
    void misspellingsAreNotWords();
    void rowsFitTheRules_data();
    void rowsFitTheRules();
    void exampleWordsAreWords();
    void everyRuleIsUsed();
    void homophoneListIsCurrent();
    void misspellingsAreNoUnknownWords();
    void soundOfAWord_data();
    void soundOfAWord();
    void misspellingsKeepTheSound_data();
    void misspellingsKeepTheSound();
    void noRowInTwoClasses();
    void checkerFindsNothing();
};

void TestLexiko::initTestCase()
{
    k_.ArxeioKanonvn = mauhmata_.filePath(QStringLiteral("kanones.txt"));
    FileError error;
    QVERIFY2(DiabasmaArxeiouKanonvn(k_, &error), qPrintable(describeFileError(error)));

    QStringList lejeis;
    for (int r = 1; r <= k_.AriumosKanonvn; ++r)
        lejeis += k_.PinakasKanonvn[r][2].split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts);

    const QStringList onomata = mauhmata_.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files, QDir::Name);
    for (const QString& onoma : onomata) {
        Katastash k;
        k.ArxeioTajhs = mauhmata_.filePath(onoma);
        ApotelesmaTajhs apotelesma;
        QVERIFY2(DiabasmaArxeiouTajhs(k, apotelesma, &error), qPrintable(onoma + u' ' + describeFileError(error)));
        QVERIFY2(k.Pedio.isEmpty(), qPrintable(onoma + QStringLiteral(": text after the last comma")));
        Tajh& t = tajeis_[onoma];
        t.titlos = apotelesma.Titlos;
        for (int r = 1; r < k.Grammh; ++r) {
            t.seires.append({k.Pinakas[r][1], k.Pinakas[r][2], k.Pinakas[r][3]});
            lejeis << k.Pinakas[r][1] << k.Pinakas[r][2];
        }
    }

    QFile arxeio(source(QStringLiteral("lessons-src/omohxa.txt")));
    QVERIFY2(arxeio.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(arxeio.fileName()));
    int ar = 0;
    while (!arxeio.atEnd()) {
        const QString grammh = QString::fromUtf8(arxeio.readLine()).chopped(1);
        ++ar;
        if (grammh.isEmpty() || grammh.startsWith(u'#'))
            continue;
        const QStringList pedia = grammh.split(u'\t');
        QVERIFY2(pedia.size() == 3 && !pedia[0].isEmpty() && !pedia[1].isEmpty() && !pedia[2].trimmed().isEmpty(),
                 qPrintable(QStringLiteral("omohxa.txt:%1: class file, misspelling and reason, tab-separated").arg(ar)));
        omohxa_.append({pedia[0], pedia[1], pedia[2], ar});
    }

    QFile agnwsta(source(QStringLiteral("lessons-src/agnwsta.txt")));
    QVERIFY2(agnwsta.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(agnwsta.fileName()));
    for (ar = 1; !agnwsta.atEnd(); ++ar) {
        const QString grammh = QString::fromUtf8(agnwsta.readLine()).chopped(1);
        if (grammh.isEmpty() || grammh.startsWith(u'#'))
            continue;
        const QStringList pedia = grammh.split(u'\t');
        QVERIFY2(pedia.size() == 2 && !pedia[0].isEmpty() && !pedia[1].trimmed().isEmpty(),
                 qPrintable(QStringLiteral("agnwsta.txt:%1: the form and what it is, tab-separated").arg(ar)));
        agnwsta_.insert(pedia[0], pedia[1]);
    }
    QVERIFY(!agnwsta_.isEmpty());

    QString sfalma;
    QVERIFY2(lexiko(lejeis, lexiko_, sfalma), qPrintable(sfalma));
}

void TestLexiko::classes()
{
    // One file for each class of primary school, each a year's worth.
    const QStringList anamenomena{"Τάξη Α.txt", "Τάξη Β.txt", "Τάξη Γ.txt",
                                  "Τάξη Δ.txt", "Τάξη Ε.txt", "Τάξη ΣΤ.txt"};
    // QMap keeps its keys sorted, so the list can be compared as it stands; a missing class and an
    // extra file both fail.
    QCOMPARE(QStringList(tajeis_.keys()), anamenomena);
    for (auto t = tajeis_.cbegin(); t != tajeis_.cend(); ++t) {
        QVERIFY2(t->seires.size() >= 150, qPrintable(t.key()));
        // Cuts "Τάξη " (5 characters) and ".txt" (4) from the file name. "Τάξη ΣΤ.txt" has 11, so
        // mid(5, 2) gives "ΣΤ", and the title must contain "ΣΤ΄".
        QVERIFY2(t->titlos.contains(t.key().mid(5, t.key().size() - 9) + u'΄'), qPrintable(t->titlos));
    }
    QVERIFY(k_.AriumosKanonvn >= 35);
}

void TestLexiko::correctFormsAreWords_data()
{
    QTest::addColumn<QString>("tajh");
    // One test row for each class file, named after it, so a failure tells which class it is in.
    // The two other _data slots reuse this.
    for (const QString& t : tajeis_.keys())
        QTest::newRow(qPrintable(t)) << t;
}

void TestLexiko::correctFormsAreWords()
{
    QFETCH(QString, tajh);
    // Failures are collected and reported together, so one run shows every word that needs
    // attention.
    QStringList apories;
    for (const Seira& s : tajeis_[tajh].seires)
        if (!lexiko_.value(s.sosth))
            apories << s.sosth;
    QVERIFY2(apories.isEmpty(), qPrintable(QStringLiteral("not in the dictionary: ") + apories.join(u' ')));
}

void TestLexiko::misspellingsAreNotWords_data()
{
    correctFormsAreWords_data();
}

void TestLexiko::misspellingsAreNotWords()
{
    QFETCH(QString, tajh);
    QSet<QString> epitrepta;
    for (const Omohxo& o : omohxa_)
        if (o.tajh == tajh)
            epitrepta.insert(o.lathos);
    QStringList lejeis;
    for (const Seira& s : tajeis_[tajh].seires)
        if (lexiko_.value(s.lathos) && !epitrepta.contains(s.lathos) && !monoTelikoN(s.sosth, s.lathos))
            lejeis << s.sosth + u'/' + s.lathos;
    QVERIFY2(lejeis.isEmpty(), qPrintable(QStringLiteral("misspellings that are words: ") + lejeis.join(u' ')));
    // A handful at most: the pupil is drilled in spelling, not in guessing the sentence.
    QVERIFY2(epitrepta.size() * 20 <= tajeis_[tajh].seires.size(),
             qPrintable(QStringLiteral("%1 homophones in %2 rows").arg(epitrepta.size()).arg(tajeis_[tajh].seires.size())));
}

void TestLexiko::rowsFitTheRules_data()
{
    correctFormsAreWords_data();
}

void TestLexiko::rowsFitTheRules()
{
    QFETCH(QString, tajh);
    const QList<Seira>& seires = tajeis_[tajh].seires;
    // Correct word to its row number, counted from 1. The first loop fills it and finds words
    // given twice; the misspellings are compared in a second loop, because one may equal the
    // correct word of a later row.
    QHash<QString, int> sostes;
    for (int i = 0; i < seires.size(); ++i) {
        const Seira& s = seires[i];
        const QString pou = QStringLiteral("row %1 «%2»").arg(i + 1).arg(s.sosth);
        QVERIFY2(!sostes.contains(s.sosth), qPrintable(pou + QStringLiteral(" twice, also row %1").arg(sostes[s.sosth])));
        sostes.insert(s.sosth, i + 1);
        QVERIFY2(!s.lathos.isEmpty() && s.lathos != s.sosth, qPrintable(pou));
        // Digits only, checked before the conversion, so a sign, a space or an empty field is
        // reported as such. Rule 0 passes and means that the row has no rule.
        static const QRegularExpression psifia(QStringLiteral("^[0-9]+$"));
        QVERIFY2(psifia.match(s.kanonas).hasMatch(), qPrintable(pou + QStringLiteral(" rule «") + s.kanonas + u'»'));
        QVERIFY2(numberFromText(s.kanonas) <= k_.AriumosKanonvn, qPrintable(pou + QStringLiteral(" rule ") + s.kanonas));
    }
    // A misspelling that is another row's correct word would mark a right spelling wrong.
    for (const Seira& s : seires)
        QVERIFY2(!sostes.contains(s.lathos), qPrintable(s.lathos));
    // The puzzled picture without a rule is part of the drill too.
    int xwris = 0;
    // Each comparison adds 1 or 0, so this counts the rows without a rule; three are the least
    // allowed.
    for (const Seira& s : seires)
        xwris += s.kanonas == QStringLiteral("0");
    QVERIFY2(xwris >= 3, qPrintable(QString::number(xwris)));
}

void TestLexiko::exampleWordsAreWords()
{
    // The split has to be the same as in initTestCase(): a word cut differently here would never
    // have been looked up and would count as rejected.
    QStringList apories;
    for (int r = 1; r <= k_.AriumosKanonvn; ++r)
        for (const QString& l : k_.PinakasKanonvn[r][2].split(QRegularExpression(QStringLiteral("[^\\p{L}]+")),
                                                              Qt::SkipEmptyParts))
            if (!lexiko_.value(l))
                apories << QStringLiteral("%1:%2").arg(r).arg(l);
    QVERIFY2(apories.isEmpty(), qPrintable(QStringLiteral("rule examples not in the dictionary: ") + apories.join(u' ')));
}

void TestLexiko::everyRuleIsUsed()
{
    // Rows without a rule put 0 in the set. That does no harm, since the loop below starts at rule
    // 1.
    QSet<int> xrhsh;
    for (const Tajh& t : std::as_const(tajeis_))
        for (const Seira& s : t.seires)
            xrhsh.insert(numberFromText(s.kanonas));
    QStringList axrhstoi;
    for (int r = 1; r <= k_.AriumosKanonvn; ++r)
        if (!xrhsh.contains(r))
            axrhstoi << QString::number(r);
    QVERIFY2(axrhstoi.isEmpty(), qPrintable(QStringLiteral("rules no row uses: ") + axrhstoi.join(u' ')));
}

void TestLexiko::homophoneListIsCurrent()
{
    // Each entry names a row that is there and a form that the dictionary
    // does accept; anything else is left over from an earlier lesson.
    QVERIFY(!omohxa_.isEmpty());
    for (const Omohxo& o : omohxa_) {
        const QString pou = QStringLiteral("omohxa.txt:%1 «%2»").arg(o.grammh).arg(o.lathos);
        // This check has to come before the lookup, because operator[] on a map that is not const
        // would add an empty class under an unknown name.
        QVERIFY2(tajeis_.contains(o.tajh), qPrintable(pou + QStringLiteral(": no class file ") + o.tajh));
        bool vrethke = false;
        for (const Seira& s : tajeis_[o.tajh].seires)
            vrethke = vrethke || s.lathos == o.lathos;
        QVERIFY2(vrethke, qPrintable(pou + QStringLiteral(": no such misspelling in ") + o.tajh));
        QVERIFY2(lexiko_.value(o.lathos), qPrintable(pou + QStringLiteral(": the dictionary rejects it anyway")));
    }
}

void TestLexiko::misspellingsAreNoUnknownWords()
{
    QStringList lejeis;
    for (auto t = tajeis_.cbegin(); t != tajeis_.cend(); ++t)
        for (const Seira& s : t->seires)
            if (agnwsta_.contains(s.lathos))
                lejeis << t.key() + u' ' + s.sosth + u'/' + s.lathos + QStringLiteral(" (") + agnwsta_[s.lathos] + u')';
    QVERIFY2(lejeis.isEmpty(), qPrintable(QStringLiteral("misspellings that are words: ") + lejeis.join(u' ')));
}

void TestLexiko::soundOfAWord_data()
{
    QTest::addColumn<QString>("sosth");
    QTest::addColumn<QString>("lauos");
    QTest::addColumn<bool>("idiosHxos");
    // Every kind of confusion, and mistakes that look alike but change the sound.
    QTest::newRow("ο/ω") << "ώμος" << "όμος" << true;
    QTest::newRow("ε/αι") << "κουρασμένος" << "κουρασμαίνος" << true;
    QTest::newRow("ι/η/υ/ει/οι") << "ποιότητα" << "πιώτιτα" << true;
    QTest::newRow("υι") << "υιοθετώ" << "ιοθετώ" << true;
    QTest::newRow("double consonant") << "θάλασσα" << "θάλασα" << true;
    QTest::newRow("single consonant") << "ελάχιστος" << "ελλάχιστος" << true;
    QTest::newRow("accent moved") << "ξεχάσαμε" << "ξέχασαμε" << true;
    QTest::newRow("accent on one syllable") << "και" << "καί" << true;
    QTest::newRow("diaeresis left out") << "χαϊδεύω" << "χαιδεύω" << true;
    QTest::newRow("final σ") << "μήνας" << "μήνασ" << true;
    QTest::newRow("αυ/αφ") << "αυτός" << "αφτός" << true;
    QTest::newRow("αυ/αβ") << "αύριο" << "άβριο" << true;
    QTest::newRow("ευ/εφ") << "ευχαριστώ" << "εφχαριστώ" << true;
    QTest::newRow("ευ/εβ before γ") << "ευγενικός" << "εβγενικός" << true;
    QTest::newRow("γγ/γκ") << "φεγγάρι" << "φεγκάρι" << true;
    QTest::newRow("συν- kept") << "συγκρίνω" << "συνκρίνω" << true;
    QTest::newRow("συν- before λ") << "συλλογή" << "συνλογή" << true;
    QTest::newRow("capital") << "Κρήτη" << "κρήτη" << true;
    QTest::newRow("written as two") << "ξαναγράφω" << "ξανα γράφω" << true;
    QTest::newRow("final ν") << "την πόρτα" << "τη πόρτα" << true;
    QTest::newRow("ευ before γ is not εφ") << "ευγενικός" << "εφγενικός" << false;
    QTest::newRow("αυ before τ is not αβ") << "ναύτης" << "νάβτης" << false;
    QTest::newRow("-ύτητα is not -ότητα") << "ταχύτητα" << "ταχότητα" << false;
    QTest::newRow("γγ is not γ") << "αλληλεγγύη" << "αλληλεγύη" << false;
    QTest::newRow("ου is not ο") << "κουτί" << "κοτί" << false;
    QTest::newRow("another vowel") << "πλένω" << "πλύνω" << false;
    QTest::newRow("another consonant") << "γάτα" << "κάτα" << false;
    QTest::newRow("a letter more") << "ξαναρχίζω" << "ξανααρχίζω" << false;
    QTest::newRow("final ν of a word alone") << "την" << "τη" << false;
    QTest::newRow("another word's ν") << "την πόρτα" << "τη πόρτ" << false;
}

void TestLexiko::soundOfAWord()
{
    QFETCH(QString, sosth);
    QFETCH(QString, lauos);
    QFETCH(bool, idiosHxos);
    QCOMPARE(hxos(sosth) == hxos(lauos), idiosHxos);
}

void TestLexiko::misspellingsKeepTheSound_data()
{
    correctFormsAreWords_data();
}

void TestLexiko::misspellingsKeepTheSound()
{
    // A misspelling that sounds otherwise is another word to the ear, not a
    // spelling mistake.
    QFETCH(QString, tajh);
    QStringList lejeis;
    for (const Seira& s : tajeis_[tajh].seires)
        if (hxos(s.sosth) != hxos(s.lathos))
            lejeis << s.sosth + u'/' + s.lathos;
    QVERIFY2(lejeis.isEmpty(), qPrintable(QStringLiteral("misspellings that change the sound: ") + lejeis.join(u' ')));
}

void TestLexiko::noRowInTwoClasses()
{
    // A word may come back in a later class, with another misspelling.
    QHash<QPair<QString, QString>, QString> prwth;
    QStringList diples;
    for (auto t = tajeis_.cbegin(); t != tajeis_.cend(); ++t)
        for (const Seira& s : t->seires) {
            const QPair<QString, QString> seira{s.sosth, s.lathos};
            if (prwth.contains(seira))
                diples << s.sosth + u'/' + s.lathos + QStringLiteral(" in ") + prwth[seira] + QStringLiteral(" and ") + t.key();
            else
                prwth.insert(seira, t.key());
        }
    QVERIFY2(diples.isEmpty(), qPrintable(diples.join(QStringLiteral(", "))));
}

void TestLexiko::checkerFindsNothing()
{
    // Not even a word or rule text that the drill would have to draw smaller
    // or cut: the shipped lessons show as written.
    QProcess elegxos;
    // The path of the checker's program is a string literal set by the build. If it does not
    // start, waitForFinished() gives false and the test fails there.
    elegxos.start(QStringLiteral(ELEGXOS_EXE), {mauhmata_.path()});
    QVERIFY(elegxos.waitForFinished(60000));
    const QStringList grammes = QString::fromUtf8(elegxos.readAllStandardOutput()).split(u'\n');
    QStringList problhmata;
    // The offending lines are gathered before the exit code is compared, so a failure shows what
    // the checker said and not just a number.
    for (const QString& g : grammes)
        if (g.contains(QStringLiteral("ΣΦΑΛΜΑ")) || g.contains(QStringLiteral("ΠΡΟΣΟΧΗ")))
            problhmata << g;
    QVERIFY2(problhmata.isEmpty(), qPrintable(problhmata.join(u'\n')));
    QCOMPARE(elegxos.exitCode(), 0);
    // Six class files and the rules file make seven. The whole line must match, so a change in the
    // checker's closing sentence or in the number of lesson files has to be made here too.
    QVERIFY(grammes.contains(QStringLiteral("Αποτέλεσμα: 7 αρχεία, όλα χωρίς πρόβλημα.")));
}

// Nothing here opens a window, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestLexiko)
#include "test_lexiko.moc"

/*
 * Makes edits of a lesson as objects, applies them, undoes them from the last and applies them
 * again, comparing the whole table each time. An edit is built from the lesson as it stands, so it
 * has to be applied before the next one is built. The other tests cover what counts as unsaved,
 * which rule numbers are in use across the class files of a folder, and the tab-separated form of
 * rows. Most start from the same small lesson in memory and write files only where a folder is
 * needed.
 */
#include "eggrafh.h"
#include "mathima.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A lesson of the words α..ε, rule numbers 1..5, and two rules.
void gemise(Mathima& m)
{
    m.neo(QString());
    QList<GrammhPinaka> lejeis;
    // Word r names rule r, and its wrong form is the letter with a final sigma. Only two rules are
    // added, so words 3 to 5 name rules that the lesson does not have.
    for (int i = 0; i < 5; ++i)
        lejeis.append({QString(), QString(QChar(u'α' + i)), QString(QChar(u'α' + i)) + u'ς', QString::number(i + 1)});
    m.eisagwgh(EidosPinaka::Lejeis, 1, lejeis);
    m.eisagwgh(EidosPinaka::Kanones, 1, {{"", "κ1", "π1", "ε1"}, {"", "κ2", "π2", "ε2"}});
}

QString sthlh1(const Mathima& m)
{
    QString s;
    // One character a word, with "_" for an empty one, so that inserted rows can be seen and
    // counted in the expected text.
    for (int r = 1; r <= m.plhuos(EidosPinaka::Lejeis); ++r)
        s += m.pedio(EidosPinaka::Lejeis, r, 1).isEmpty() ? QStringLiteral("_") : m.pedio(EidosPinaka::Lejeis, r, 1);
    return s;
}

QList<int> arithmoi(const QString& s)
{
    QList<int> l;
    for (const QString& n : s.split(u' ', Qt::SkipEmptyParts))
        l << n.toInt();
    return l;
}

// "pedio ROW TEXT", "eisagwgh AT N", "diagrafh ROWS...", "panw FIRST N",
// "katw FIRST N", "titlos TEXT".
std::unique_ptr<Allagh> allagh(const Mathima& m, const QString& entolh)
{
    const QString eidos = entolh.section(u' ', 0, 0);
    const QString ypoloipo = entolh.section(u' ', 1);
    const QList<int> n = arithmoi(ypoloipo);
    if (eidos == "pedio")
        return allaghPediou(m, EidosPinaka::Lejeis, n.value(0), 1, ypoloipo.section(u' ', 1));
    if (eidos == "eisagwgh")
        return eisagwghGrammwn(EidosPinaka::Lejeis, n.value(0), QList<GrammhPinaka>(n.value(1), GrammhPinaka{}));
    if (eidos == "diagrafh")
        return diagrafhGrammwn(m, EidosPinaka::Lejeis, n);
    if (eidos == "panw")
        return metakinhshGrammwn(EidosPinaka::Lejeis, n.value(0), n.value(1), -1);
    if (eidos == "katw")
        return metakinhshGrammwn(EidosPinaka::Lejeis, n.value(0), n.value(1), +1);
    if (eidos == "titlos")
        return allaghTitlou(m, ypoloipo);
    return nullptr;
}

bool grapse(const QString& path, const QString& text)
{
    QFile f(path);
    // Writes UTF-8 without a BOM. An empty text would count as a failure, since no byte is
    // written.
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

} // namespace

class TestMathima : public QObject {
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void changesCountedForSaving();
    void ruleNumbersProtected();
    void tabSeparated();
};

void TestMathima::edits_data()
{
    QTest::addColumn<QStringList>("entoles");
    QTest::addColumn<QString>("meta");
    QTest::addColumn<QString>("perigrafh");
    QTest::newRow("field") << QStringList{"pedio 3 ω"} << "αβωδε" << "Αλλαγή λέξης";
    QTest::newRow("insert") << QStringList{"eisagwgh 2 2"} << "α__βγδε" << "Προσθήκη 2 λέξεων";
    // Row 6 is one past the last of five words, the furthest place where rows can be added without
    // a gap.
    QTest::newRow("append") << QStringList{"eisagwgh 6 1"} << "αβγδε_" << "Προσθήκη λέξης";
    // Rows may come in any order and more than once: 5, 1, 3, 3 removes three words, and the
    // description counts 3 and not 4.
    QTest::newRow("delete scattered") << QStringList{"diagrafh 5 1 3 3"} << "βδ" << "Διαγραφή 3 λέξεων";
    QTest::newRow("delete runs") << QStringList{"diagrafh 1 2 4 5"} << "γ" << "Διαγραφή 4 λέξεων";
    // Rows 3 and 4 move together by one place: γδ passes above β, which ends up below them.
    QTest::newRow("up") << QStringList{"panw 3 2"} << "αγδβε" << "Μετακίνηση 2 λέξεων πάνω";
    QTest::newRow("down") << QStringList{"katw 1 2"} << "γαβδε" << "Μετακίνηση 2 λέξεων κάτω";
    QTest::newRow("down the last but one") << QStringList{"katw 4 1"} << "αβγεδ" << "Μετακίνηση λέξης κάτω";
    // Step by step: ωβγδε, ωγδε, _ωγδε, _ωδγε, ω_δγε. The row numbers are those after the step
    // before, and the description is that of the last edit.
    QTest::newRow("in turn") << QStringList{"pedio 1 ω", "diagrafh 2", "eisagwgh 1 1", "panw 4 1", "katw 1 1"}
                             << "ω_δγε" << "Μετακίνηση λέξης κάτω";
}

// Each edit does what it says; undone from the last, the lesson is as it was,
// and redone it is as after the edits.
void TestMathima::edits()
{
    QFETCH(QStringList, entoles);
    QFETCH(QString, meta);
    QFETCH(QString, perigrafh);
    Mathima m;
    gemise(m);
    const PinakasKeimenwn prin = m.pinakas(EidosPinaka::Lejeis);
    std::vector<std::unique_ptr<Allagh>> egine;
    for (const QString& e : entoles) {
        auto a = allagh(m, e);
        QVERIFY2(a, qPrintable(e));
        a->efarmogh(m);
        egine.push_back(std::move(a));
    }
    QCOMPARE(sthlh1(m), meta);
    QCOMPARE(egine.back()->perigrafh(), perigrafh);
    const PinakasKeimenwn telos = m.pinakas(EidosPinaka::Lejeis);
    // Row numbers in an edit hold only for the table it was made on, so undoing has to go
    // backwards. In the last data row, β would return to the wrong place if the later insertion
    // were still there.
    for (auto it = egine.rbegin(); it != egine.rend(); ++it)
        (*it)->anairesh(m);
    QCOMPARE(m.pinakas(EidosPinaka::Lejeis), prin);
    for (auto& a : egine)
        a->efarmogh(m);
    QCOMPARE(m.pinakas(EidosPinaka::Lejeis), telos);
    // Row 0 and the two rules: edits of words must not reach the rules' table.
    QCOMPARE(m.pinakas(EidosPinaka::Kanones).size(), 3);
}

void TestMathima::changesCountedForSaving()
{
    QTemporaryDir dir;
    Mathima m;
    gemise(m);
    QVERIFY(m.exeiAllages());
    SaveFileGrafeas grafeas;
    QString error;
    // The lesson was made without a folder; the first save writes both files and takes the folder
    // from the path.
    QVERIFY2(m.apouhkeysh(dir.filePath("Τάξη Α.txt"), grafeas, &error), qPrintable(error));
    QVERIFY(!m.exeiAllages());
    QVERIFY(QFile::exists(dir.filePath("kanones.txt")));
    QCOMPARE(m.fakelos, dir.path());

    auto a = allaghTitlou(m, QStringLiteral("Νέος"));
    const quint64 kanones = m.ekdoshKanonwn();
    a->efarmogh(m);
    QCOMPARE(m.titlos(), QStringLiteral("Νέος"));
    QVERIFY(m.exeiAllages());
    // A new title must not move the version of the rules, which did not change.
    QCOMPARE(m.ekdoshKanonwn(), kanones);
    a->anairesh(m);
    QCOMPARE(m.titlos(), QString());
    QVERIFY(m.exeiAllages()); // an undo is a change: the title bar says so until the next save
    // Row 0 is not a word and row 6 is past the end, so no edit is made. Deleting gives null too
    // when none of the rows exists.
    QVERIFY(!allaghPediou(m, EidosPinaka::Lejeis, 0, 1, "χ"));
    QVERIFY(!allaghPediou(m, EidosPinaka::Lejeis, 6, 1, "χ"));
    QVERIFY(!diagrafhGrammwn(m, EidosPinaka::Lejeis, {0, 9}));
}

// Rules are numbered for every class file of the folder: a change of numbers
// is refused while a row names one of them, and the refusal says where.
void TestMathima::ruleNumbersProtected()
{
    QTemporaryDir dir;
    QVERIFY(grapse(dir.filePath("Τάξη Β.txt"), "Β\r\n3\r\nα,β,2,\r\nγ,δ,0,\r\nε,ζ,2,\r\n"));
    QVERIFY(grapse(dir.filePath("Τάξη Γ.txt"), "Γ\r\n1\r\nα,β,3,\r\n"));
    QVERIFY(grapse(dir.filePath("Τάξη Α.txt"), "Α\r\n1\r\nα,β,9,\r\n"));
    QVERIFY(grapse(dir.filePath("other.txt"), "Χ\r\n1\r\nα,β,4,\r\n"));
    // The second path is the open lesson and is left out, so its rule 9 is not found: its words
    // are counted from memory instead. Rule 4 is missing because other.txt is not named as a class
    // file, and 0 because it stands for no rule.
    const XrhseisKanonwn xrhseis = xrhseisStonFakelo(dir.path(), dir.filePath("Τάξη Α.txt"));
    QCOMPARE(xrhseis.keys(), (QList<int>{2, 3}));
    QCOMPARE(xrhseis.value(2), QStringList{"«Τάξη Β.txt», λέξεις 1, 3"});

    Mathima m;
    gemise(m);
    // An empty text means the change is allowed: no word here or in the folder names rule 6 or 7.
    QCOMPARE(giatiOxiAllaghAriumwn(m, xrhseis, {6, 7}), QString());
    const QString ena = giatiOxiAllaghAriumwn(m, xrhseis, {1});
    QVERIFY2(ena.contains(QStringLiteral("Ο κανόνας 1 χρησιμοποιείται: σε αυτό το μάθημα, λέξη 1.")), qPrintable(ena));
    // Rule 2 is used here and in one other file, rule 3 here and in another, and rule 6 nowhere,
    // so the message must name the first two with their places and keep silent about 6.
    const QString dyo = giatiOxiAllaghAriumwn(m, xrhseis, {2, 3, 6});
    QVERIFY2(dyo.contains(QStringLiteral("Ο κανόνας 2 χρησιμοποιείται: σε αυτό το μάθημα, λέξη 2· «Τάξη Β.txt», "
                                         "λέξεις 1, 3.")),
             qPrintable(dyo));
    QVERIFY2(dyo.contains(QStringLiteral("«Τάξη Γ.txt», λέξη 1")), qPrintable(dyo));
    QVERIFY(!dyo.contains(QStringLiteral("κανόνας 6")));
}

void TestMathima::tabSeparated()
{
    // Both line ends are taken and the empty line is skipped. Cells go to columns 1 to 3: a short
    // row is filled with empty fields and a fourth cell is dropped.
    const QList<GrammhPinaka> grammes = apoTSV("ώρα\tόρα\t1\r\nμόνο\n\nα\tβ\t2\tπερισσό\n");
    QCOMPARE(grammes.size(), 3);
    QCOMPARE(grammes[0], (GrammhPinaka{"", "ώρα", "όρα", "1"}));
    QCOMPARE(grammes[1], (GrammhPinaka{"", "μόνο", "", ""}));
    QCOMPARE(grammes[2], (GrammhPinaka{"", "α", "β", "2"}));
    // Writing gives three cells a row and bare line feeds, so the text differs from the input, but
    // reading it again gives the same rows.
    QCOMPARE(seTSV(grammes), QStringLiteral("ώρα\tόρα\t1\nμόνο\t\t\nα\tβ\t2\n"));
    QCOMPARE(apoTSV(seTSV(grammes)), grammes);
}

QTEST_GUILESS_MAIN(TestMathima)
#include "test_mathima.moc"

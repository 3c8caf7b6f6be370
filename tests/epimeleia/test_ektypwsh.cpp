// The lesson on paper: the word list and a worksheet dealt as the drill
// deals, checked through the text a PDF reader takes out of them.
#include "Ektypwsh.h"
#include "EllhnikaQt.h"
#include "Epimeleia.h"
#include "Lejiko.h"
#include "katastash.h"
#include "mathima.h"
#include "moirasma.h"
#include "skripto.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Words with what a font or a text layer can lose: accents, diaeresis with
// and without accent, final sigma, capitals.
const char* const kLejeis[][3] = {
    {"ρολόι", "ρολοί", "4"},       {"προϊόν", "προιόν", "1"},     {"Ευρώπη", "Εβρώπη", "2"},
    {"θάλασσα", "θάλασα", "3"},    {"ουρανός", "ουρανόσ", "0"},   {"καϊκι", "καικι", "1"},
    {"διϋλιστήριο", "διυλιστήριο", "2"}, {"πρωτεΐνη", "πρωτείνη", "1"}, {"αγγελία", "αγκελία", "3"},
    {"ΐσως", "ίσως", "0"},          {"μήλο", "μίλο", "2"},         {"ψωμί", "ψομί", "4"},
};

QString pdftotext(const QByteArray& pdf, const QString& fakelos)
{
    const QString in = QDir(fakelos).filePath("in.pdf");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), in, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfinfo(const QByteArray& pdf, const QString& fakelos)
{
    const QString in = QDir(fakelos).filePath("info.pdf");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {in});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where each of the texts stands in the text, one after the other; -1 for
// the first that does not come after the one before.
qsizetype meTaSeira(const QString& keimeno, const QStringList& zhtoumena, qsizetype apo = 0)
{
    for (const QString& z : zhtoumena) {
        apo = keimeno.indexOf(z, apo);
        if (apo < 0)
            return -1;
        apo += z.size();
    }
    return apo;
}

void gemise(Mathima& m, int plhuos)
{
    m.neo(QDir::tempPath());
    m.oriseTitlo(QStringLiteral("Ορθογραφία Γ΄"));
    QList<GrammhPinaka> grammes;
    for (int r = 0; r < plhuos; ++r) {
        const auto& l = kLejeis[r % 12];
        const QString n = r < 12 ? QString() : QString::number(r / 12);
        grammes.append({"", QString::fromUtf8(l[0]) + n, QString::fromUtf8(l[1]) + n, QString::fromUtf8(l[2])});
    }
    m.eisagwgh(EidosPinaka::Lejeis, 1, grammes);
    QList<GrammhPinaka> kanones;
    for (int k = 1; k <= 4; ++k)
        kanones.append({"", QStringLiteral("Κανόνας %1: γράφεται με «ϊ» ή «ΐ» όταν χωρίζεται η συλλαβή").arg(k),
                        QStringLiteral("π%1").arg(k), ""});
    m.eisagwgh(EidosPinaka::Kanones, 1, kanones);
}

// Values that a deal can use up without repeating one row forever.
QList<double> times(int n)
{
    QList<double> t;
    for (int i = 0; i < n; ++i)
        t << std::fmod(0.05 + i * 0.6180339887, 1.0);
    return t;
}

bool meErgaleia()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

} // namespace

class TestEktypwsh : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::installTranslator(new EllhnikaQt(this));
#ifndef Q_OS_WIN // under Wine the host's poppler tools are out of reach
        if (!meErgaleia() && qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("pdftotext and pdfinfo (poppler-utils) are needed");
#endif
    }
    void worksheetDealsAsTheDrill();
    void worksheetText();
    void wordListText();
    void printFromTheEditor();
};

// The questions are the drill's own deal for the same random values.
void TestEktypwsh::worksheetDealsAsTheDrill()
{
    Mathima m;
    gemise(m, 12);
    SkriptoTyxaia fyllou(times(300)), askhshs(times(300));
    const auto erwthseis = moirasmaFyllou(m, 20, fyllou);
    QVERIFY(erwthseis);
    QCOMPARE(erwthseis->size(), 20);
    Katastash k(askhshs);
    k.Pinakas = m.pinakas(EidosPinaka::Lejeis);
    k.Grammh = 13;
    for (const ErwthshFyllou& e : *erwthseis) {
        QVERIFY(KlhrwshErwthshs(k));
        QCOMPARE(e.lejeis, LejeisErwthshs(k));
        QCOMPARE(e.ueshLauous, k.UeshLauous);
        QCOMPARE(e.swsth, k.SosthLejh);
        QCOMPARE(e.kanonas, k.AriumosKanona);
        // Nine different words, one of them misspelled.
        int lauh = 0;
        for (int t = 0; t < 9; ++t)
            for (int r = 1; r <= 12; ++r)
                lauh += e.lejeis[t] == m.pedio(EidosPinaka::Lejeis, r, 2);
        QCOMPARE(lauh, 1);
    }
    Mathima ligo;
    gemise(ligo, 8);
    QVERIFY(!moirasmaFyllou(ligo, 3, fyllou));
}

// The worksheet's text as a PDF reader takes it out: the title, a name line,
// each question's nine words in the order dealt, then the answers with the
// correct forms and the rules; A4 pages.
void TestEktypwsh::worksheetText()
{
    if (!meErgaleia())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    QTemporaryDir dir;
    Mathima m;
    gemise(m, 12);
    SkriptoTyxaia tyxaia(times(300));
    const auto erwthseis = moirasmaFyllou(m, 6, tyxaia);
    QVERIFY(erwthseis);
    const QByteArray pdf = pdfFyllou(m, *erwthseis);
    QVERIFY(pdf.startsWith("%PDF"));
    const QString info = pdfinfo(pdf, dir.path());
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    const QString keimeno = pdftotext(pdf, dir.path());
    QVERIFY2(meTaSeira(keimeno, {QStringLiteral("Ορθογραφία Γ΄"), QStringLiteral("Όνομα:"),
                                 QStringLiteral("Κύκλωσε τη λάθος λέξη.")}) > 0,
             qPrintable(keimeno));
    // The answers start on a page of their own.
    const qsizetype apanthseis = keimeno.indexOf(QStringLiteral("Απαντήσεις"));
    QVERIFY(apanthseis > 0);
    QVERIFY(keimeno.lastIndexOf(u'\f', apanthseis) > keimeno.lastIndexOf(QStringLiteral("Ερώτηση"), apanthseis));
    qsizetype apo = 0;
    for (int i = 0; i < erwthseis->size(); ++i) {
        const ErwthshFyllou& e = erwthseis->at(i);
        QStringList lejeis{QStringLiteral("Ερώτηση %1").arg(i + 1)};
        for (const QString& l : e.lejeis)
            lejeis << l;
        apo = meTaSeira(keimeno, lejeis, apo);
        QVERIFY2(apo > 0 && apo < apanthseis, qPrintable(lejeis.join(u' ') + QStringLiteral("\n\n") + keimeno));
    }
    apo = apanthseis;
    for (int i = 0; i < erwthseis->size(); ++i) {
        const ErwthshFyllou& e = erwthseis->at(i);
        const QString kanonas = e.kanonas > 0
            ? QStringLiteral("κανόνας %1: Κανόνας %1: γράφεται με «ϊ» ή «ΐ»").arg(e.kanonas)
            : QStringLiteral("χωρίς κανόνα");
        apo = meTaSeira(keimeno,
                        {QStringLiteral("%1. λάθος: «%2» (λέξη %3) — σωστά: «%4»")
                             .arg(i + 1)
                             .arg(e.lejeis[e.ueshLauous - 1])
                             .arg(e.ueshLauous)
                             .arg(e.swsth),
                         kanonas},
                        apo);
        QVERIFY2(apo > 0, qPrintable(keimeno.mid(apanthseis)));
    }
}

// The word list over pages: every row in the table's order, the header again
// on each page.
void TestEktypwsh::wordListText()
{
    if (!meErgaleia())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    QTemporaryDir dir;
    Mathima m;
    gemise(m, 90);
    const QByteArray pdf = pdfLejewn(m);
    const QString info = pdfinfo(pdf, dir.path());
    const auto selides = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(selides.hasMatch(), qPrintable(info));
    const int n = selides.captured(1).toInt();
    QVERIFY2(n >= 2, qPrintable(info));
    const QString keimeno = pdftotext(pdf, dir.path());
    QCOMPARE(keimeno.count(QStringLiteral("Σωστή γραφή")), n);
    QCOMPARE(keimeno.count(QStringLiteral("Σελίδα ")), n);
    qsizetype apo = 0;
    for (int r = 1; r <= m.plhuos(EidosPinaka::Lejeis); ++r) {
        apo = meTaSeira(keimeno, {m.pedio(EidosPinaka::Lejeis, r, 1), m.pedio(EidosPinaka::Lejeis, r, 2)}, apo);
        QVERIFY2(apo > 0, qPrintable(QStringLiteral("row %1: %2").arg(r).arg(m.pedio(EidosPinaka::Lejeis, r, 1))));
    }
}

// Ctrl+P in the editor: the choice, the PDF where the teacher said, shown;
// a worksheet of a lesson too small for a question refused with the reason.
void TestEktypwsh::printFromTheEditor()
{
    QTemporaryDir dir;
    SkriptoTyxaia tyxaia(times(300));
    Katastash k(tyxaia);
    QStringList mhnymata, anoixthkan;
    std::optional<EpimeleiaSeams::Ektypwsh> epilogh = EpimeleiaSeams::Ektypwsh{true, 3};
    QString protash;
    EpimeleiaSeams s;
    s.mhnyma = [&](QWidget*, const QString&, const QString& text) { mhnymata << text; };
    s.ektypwsh = [&](QWidget*, int) { return epilogh; };
    s.apouhkeyshPdf = [&](QWidget*, const QString& p) {
        protash = p;
        return dir.filePath("φύλλο");
    };
    s.anoigmaPdf = [&](const QString& p) { anoixthkan << p; };
    s.lejiko = []() -> std::unique_ptr<Lejiko> { return nullptr; };
    Epimeleia w(k, s);
    gemise(w.mathima(), 12);
    QAction* ektypwsh = w.findChild<QAction*>("actEktypwsh");
    QVERIFY(ektypwsh);
    QCOMPARE(ektypwsh->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    ektypwsh->trigger();
    QVERIFY2(mhnymata.isEmpty(), qPrintable(mhnymata.join('\n')));
    QVERIFY(protash.endsWith(QStringLiteral("Νέο μάθημα - φύλλο εργασίας.pdf")));
    QCOMPARE(anoixthkan, QStringList{dir.filePath("φύλλο.pdf")});
    QFile f(dir.filePath("φύλλο.pdf"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // Closed before the next print writes over it: Windows refuses to
    // replace a file that is still open.
    f.close();
    QVERIFY(pdf.startsWith("%PDF"));
    if (meErgaleia()) {
        SkriptoTyxaia idia(times(300));
        const auto erwthseis = moirasmaFyllou(w.mathima(), 3, idia);
        QStringList prwth{QStringLiteral("Ερώτηση 1")};
        for (const QString& l : erwthseis->first().lejeis)
            prwth << l;
        const QString keimeno = pdftotext(pdf, dir.path());
        QVERIFY2(meTaSeira(keimeno, prwth) > 0, qPrintable(prwth.join(u' ') + QStringLiteral("\n\n") + keimeno));
    }

    // Eight words: the worksheet is refused, nothing written.
    w.mathima().diagrafh(EidosPinaka::Lejeis, 9, 4);
    ektypwsh->trigger();
    QCOMPARE(mhnymata.size(), 1);
    QVERIFY2(mhnymata.first().contains(QStringLiteral("τουλάχιστον 9 λέξεις· το μάθημα έχει 8")), qPrintable(mhnymata.first()));
    QCOMPARE(anoixthkan.size(), 1);
    // The word list of them, and Cancel.
    epilogh = EpimeleiaSeams::Ektypwsh{false, 0};
    ektypwsh->trigger();
    QCOMPARE(anoixthkan.size(), 2);
    QVERIFY(protash.endsWith(QStringLiteral(" - λέξεις.pdf")));
    epilogh.reset();
    ektypwsh->trigger();
    QCOMPARE(anoixthkan.size(), 2);
}

QTEST_MAIN(TestEktypwsh)
#include "test_ektypwsh.moc"

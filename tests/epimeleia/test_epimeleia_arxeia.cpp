// The lesson editor with files as teachers leave them: rules a folder of one
// class does not use, refusals that must fit a small screen.
#include "EllhnikaQt.h"
#include "Lejiko.h"
#include "Epimeleia.h"
#include "ModeloPinaka.h"
#include "problhmata.h"
#include "eggrafh.h"
#include "katastash.h"
#include "skripto.h"
#include "arxeia_dokimhs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

namespace {

QStringList kanones(int n)
{
    QStringList l{QString::number(n)};
    for (int r = 1; r <= n; ++r)
        l << QStringLiteral("Κανόνας %1 για λέξεις που γράφονται έτσι κι όχι αλλιώς").arg(r)
          << QStringLiteral("παράδειγμα%1").arg(r) << QString();
    return l;
}

// An editor on a folder of one class; what it would show or ask is recorded.
struct Fixture {
    QTemporaryDir dir;
    QString tajh;
    Katastash k;
    QStringList mhnymata;
    QStringList erwthseis;
    bool nai = true;
    int erwthseisOriou = 0;
    std::function<void(QWidget*, const QString&, const QString&)> mhnyma;
    std::unique_ptr<Epimeleia> w;

    // lines: the class file; rules: how many rules kanones.txt holds.
    Fixture(const QStringList& lines, int plhuosKanonwn)
    {
        tajh = dir.filePath("Τάξη Α.txt");
        grapse(tajh, crlf(lines));
        grapse(dir.filePath("kanones.txt"), crlf(kanones(plhuosKanonwn)));
        EpimeleiaSeams s;
        s.mhnyma = [this](QWidget* parent, const QString& title, const QString& text) {
            mhnymata << text;
            if (mhnyma)
                mhnyma(parent, title, text);
        };
        s.erwthsh = [this](QWidget*, const QString&, const QString& text, const QString&) {
            erwthseis << text;
            return nai;
        };
        s.allagesXwrisApouhkeysh = [](QWidget*, const QString&) { return EpimeleiaSeams::Apanthsh::Aporripsh; };
        s.apouhkeyshWs = [](QWidget*, const QString&) { return QString(); };
        s.anoigmaArxeiou = [](QWidget*, const QString&) { return QString(); };
        s.epiloghFakelou = [](QWidget*, const QString&) { return QString(); };
        s.lejiko = []() -> std::unique_ptr<Lejiko> { return nullptr; };
        s.askhsh.erwthshOriou = [this](QWidget*, const QString&, const QString&) {
            ++erwthseisOriou;
            return QString();
        };
        s.askhsh.mhnyma = [this](QWidget*, const QString&, const QString& text) { mhnymata << text; };
        s.askhsh.hxos = [] {};
        w = std::make_unique<Epimeleia>(k, s);
        w->show();
        QVERIFY(w->anoigma(tajh));
        w->ananewshProblhmatwn();
    }
    Mathima& m() { return w->mathima(); }
    QTableView* kanonesView() { return w->findChild<QTableView*>("tblKanones"); }
    QAction* action(const char* name) { return w->findChild<QAction*>(name); }
    QPushButton* koumpi(const char* name) { return w->findChild<QPushButton*>(name); }
    QString notice() { return w->findChild<QLabel*>("lblShmeiwseis")->text(); }
    bool noticeShown() { return w->findChild<QWidget*>("fraShmeiwseis")->isVisible(); }
    QStringList grammh(int r)
    {
        return {m().pedio(EidosPinaka::Lejeis, r, 1), m().pedio(EidosPinaka::Lejeis, r, 2),
                m().pedio(EidosPinaka::Lejeis, r, 3)};
    }
    QStringList problhmata()
    {
        auto* lista = w->findChild<QListView*>("lstProblhmata");
        QStringList l;
        for (int i = 0; i < lista->model()->rowCount(); ++i)
            l << lista->model()->index(i, 0).data().toString();
        return l;
    }
};

// Rows 1..n, row r naming rule kanonas(r).
QStringList tajhMe(int n, const std::function<int(int)>& kanonas)
{
    QStringList lines{"Α΄ τάξη", QString::number(n)};
    for (int r = 1; r <= n; ++r)
        lines << QStringLiteral("σωστή%1,λάθος%1,%2,").arg(r).arg(kanonas(r));
    return lines;
}

} // namespace

class TestEpimeleiaArxeia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::installTranslator(new EllhnikaQt(this)); }
    void unusedRulesAreOneEntryAndAMark();
    void refusalToRenumberFitsASmallScreen();
    void quotedFieldsAreToldAndTakenOff();
    void rowsReadOneALine();
    void tryWithFewerThanNineWordsSaysSoFirst();
    void saveRightAfterAnEditAsksWithoutTheWholeAnalysis();
    void iconsAndDictionaryComeAfterTheFirstFrame();
};

// A folder of one class that names 30 of its 40 rules: one entry for the ten
// others, which leads to them, and the ten marked in the rules table.
void TestEpimeleiaArxeia::unusedRulesAreOneEntryAndAMark()
{
    Fixture f(tajhMe(30, [](int r) { return r; }), 40);
    const QStringList lista = f.problhmata();
    QCOMPARE(lista.filter(QStringLiteral("δεν τον χρησιμοποιεί")), QStringList());
    QCOMPARE(lista.filter(QStringLiteral("δεν χρησιμοποιούνται")),
             QStringList{QStringLiteral("ΠΡΟΣΟΧΗ — 10 κανόνες του φακέλου δεν χρησιμοποιούνται· δες την καρτέλα "
                                        "Κανόνες")});
    auto* lstView = f.w->findChild<QListView*>("lstProblhmata");
    const int i = static_cast<int>(lista.indexOf(lista.filter(QStringLiteral("δεν χρησιμοποιούνται")).first()));
    emit lstView->clicked(lstView->model()->index(i, 0));
    QCOMPARE(f.w->findChild<QTabWidget*>("tabPinakes")->currentIndex(), 1);
    QCOMPARE(f.kanonesView()->currentIndex().row(), 30);

    // The mark: rules 31..40 grey, slanted and saying why; 1..30 plain.
    QAbstractItemModel* model = f.kanonesView()->model();
    for (int r : {0, 29, 30, 39}) {
        const bool axrhstos = r >= 30;
        const QModelIndex cell = model->index(r, 0);
        QCOMPARE(cell.data(Qt::FontRole).value<QFont>().italic(), axrhstos);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("δεν τον χρησιμοποιεί καμία τάξη")),
                 axrhstos);
        QCOMPARE(model->headerData(r, Qt::Vertical, Qt::ToolTipRole).isValid(), axrhstos);
    }
    // A row that names rule 35 takes its mark away; one unused rule left is
    // named as the checker names it.
    auto neaGrammh = [&](int kanonas) {
        const int n = f.m().plhuos(EidosPinaka::Lejeis);
        f.m().eisagwgh(EidosPinaka::Lejeis, n + 1,
                       {{"", QStringLiteral("νέα%1").arg(kanonas), QStringLiteral("νεα%1").arg(kanonas),
                         QString::number(kanonas)}});
    };
    neaGrammh(35);
    f.w->ananewshProblhmatwn();
    QVERIFY(!model->index(34, 0).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(model->index(35, 0).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(f.problhmata().contains(QStringLiteral("ΠΡΟΣΟΧΗ — 9 κανόνες του φακέλου δεν χρησιμοποιούνται· δες την "
                                                   "καρτέλα Κανόνες")));
    for (int r : {31, 32, 33, 34, 36, 37, 38, 39})
        neaGrammh(r);
    f.w->ananewshProblhmatwn();
    QCOMPARE(f.problhmata().filter(QStringLiteral("χρησιμοποι")),
             QStringList{QStringLiteral("ΠΡΟΣΟΧΗ — Κανόνας 40: ο κανόνας 40 «Κανόνας 40 για λέξεις που γράφονται "
                                        "έτσι κι όχι αλλιώς» δεν τον χρησιμοποιεί καμία τάξη του φακέλου")});
    QVERIFY(model->index(39, 0).data(Qt::FontRole).value<QFont>().italic());
}

// Deleting the first of 40 rules that the rows all name is refused; the
// refusal names a few and counts the rest, and the real message box fits a
// screen 768 pixels tall.
void TestEpimeleiaArxeia::refusalToRenumberFitsASmallScreen()
{
    Fixture f(tajhMe(40, [](int r) { return r; }), 40);
    int ypsos = 0;
    f.mhnyma = [&](QWidget* parent, const QString& title, const QString& text) {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            ypsos = box->frameGeometry().height();
            box->close();
        });
        EpimeleiaSeams().withDefaults().mhnyma(parent, title, text);
    };
    f.w->findChild<QTabWidget*>("tabPinakes")->setCurrentIndex(1);
    f.kanonesView()->setFocus();
    f.kanonesView()->setCurrentIndex(f.kanonesView()->model()->index(0, 0));
    f.action("actDiagrafh")->trigger();
    QCOMPARE(f.m().plhuos(EidosPinaka::Kanones), 40);
    QCOMPARE(f.mhnymata.size(), 1);
    const QString keimeno = f.mhnymata.first();
    QCOMPARE(keimeno.count(QStringLiteral("χρησιμοποιείται:")), 5);
    QVERIFY2(keimeno.contains(QStringLiteral("… και άλλοι 35 κανόνες που χρησιμοποιούνται.")), qPrintable(keimeno));
    QVERIFY(ypsos > 0);
    QVERIFY2(ypsos <= 700, qPrintable(QString::number(ypsos)));
}

// A class file from a spreadsheet's CSV: the notice and the checker's list say
// the pupils will see the quotes; one click, one undo step, takes them off.
void TestEpimeleiaArxeia::quotedFieldsAreToldAndTakenOff()
{
    QStringList lines = tajhMe(10, [](int) { return 1; });
    lines[3] = QStringLiteral("\"σπίτι\",\"σπήτι\",\"1\",");
    lines[6] = QStringLiteral("\"το \"\"καλό\"\" παιδί\",το καλό πεδί,1,");
    Fixture f(lines, 1);
    QVERIFY(f.noticeShown());
    QVERIFY2(f.notice().contains(QStringLiteral("ΠΡΟΣΟΧΗ: 2 λέξεις έχουν πεδία σε εισαγωγικά (π.χ. «\"σπίτι\"»): οι "
                                                "μαθητές θα δουν τα εισαγωγικά")),
             qPrintable(f.notice()));
    QCOMPARE(f.problhmata().filter(QStringLiteral("θα δουν τα εισαγωγικά")).size(), 2);
    QVERIFY(f.koumpi("cmdEisagwgika")->isVisible());
    const int prin = f.w->stoiba()->index();
    f.koumpi("cmdEisagwgika")->click();
    QCOMPARE(f.grammh(2), (QStringList{"σπίτι", "σπήτι", "1"}));
    QCOMPARE(f.grammh(5), (QStringList{"το \"καλό\" παιδί", "το καλό πεδί", "1"}));
    QCOMPARE(f.grammh(1), (QStringList{"σωστή1", "λάθος1", "1"}));
    QVERIFY(!f.noticeShown());
    QCOMPARE(f.problhmata().filter(QStringLiteral("εισαγωγικά")), QStringList());
    QCOMPARE(f.w->stoiba()->index(), prin + 1);
    f.action("actAnairesh")->trigger();
    QCOMPARE(f.grammh(2).first(), QStringLiteral("\"σπίτι\""));
}

// A row that lost its rule shifts every later one; read one row a line, the
// rows come back, the half row kept with an empty rule. The teacher may
// leave it (the drill's reading again) or keep it, and the notice after the
// save speaks of the file as saved.
void TestEpimeleiaArxeia::rowsReadOneALine()
{
    QStringList lines = tajhMe(12, [](int r) { return r % 2; });
    lines[4] = QStringLiteral("σωστή3,λάθος3,"); // the rule is missing
    Fixture f(lines, 1);
    // The drill's reading: from row 3 on the fields have slipped.
    QCOMPARE(f.grammh(3), (QStringList{"σωστή3", "λάθος3", "σωστή4"}));
    QVERIFY(f.koumpi("cmdAnaGrammh")->isVisible());
    QVERIFY(f.notice().contains(QStringLiteral("«Ανάγνωση γραμμή προς γραμμή»")));
    const PinakasKeimenwn toyArxeiou = f.m().pinakas(EidosPinaka::Lejeis);

    f.koumpi("cmdAnaGrammh")->click();
    QCOMPARE(f.m().plhuos(EidosPinaka::Lejeis), 12);
    QCOMPARE(f.grammh(3), (QStringList{"σωστή3", "λάθος3", ""}));
    for (int r : {1, 2, 4, 12})
        QCOMPARE(f.grammh(r), (QStringList{QStringLiteral("σωστή%1").arg(r), QStringLiteral("λάθος%1").arg(r),
                                           QString::number(r % 2)}));
    QVERIFY(f.koumpi("cmdKrathsh")->isVisible() && f.koumpi("cmdEpanafora")->isVisible());
    QVERIFY(!f.koumpi("cmdAnaGrammh")->isVisible());
    QVERIFY(f.notice().contains(QStringLiteral("διαβάστηκαν γραμμή προς γραμμή: 12 αντί για")));
    QVERIFY2(f.problhmata().filter(QStringLiteral("Λέξη 3: ")).join(u'\n').contains(QStringLiteral("κενός")),
             qPrintable(f.problhmata().join(u'\n')));

    // Left: the drill's reading again, and the offer.
    f.koumpi("cmdEpanafora")->click();
    QCOMPARE(f.m().pinakas(EidosPinaka::Lejeis), toyArxeiou);
    QVERIFY(f.koumpi("cmdAnaGrammh")->isVisible());
    QVERIFY(!f.koumpi("cmdKrathsh")->isVisible());

    // Taken, and saved: the file as the table shows it, the notice of the
    // file as it was gone.
    f.koumpi("cmdAnaGrammh")->click();
    f.koumpi("cmdKrathsh")->click();
    QVERIFY(!f.koumpi("cmdEpanafora")->isVisible());
    QVERIFY(!f.notice().contains(QStringLiteral("γραμμή προς γραμμή")));
    QVERIFY(f.w->apouhkeysh());
    QVERIFY(!f.noticeShown());
    QVERIFY(periexomeno(f.tajh).contains(toWindows1253("σωστή3,λάθος3,,\r\nσωστή4,λάθος4,0,\r\n")));

    // A line with four fields is no row a line: nothing offered.
    QStringList tessera = tajhMe(12, [](int) { return 0; });
    tessera[4] = QStringLiteral("σωστή3,λάθος3,");
    tessera[6] = QStringLiteral("σωστή5,λάθος5,0,περισσό,");
    Fixture g(tessera, 1);
    QVERIFY(!g.koumpi("cmdAnaGrammh")->isVisible());
}

// The drill needs nine words for a question: Δοκιμή says so before the
// limit word is asked.
void TestEpimeleiaArxeia::tryWithFewerThanNineWordsSaysSoFirst()
{
    Fixture f(tajhMe(5, [](int) { return 0; }), 1);
    f.action("actDokimh")->trigger();
    QCOMPARE(f.erwthseisOriou, 0);
    QCOMPARE(f.mhnymata.size(), 1);
    QVERIFY2(f.mhnymata.first().contains(QStringLiteral("τουλάχιστον 9 λέξεις για μία ερώτηση· το μάθημα έχει 5 "
                                                        "λέξεις")),
             qPrintable(f.mhnymata.first()));
    QVERIFY(f.w->isEnabled());
    const QWidgetList oles = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(oles.cbegin(), oles.cend(), [](QWidget* w) { return w->isVisible(); }), 1);
}

// Ctrl+S within the pause after an edit asks about the same errors the whole
// analysis finds, without running it: the list is renewed after the pause.
void TestEpimeleiaArxeia::saveRightAfterAnEditAsksWithoutTheWholeAnalysis()
{
    QStringList lines = tajhMe(12, [](int r) { return r % 3; });
    lines[3] = QStringLiteral("σωστή1,σωστή1,1,");  // equal spellings
    lines[5] = QStringLiteral("σωστή3,,2,");        // no misspelling
    lines[6] = QStringLiteral("12,λάθος4,0,");      // a number as the word
    lines[7] = QStringLiteral("σωστή2,λάθος5,9,");  // a word twice, a rule that is not there: ΠΡΟΣΟΧΗ
    Fixture f(lines, 2);
    auto sfalmata = [](const QList<ProblhmaEpimeleias>& l) {
        QStringList s;
        for (const ProblhmaEpimeleias& p : l)
            if (p.barythta == Barythta::Sfalma)
                s << p.keimeno;
        return s;
    };
    const QStringList ola = sfalmata(f.w->problhmata());
    QCOMPARE(ola.size(), 3);
    const QList<ProblhmaEpimeleias> grhgora = sfalmataMathimatos(f.m());
    QCOMPARE(sfalmata(grhgora), ola);
    QCOMPARE(grhgora.size(), ola.size()); // nothing but the errors

    // An edit that adds a fourth error, saved at once.
    const QStringList prin = f.problhmata();
    QVERIFY(f.w->findChild<QTableView*>("tblLejeis")->model()->setData(
        f.w->findChild<QTableView*>("tblLejeis")->model()->index(9, 0), QString()));
    f.nai = false;
    QVERIFY(!f.w->apouhkeysh());
    QCOMPARE(f.erwthseis.size(), 1);
    QVERIFY2(f.erwthseis.first().contains(QStringLiteral("4 σφάλματα")), qPrintable(f.erwthseis.first()));
    QVERIFY(f.erwthseis.first().contains(QStringLiteral("Λέξη 10: λείπει η σωστή γραφή")));
    QCOMPARE(f.problhmata(), prin); // not renewed by the save
    QTRY_VERIFY(f.problhmata() != prin);
    QCOMPARE(sfalmata(f.w->problhmata()).size(), 4);
}

// The window shows first with empty icons in their places; the icons come
// once it is painted, and the dictionary starts loading then too.
void TestEpimeleiaArxeia::iconsAndDictionaryComeAfterTheFirstFrame()
{
    auto melani = [](const QIcon& icon) {
        const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0;
        return n;
    };
    Katastash k;
    std::atomic<bool> anoixe = false;
    EpimeleiaSeams s;
    s.lejiko = [&]() -> std::unique_ptr<Lejiko> {
        anoixe = true;
        return nullptr;
    };
    Epimeleia w(k, s);
    QAction* neo = w.findChild<QAction*>("actNeo");
    QCOMPARE(melani(neo->icon()), 0);
    QVERIFY(!anoixe);
    w.show();
    QTRY_VERIFY(melani(neo->icon()) > 0);
    QTRY_VERIFY(anoixe);
}

QTEST_MAIN(TestEpimeleiaArxeia)
#include "test_epimeleia_arxeia.moc"

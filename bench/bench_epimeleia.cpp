// Speed of the lesson editor, printed as rows of a Markdown table:
//   (d) opening the largest lesson the format holds (32,766 rows, 1,000
//       rules) until the window with its table is painted;
//   (e) saving it (both files through the lesson writer and QSaveFile), and
//       Ctrl+S as a whole (its check for errors done, as after the pause);
//   (f) the problem list after one edit of a 1,000-row lesson: the checker's
//       analysis of both files and the list filled;
//   (g) scrolling the largest table by a page, until painted;
//   and, for reference, the problem list of the largest lesson.
//
//   bench-epimeleia [--runs N]    (QT_QPA_PLATFORM=offscreen or xcb)
#include "Epimeleia.h"
#include "Lejiko.h"
#include "eggrafh.h"
#include "katastash.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

QString lejh(QRandomGenerator& gen, int mhkos)
{
    static const QString grammata = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψωάέήίόύώ");
    QString s;
    for (int i = 0; i < mhkos; ++i)
        s += grammata.at(gen.bounded(int(grammata.size())));
    return s;
}

// A class file of `grammes` rows and a rules file of `kanones` rules, in the
// canonical form, in the folder.
QString grapseMathima(const QDir& fakelos, int grammes, int kanones)
{
    QRandomGenerator gen(1253);
    PinakasKeimenwn lejeis(1);
    for (int r = 1; r <= grammes; ++r) {
        const QString swsth = lejh(gen, 8 + gen.bounded(6));
        QString lauos = swsth;
        lauos[gen.bounded(int(lauos.size()))] = u'ι';
        lejeis.append({QString(), swsth, lauos, QString::number(r % (kanones + 1))});
    }
    PinakasKeimenwn k(1);
    for (int r = 1; r <= kanones; ++r) {
        QString kanonas, paradeigmata;
        for (int i = 0; i < 12; ++i)
            kanonas += lejh(gen, 3 + gen.bounded(8)) + u' ';
        for (int i = 0; i < 6; ++i)
            paradeigmata += lejh(gen, 5 + gen.bounded(6)) + QStringLiteral(", ");
        k.append({QString(), kanonas, paradeigmata, lejh(gen, 7)});
    }
    const QString tajh = fakelos.filePath(QStringLiteral("Τάξη Α.txt"));
    SaveFileGrafeas grafeas;
    QString error;
    if (!grafeas.grapse({{tajh, *kanonikhTajh(QStringLiteral("Μέγιστη"), lejeis, KwdikopoihshEggrafhs::Windows1253)},
                         {fakelos.filePath(QStringLiteral("kanones.txt")),
                          *kanonikoiKanones(k, KwdikopoihshEggrafhs::Windows1253)}},
                        &error))
        qFatal("%s", qPrintable(error));
    return tajh;
}

struct Metrhsh {
    QList<double> ms;
    void metra(const std::function<void()>& ergo)
    {
        QElapsedTimer t;
        t.start();
        ergo();
        ms.append(t.nsecsElapsed() / 1e6);
    }
    double median() const
    {
        QList<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.isEmpty() ? 0 : (s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2);
    }
    void typwse(const QString& ti, const QString& stoxos) const
    {
        const auto [lo, hi] = std::minmax_element(ms.begin(), ms.end());
        out << QStringLiteral("| %1 | %2 ms (%3–%4, %5 runs) | %6 |")
                   .arg(ti)
                   .arg(median(), 0, 'f', 1)
                   .arg(*lo, 0, 'f', 1)
                   .arg(*hi, 0, 'f', 1)
                   .arg(ms.size())
                   .arg(stoxos)
            << Qt::endl;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int runs = 15;
    const QStringList args = QApplication::arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());

    QTemporaryDir megisto, xilia;
    const QString megistoPath = grapseMathima(QDir(megisto.path()), kMegistesLejeis, 1000);
    const QString xiliaPath = grapseMathima(QDir(xilia.path()), 1000, 100);

    Katastash k;
    EpimeleiaSeams seams;
    seams.mhnyma = [](QWidget*, const QString&, const QString& text) { qFatal("%s", qPrintable(text)); };
    seams.erwthsh = [](QWidget*, const QString&, const QString&, const QString&) { return true; };
    seams.lejiko = [] { return std::unique_ptr<Lejiko>(); };
    Epimeleia w(k, seams);
    w.resize(1280, 900);
    w.show();
    QApplication::processEvents();
    auto* pinakas = w.findChild<QTableView*>(QStringLiteral("tblLejeis"));

    Metrhsh anoigma, apouhkeysh, ctrlS, ctrlSMesaSthPaush, problhmata, kylish, problhmataMegistou;
    for (int i = 0; i < runs; ++i) {
        anoigma.metra([&] {
            if (!w.anoigma(megistoPath))
                qFatal("open failed");
            w.repaint();
        });
        w.ananewshProblhmatwn();
        problhmataMegistou.metra([&] { w.ananewshProblhmatwn(); });
        QAbstractItemModel* model = pinakas->model();
        model->setData(model->index(i % 100, 0), QStringLiteral("λέξη%1").arg(i));
        w.ananewshProblhmatwn();
        SaveFileGrafeas grafeas;
        QString error;
        apouhkeysh.metra([&] {
            if (!w.mathima().apouhkeysh(megistoPath, grafeas, &error))
                qFatal("%s", qPrintable(error));
        });
        model->setData(model->index(i % 100, 1), QStringLiteral("λάθος%1").arg(i));
        w.ananewshProblhmatwn();
        ctrlS.metra([&] {
            if (!w.apouhkeysh())
                qFatal("save failed");
        });
        // Within the pause after an edit, before the problem list is renewed.
        model->setData(model->index(i % 100, 1), QStringLiteral("λάθοςξ%1").arg(i));
        ctrlSMesaSthPaush.metra([&] {
            if (!w.apouhkeysh())
                qFatal("save failed");
        });
        pinakas->scrollToTop();
        w.repaint();
        for (int s = 0; s < 5; ++s) {
            kylish.metra([&] {
                pinakas->verticalScrollBar()->setValue(pinakas->verticalScrollBar()->value()
                                                       + pinakas->verticalScrollBar()->pageStep());
                pinakas->viewport()->repaint();
            });
        }
    }
    if (!w.anoigma(xiliaPath))
        qFatal("open failed");
    w.ananewshProblhmatwn();
    QAbstractItemModel* model = pinakas->model();
    // Each edit adds a problem or takes one away (an empty misspelling); the
    // list is painted too.
    auto* lista = w.findChild<QWidget*>(QStringLiteral("lstProblhmata"));
    const QString lauos = model->index(500, 1).data(Qt::EditRole).toString();
    for (int i = 0; i < runs * 2; ++i) {
        problhmata.metra([&] {
            model->setData(model->index(500, 1), i % 2 ? lauos : QString());
            w.ananewshProblhmatwn();
            lista->repaint();
        });
    }

    anoigma.typwse(QStringLiteral("(d) editor: open 32,766 rows + 1,000 rules, window painted"), QStringLiteral("≤ 150 ms"));
    apouhkeysh.typwse(QStringLiteral("(e) editor: save it (both files)"), QStringLiteral("≤ 50 ms"));
    ctrlS.typwse(QStringLiteral("(e) editor: Ctrl+S on it, problems already found"), QString());
    ctrlSMesaSthPaush.typwse(QStringLiteral("(e) editor: Ctrl+S on it right after an edit (problem list not yet renewed)"),
                             QString());
    problhmata.typwse(QStringLiteral("(f) editor: one edit on 1,000 rows, problem list painted"), QStringLiteral("≤ 16 ms"));
    kylish.typwse(QStringLiteral("(g) editor: 32,766-row table scrolled a page, painted"), QString());
    problhmataMegistou.typwse(QStringLiteral("(f) editor: problem list of 32,766 rows + 1,000 rules"), QString());
    return 0;
}

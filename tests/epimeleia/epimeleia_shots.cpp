// Renders the lesson editor to PNG files: with a sample lesson, with the
// rules table, and with a lesson that has problems.
//
//   epimeleia_shots <folder> [class file]
//
// Runs offscreen or under a real display; QT_SCALE_FACTOR=2 for a 2× screen.
#include "Epimeleia.h"
#include "PanelProtasewn.h"
#include "katastash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>

namespace {

QTextStream out(stdout);

void save(QWidget* widget, const QString& path)
{
    QApplication::processEvents();
    if (!widget->grab().save(path))
        out << "cannot write " << path << Qt::endl;
    else
        out << path << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        out << "usage: epimeleia_shots <folder> [class file]" << Qt::endl;
        return 2;
    }
    const QDir folder(args.at(1));
    QDir().mkpath(folder.path());
    const QString lesson = args.size() > 2 ? args.at(2)
                                           : QStringLiteral(VRES_SOURCE_DIR) + QStringLiteral("/lessons/Τάξη Β.txt");
    Katastash k;
    EpimeleiaSeams seams;
    seams.mhnyma = [](QWidget*, const QString& title, const QString& text) { out << title << ": " << text << Qt::endl; };
    Epimeleia w(k, seams);
    w.resize(1100, 760);
    w.show();
    if (!w.anoigma(lesson))
        return 1;
    w.protaseis()->perimeneLejiko();
    auto* lejeis = w.findChild<QTableView*>(QStringLiteral("tblLejeis"));
    lejeis->setCurrentIndex(lejeis->model()->index(3, 0));
    save(&w, folder.filePath(QStringLiteral("epimeleia-lejeis.png")));

    w.findChild<QTabWidget*>(QStringLiteral("tabPinakes"))->setCurrentIndex(1);
    save(&w, folder.filePath(QStringLiteral("epimeleia-kanones.png")));
    w.findChild<QTabWidget*>(QStringLiteral("tabPinakes"))->setCurrentIndex(0);

    // Some problems: an empty misspelling, a repeated word, an unknown rule.
    auto* model = lejeis->model();
    model->setData(model->index(1, 1), QString());
    model->setData(model->index(4, 0), model->index(2, 0).data(Qt::EditRole));
    model->setData(model->index(6, 2), QStringLiteral("99"));
    w.ananewshProblhmatwn();
    lejeis->setCurrentIndex(model->index(6, 2));
    save(&w, folder.filePath(QStringLiteral("epimeleia-problhmata.png")));
    return 0;
}

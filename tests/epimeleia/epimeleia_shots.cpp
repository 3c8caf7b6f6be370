// Renders the lesson editor to PNG files: with a sample lesson, with the
// rules table, and with a lesson that has problems.
//
//   epimeleia_shots [--small] <folder> [class file]
//
// --small: 256 colours, for the pictures of the README.
// Runs offscreen or under a real display; QT_SCALE_FACTOR=2 for a 2× screen.
#include "EllhnikaQt.h"
#include "Epimeleia.h"
#include "PanelProtasewn.h"
#include "katastash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>

namespace {

QTextStream out(stdout);
bool small = false;

void save(QWidget* widget, const QString& path)
{
    // A notice shown above the table is laid out over a few rounds of
    // layout requests (its label, its frame, the window).
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    QImage image = widget->grab().toImage();
    // A palette of 256 colours keeps the README's pictures small.
    if (small)
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!image.save(path, nullptr, 9))
        out << "cannot write " << path << Qt::endl;
    else
        out << path << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    EllhnikaQt ellhnika;
    QApplication::installTranslator(&ellhnika);
    QStringList args = QApplication::arguments();
    small = args.removeAll(QStringLiteral("--small")) > 0;
    if (args.size() < 2) {
        out << "usage: epimeleia_shots [--small] <folder> [class file]" << Qt::endl;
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

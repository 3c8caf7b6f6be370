#include "EllhnikaQt.h"
#include "Epimeleia.h"
#include "katastash.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    EllhnikaQt ellhnika;
    QApplication::installTranslator(&ellhnika);
    QApplication::setApplicationName(QStringLiteral("vres-to-lathos-epimeleia"));
    QApplication::setDesktopFileName(QStringLiteral("gr.vrestolathos.VresToLathos.Epimeleia"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/eikones/icon/vres-to-lathos-64.png")));

    // The lesson state of the program, which the drill window of "Δοκιμή" uses.
    Katastash k;
    ArxikhEpanafora(k);
    Epimeleia epimeleia(k);
    const QStringList orismata = QApplication::arguments().mid(1);
    if (!orismata.isEmpty())
        epimeleia.anoigma(orismata.first());
    epimeleia.show();
    return app.exec();
}

#include "Form1.h"
#include "katastash.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vres-to-lathos"));
    // No display name: Qt would append it to every caption, the prompt's too.
    QApplication::setDesktopFileName(QStringLiteral("vres-to-lathos"));

    QIcon eikonidio;
    for (int megethos : {16, 24, 32, 48, 64, 128, 256})
        eikonidio.addFile(QStringLiteral(":/eikones/icon/vres-to-lathos-%1.png").arg(megethos), QSize(megethos, megethos));
    QApplication::setWindowIcon(eikonidio);

    // The one lesson state; the start window lives for the whole run and
    // hands the state to every drill window it opens. The program ends when
    // its last window closes, or at once on "ΤΕΛΟΣ".
    Katastash k;
    Form1 arxikh(k);
    arxikh.showMaximized();
    return app.exec();
}

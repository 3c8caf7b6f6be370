#include "Form1.h"
#include "allocator.h"
#include "katastash.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <future>

int main(int argc, char* argv[])
{
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    // The fonts are surveyed while the window is built; the first frame's
    // text waits for them, nothing before it.
    const auto grammatoseires =
        std::async(std::launch::async | std::launch::deferred, prothermanshGrammatoseirwn);

    QApplication::setApplicationName(QStringLiteral("vres-to-lathos"));
    // No display name: Qt would append it to every caption, the prompt's too.
    // The desktop file's id, so that a desktop matches the window to it.
    QApplication::setDesktopFileName(QStringLiteral("gr.vrestolathos.VresToLathos"));

    // The one lesson state; the start window lives for the whole run and
    // hands the state to every drill window it opens. The program ends when
    // its last window closes, or at once on "ΤΕΛΟΣ".
    Katastash k;
    Form1 arxikh(k);

    // X11 is sent every size of the window icon at show; the desktops that
    // draw larger icons take them from the installed theme. Read as PNG
    // outright: QIcon::addFile asks every image plugin first, loading them all.
    QIcon eikonidio;
    for (int megethos : {16, 24, 32, 48, 64, 128}) {
        QImageReader reader(QStringLiteral(":/eikones/icon/vres-to-lathos-%1.png").arg(megethos), "png");
        reader.setAutoDetectImageFormat(false);
        eikonidio.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(eikonidio);

    arxikh.showMaximized();
    return app.exec();
}

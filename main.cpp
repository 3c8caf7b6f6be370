#include "EllhnikaQt.h"
#include "Form1.h"
#include "accessible.h"
#include "allocator.h"
#include "fakeloi.h"
#include "fyllomethths.h"
#include "katastash.h"
#include "nhmata.h"
#include "programstart.h"
#include "utf8locale.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <future>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr char kHelp[] = "\
Χρήση: vres-to-lathos [--help] [--version]\n\
Βρες το λάθος: άσκηση ορθογραφίας για τους μαθητές του Δημοτικού. Η επιλογή\n\
της τάξης ξεκινά από τον τρέχοντα φάκελο· εκεί το κουμπί «ΕΝΑΡΞΗ» βρίσκει τα\n\
αρχεία των τάξεων («Τάξη*.txt») και τους κανόνες τους («kanones.txt»).\n\
  --help     αυτό το μήνυμα\n\
  --version  η έκδοση\n\
\n\
Usage: vres-to-lathos [--help] [--version]\n\
Find the mistake: a Greek spelling drill for primary-school pupils. The class\n\
choice starts in the current folder, where the \"ΕΝΑΡΞΗ\" button finds the\n\
class files (\"Τάξη*.txt\") and their rules (\"kanones.txt\").\n\
  --help     this message\n\
  --version  the version\n";

} // namespace

int main(int argc, char* argv[])
{
    useUtf8CharacterType();
    if (answerInfoOptions(argc, argv, "vres-to-lathos", kHelp))
        return 0;
    keepFreedMemoryForReuse();
    holdMessagesUntilConnected("vres-to-lathos");
#ifdef Q_OS_WIN
    // A drive without a medium (a card reader, a DVD drive) answers the drive
    // and folder lists with an error, not with a system message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
#endif
    QApplication app(argc, argv);
    releaseHeldMessages();
    etoimasiaSelidas();
    // The limit prompt's text field has Qt's own context menu.
    EllhnikaQt ellhnika;
    QApplication::installTranslator(&ellhnika);
    // The fonts are surveyed while the window is built; the first frame's
    // text waits for them, nothing before it. Without threads (the browser,
    // whose few fonts need no survey) it is not done at all.
    const auto grammatoseires = std::async(kParallhlh, prothermanshGrammatoseirwn);

    QApplication::setApplicationName(QStringLiteral("vres-to-lathos"));
    const NoSettingsLeft noSettings;
    // The portable ZIP started from its own folder: its lessons lie beside
    // the program.
    if (!exeiTajeis(QDir::currentPath())) {
        const QString deigmata = deigmataDiplaStoProgramma();
        if (!deigmata.isEmpty())
            QDir::setCurrent(deigmata);
    }
    // No display name: Qt would append it to every caption, the prompt's too.
    // A screen reader gets the program's name all the same.
    setAccessibleApplicationName(QStringLiteral("Βρες το λάθος"));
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

    emfanishMegisto(&arxikh);
    return app.exec();
}

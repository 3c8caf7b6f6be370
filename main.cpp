#include "EllhnikaQt.h"
#include "Form1.h"
#include "accessible.h"
#include "allocator.h"
#include "katastash.h"

#include "version.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QList>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
Find the mistake: a Greek spelling drill for primary-school pupils. The window\n\
opens in the current folder, where \"ΕΝΑΡΞΗ\" finds the class files\n\
(\"Τάξη*.txt\") and their rules (\"kanones.txt\").\n\
  --help     this message\n\
  --version  the version\n";

// --help and --version are answered before any window exists, so that they
// need no display. Every other argument is left to Qt.
bool answerInfoOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vres-to-lathos %s (%s)\n", VRES_VERSION, VRES_RELEASE_DATE);
            return true;
        }
    }
    return false;
}

// While QApplication connects to the display, Qt's messages are held back.
// If it cannot connect, Qt ends the process with a fatal message and an
// abort, advising to reinstall; instead the user reads one line and the
// exit code is 1. Once connected, the held messages go out as usual.
struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
QList<HeldMessage> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("vres-to-lathos: δεν βρέθηκε οθόνη για το παράθυρο· ξεκινήστε το από την επιφάνεια"
                   " εργασίας. / no display to open the window on; start it from a desktop session.\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append({type, context.category, text});
}

void releaseMessages(QtMessageHandler previous)
{
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category);
        previous(m.type, context, m.text);
    }
    heldMessages.clear();
}

} // namespace

int main(int argc, char* argv[])
{
    if (answerInfoOptions(argc, argv))
        return 0;
    keepFreedMemoryForReuse();
    const QtMessageHandler previousHandler = qInstallMessageHandler(holdMessage);
#ifdef Q_OS_WIN
    // A drive without a medium (a card reader, a DVD drive) answers the drive
    // and folder lists with an error, not with a system message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
#endif
    QApplication app(argc, argv);
    releaseMessages(previousHandler);
    // The limit prompt's text field has Qt's own context menu.
    EllhnikaQt ellhnika;
    QApplication::installTranslator(&ellhnika);
    // The fonts are surveyed while the window is built; the first frame's
    // text waits for them, nothing before it.
    const auto grammatoseires =
        std::async(std::launch::async | std::launch::deferred, prothermanshGrammatoseirwn);

    QApplication::setApplicationName(QStringLiteral("vres-to-lathos"));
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

    arxikh.showMaximized();
    return app.exec();
}

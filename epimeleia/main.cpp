#include "EllhnikaQt.h"
#include "Epimeleia.h"
#include "fakeloi.h"
#include "katastash.h"
#include "programstart.h"
#include "utf8locale.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace {

constexpr char kHelp[] = "\
Χρήση: vres-to-lathos-epimeleia [--help] [--version] [ΑΡΧΕΙΟ]\n\
Βρες το λάθος — Επιμέλεια μαθημάτων: φτιάχνει και διορθώνει τα αρχεία των\n\
τάξεων («Τάξη*.txt») και τους κανόνες τους («kanones.txt»). Με ΑΡΧΕΙΟ ανοίγει\n\
αυτό το αρχείο τάξης μαζί με τους κανόνες του φακέλου του.\n\
  --help     αυτό το μήνυμα\n\
  --version  η έκδοση\n\
\n\
Usage: vres-to-lathos-epimeleia [--help] [--version] [FILE]\n\
Find the mistake, lesson editor: makes and mends the class files (\"Τάξη*.txt\")\n\
and their rules (\"kanones.txt\"). With FILE it opens that class file together\n\
with the rules of its folder.\n\
  --help     this message\n\
  --version  the version\n";

} // namespace

int main(int argc, char* argv[])
{
    useUtf8CharacterType();
    if (answerInfoOptions(argc, argv, "vres-to-lathos-epimeleia", kHelp))
        return 0;
    holdMessagesUntilConnected("vres-to-lathos-epimeleia");
    QApplication app(argc, argv);
    releaseHeldMessages();
    EllhnikaQt ellhnika;
    QApplication::installTranslator(&ellhnika);
    QApplication::setApplicationName(QStringLiteral("vres-to-lathos-epimeleia"));
    const NoSettingsLeft noSettings;
    QApplication::setDesktopFileName(QStringLiteral("gr.vrestolathos.VresToLathos.Epimeleia"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/eikones/icon/vres-to-lathos-epimeleia-64.png")));

    // Started where no class files are (the Start menu, the desktop's
    // menu), the editor opens on the teacher's own folder in Documents,
    // made at its first start: the installed samples cannot be written.
    const QStringList orismata = QApplication::arguments().mid(1);
    if (orismata.isEmpty() && !exeiTajeis(QDir::currentPath())) {
        const QString fakelos = fakelosDaskalou();
        if (!fakelos.isEmpty())
            QDir::setCurrent(fakelos);
    }

    // The lesson state of the program, which the drill window of "Δοκιμή" uses.
    Katastash k;
    ArxikhEpanafora(k);
    Epimeleia epimeleia(k);
    if (!orismata.isEmpty())
        epimeleia.anoigma(orismata.first());
    epimeleia.show();
    return app.exec();
}

/*
 * Answers the information options, holds back Qt's messages during startup, and clears what Qt
 * stored under its own settings name. Holding swaps in a handler that queues messages in
 * file-level state; releasing puts the previous handler back and replays the queue in order. The
 * settings object notes in its constructor whether entries already exist, and its destructor
 * deletes only if there were none.
 */
#include "programstart.h"

#include "version.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

bool answerInfoOptions(int argc, char* argv[], const char* program, const char* help)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(help, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s (%s)\n", program, VRES_VERSION, VRES_RELEASE_DATE);
            return true;
        }
    }
    return false;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler previousHandler = nullptr;
const char* programName = "";

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: δεν βρέθηκε οθόνη για το παράθυρο· ξεκινήστε το από την επιφάνεια"
                     " εργασίας. / no display to open the window on; start it from a desktop session.\n",
                     programName);
        std::fflush(stderr);
        // Returning would let Qt abort the process. _Exit runs no destructors or exit handlers and
        // need not flush streams, hence the fflush before it.
        std::_Exit(1);
    }
    heldMessages.append({type, context.category, text});
}

} // namespace

void holdMessagesUntilConnected(const char* program)
{
    programName = program;
    previousHandler = qInstallMessageHandler(holdMessage);
}

// Needs holdMessagesUntilConnected() first: previousHandler is null until then.
void releaseHeldMessages()
{
    // Restored before the replay, so that a message logged meanwhile goes straight out instead of
    // growing the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category);
        previousHandler(m.type, context, m.text);
    }
    heldMessages.clear();
}

namespace {

QSettings* qtProject()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"));
}

} // namespace

NoSettingsLeft::NoSettingsLeft()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vres-to-lathos"));
#ifdef Q_OS_WASM
    // The page's storage is the browser's; no file dialog writes there.
    htan_ = true;
#else
    const std::unique_ptr<QSettings> qt(qtProject());
    htan_ = !qt->allKeys().isEmpty() || !qt->childGroups().isEmpty();
#endif
}

NoSettingsLeft::~NoSettingsLeft()
{
    if (htan_)
        return;
#ifdef Q_OS_WIN
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat).remove(QStringLiteral("QtProject"));
#else
    const std::unique_ptr<QSettings> qt(qtProject());
    const QString arxeio = qt->fileName();
    qt->clear();
    // Writes the cleared state now, so that the QSettings destructor has no pending change that
    // could create the file again after its removal.
    qt->sync();
    QFile::remove(arxeio);
#endif
}

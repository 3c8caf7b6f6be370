/*
 * Finds the sample lessons and makes the teacher's folder from them. Each place for the samples
 * goes through meTajeis, so a folder without class files counts as missing and the search moves
 * on. A teacher's folder that exists is returned untouched; samples are copied only while it is
 * being made.
 */
#include "fakeloi.h"

#include "onomata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString meTajeis(const QString& fakelos)
{
    return exeiTajeis(fakelos) ? QDir::cleanPath(fakelos) : QString();
}

} // namespace

bool exeiTajeis(const QString& fakelos)
{
    // The empty name is ruled out first, because QDir would take it as the current folder.
    return !fakelos.isEmpty() && !tajeisFakelou(QDir(fakelos)).isEmpty();
}

QString deigmataDiplaStoProgramma()
{
#ifdef Q_OS_WASM
    // The page chooses its own lesson folder.
    return {};
#else
    return meTajeis(QCoreApplication::applicationDirPath() + QStringLiteral("/lessons"));
#endif
}

QString fakelosDeigmatwn()
{
    QString f = deigmataDiplaStoProgramma();
    // The cleaned path has no ".." left: from /usr/bin it is /usr/share/vres-to-lathos/lessons.
    if (f.isEmpty())
        f = meTajeis(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vres-to-lathos/lessons"));
#ifdef VRES_DEIGMATA
    if (f.isEmpty())
        f = meTajeis(QStringLiteral(VRES_DEIGMATA));
#endif
    return f;
}

QString fakelosDaskalou(const QString& eggrafa, const QString& deigmata)
{
    // Without this the folder would be made relative to the current one.
    if (eggrafa.isEmpty())
        return {};
    const QString fakelos = QDir(eggrafa).filePath(kFakelosDaskalou);
    if (QFileInfo(fakelos).isDir())
        return fakelos;
    // Made under another name and renamed when whole: a start cut short
    // leaves no half-filled folder that would never be filled again.
    const QString prosorinos = fakelos + QStringLiteral(".new");
    // Clears what an earlier start cut short has left; QFile::copy does not write over an existing
    // file.
    QDir(prosorinos).removeRecursively();
    if (!QDir().mkpath(prosorinos))
        return {};
    if (!deigmata.isEmpty()) {
        const QDir apo(deigmata);
        for (const QString& onoma : apo.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            const QString neo = QDir(prosorinos).filePath(onoma);
            // A copy of a read-only sample is the teacher's to change.
            if (QFile::copy(apo.filePath(onoma), neo))
                QFile::setPermissions(neo, QFile::permissions(neo) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    // The rename can fail because another start made the folder meanwhile; then that one is used
    // and this copy removed.
    if (!QDir().rename(prosorinos, fakelos)) {
        QDir(prosorinos).removeRecursively();
        return QFileInfo(fakelos).isDir() ? fakelos : QString();
    }
    return fakelos;
}

QString fakelosDaskalou()
{
    return fakelosDaskalou(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), fakelosDeigmatwn());
}

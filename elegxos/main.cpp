/*
 * Hands the arguments to KanonikhMorfh or ElegxosDiadromwn, chosen by the first of them, lets it
 * print through two UTF-8 text streams over stdout and stderr, and returns its result as the exit
 * code.
 */
#include "anafora.h"
#include "exodos.h"
#include "kanonikh.h"
#include "utf8locale.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    useUtf8CharacterType();
    QCoreApplication app(argc, argv);
    ExodosKeimenou exodos(stdout);
    ExodosKeimenou sfalmata(stderr);
    QTextStream out(&exodos);
    QTextStream err(&sfalmata);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const QStringList orismata = app.arguments().mid(1);
    int kwdikos;
    // With no arguments value(0) is an empty string, so the other branch runs.
    if (orismata.value(0) == u"--canonical") {
        kwdikos = KanonikhMorfh(orismata.mid(1), out, err);
    } else {
#ifdef Q_OS_UNIX
        // The bytes as given: a name that is not valid UTF-8 would not
        // survive the way through a QString.
        QList<QByteArray> native;
        for (int i = 1; i < argc; ++i)
            native << QByteArray(argv[i]);
        kwdikos = ElegxosDiadromwn(native, out, err);
#else
        kwdikos = ElegxosDiadromwn(orismata, out, err);
#endif
    }
    out.flush();
    err.flush();
    return kwdikos;
}

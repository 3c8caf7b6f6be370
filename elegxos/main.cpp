#include "anafora.h"
#include "kanonikh.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const QStringList orismata = app.arguments().mid(1);
    const int kwdikos = orismata.value(0) == u"--canonical" ? KanonikhMorfh(orismata.mid(1), out, err)
                                                            : ElegxosDiadromwn(orismata, out, err);
    out.flush();
    err.flush();
    return kwdikos;
}

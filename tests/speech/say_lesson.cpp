// Prints what the drill says of each row of a class file, read by the
// drill's reader, one row a line, tab-separated: the correct form, the
// misspelled form, each spelled letter by letter, and the result of a wrong
// answer.
//     say_lesson CLASS_FILE
#include "anagnwsh.h"
#include "grammata.h"
#include "katastash.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: say_lesson CLASS_FILE\n";
        return 2;
    }
    Katastash k;
    k.ArxeioTajhs = args.at(1);
    ApotelesmaTajhs tajh;
    FileError error;
    if (!DiabasmaArxeiouTajhs(k, tajh, &error)) {
        err << args.at(1) << ": " << describeFileError(error) << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (int r = 1; r < k.Grammh; ++r) {
        const QString& sosth = k.Pinakas[r][1];
        const QString& lauos = k.Pinakas[r][2];
        out << sosth << '\t' << lauos << '\t' << GrammaGramma(sosth) << '\t' << GrammaGramma(lauos) << '\t'
            << ProtashApotelesmatos(false, 1, sosth, lauos) << '\n';
    }
    return 0;
}

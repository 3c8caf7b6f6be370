#pragma once

#include "analysh.h"

#include <QTextStream>

#include <QByteArray>
#include <QList>

// A problem as the report prints it, in the form compilers use so that grep
// and editors find the line: "Τάξη Β.txt:14: ΣΦΑΛΜΑ: …", or
// "Τάξη Β.txt: ΣΦΑΛΜΑ: …" when it belongs to no one line.
QString grammhProblhmatos(const QString& diadromh, const Problhma& p);

// One file's report: a heading with its path, what was read (indented by two
// blanks), one problem a line, and a summary line.
QStringList grammesAnaforas(const AnaforaArxeiou& a);

QString keimenoBohueias();
QString keimenoEkdoshs();

// Checks the PATHs of a command line (without the program name) and writes
// the reports to out, complaints about the arguments to err. "-" is a class
// file read from standard input. A path that does not exist does not stop
// the others. Returns the exit code: 2 for bad arguments (also when the other
// paths were checked), else 1 when a file has an error, else 0.
int ElegxosDiadromwn(const QStringList& orismata, QTextStream& out, QTextStream& err);
// The same on the arguments' bytes as the system gave them, so that a path
// that is not valid UTF-8 can still be opened.
int ElegxosDiadromwn(const QList<QByteArray>& orismata, QTextStream& out, QTextStream& err);

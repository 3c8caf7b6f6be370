#pragma once

#include "analysh.h"

#include <QTextStream>

// A problem as the report prints it: "γραμμή 14: ΣΦΑΛΜΑ: …", or
// "όλο το αρχείο: ΣΦΑΛΜΑ: …" when it belongs to no one line.
QString grammhProblhmatos(const Problhma& p);

// One file's report: a heading with its path, what was read, one problem a
// line (indented by two blanks), and a summary line.
QStringList grammesAnaforas(const AnaforaArxeiou& a);

QString keimenoBohueias();

// Checks the PATHs of a command line (without the program name) and writes
// the reports to out, complaints about the arguments to err. Returns the exit
// code: 0 when no file has an error, 1 when one has, 2 for bad arguments.
int ElegxosDiadromwn(const QStringList& orismata, QTextStream& out, QTextStream& err);

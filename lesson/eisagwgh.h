#pragma once

// Words from elsewhere: cells copied from a spreadsheet, .csv and .tsv
// files, and the word lists of flash-card programs (.kvtml).

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

using Kelia = QList<QStringList>;

// The separator of a spreadsheet's text: a tab where any line has one, else
// the one of semicolon and comma that most lines have (outside quotes).
QChar diaxwristhsKeimenou(const QString& keimeno);

// The rows of cells of the text, split at the separator (found when none is
// given) and at line ends outside quotes; a quoted cell ("…", with "" for a
// quote inside) loses its quotes; empty lines are left out.
Kelia keliaKeimenou(const QString& keimeno, QChar diaxwrisths = QChar());

// A .csv, .tsv (UTF-8 or Windows-1253) or .kvtml file as rows of cells: of a
// .kvtml list, each entry's first text, one cell a row. nullopt and the
// reason in Greek when it cannot be read.
std::optional<Kelia> keliaArxeiou(const QString& diadromh, QString* error);

// Whether the file is one keliaArxeiou reads (by its suffix).
bool arxeioLejewn(const QString& diadromh);

// Whether a first row looks like the header of a table rather than a word:
// "Σωστή", "Λάθος", "Κανόνας", or a word without any Greek letter.
bool moiaziMeEpikefalida(const QStringList& grammh);

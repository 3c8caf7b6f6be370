#pragma once

#include <QStringList>
#include <QTextStream>

// "--canonical [--utf8] IN OUT": checks IN as the checker does (the same
// report and exit code) and writes what the drill reads of it to OUT in the
// canonical form (Windows-1253 with CR LF, or UTF-8 with --utf8), through the
// lesson writer. IN named kanones.txt is a rules file, anything else a class
// file. OUT is not written, and the exit code is 1, when it cannot be.
// orismata: what follows "--canonical".
int KanonikhMorfh(const QStringList& orismata, QTextStream& out, QTextStream& err);

#pragma once

#include "katastash.h"
#include "keimeno.h"

// What a reading of the class file tells the drill window besides the table.
struct ApotelesmaTajhs {
    QString Titlos;                 // line 1, unchanged
    int DhlwmenesGrammes = 0;       // N, the count on line 2
    bool MhnymaMhEyreshs = false;   // limit word given but never met: the message is due
};

// Reads a class file from its lines: title, N, a new Pinakas, GemismaPinaka.
// The table has rows 0..N and grows when the body holds more rows, so N never
// limits the reading; a huge N is not allocated beyond what the body can hold.
ApotelesmaTajhs DiabasmaTajhs(Katastash& k, LineSource& grammes);

// Fills Pinakas from the body: comma-ended fields three to a row, a field may
// run across line ends, and the reading stops after the limit word once more
// than twenty rows are reached. The limit word is compared in NFC, as the
// file's text is.
void GemismaPinaka(Katastash& k, LineSource& grammes);

// Reads the rules file from its lines: M from line 1, a new PinakasKanonvn,
// GemismaPinakaKanonvn. A negative M counts as 0.
void DiabasmaKanonvn(Katastash& k, LineSource& grammes);

// Three whole lines per rule. A file that ends early ends the rules: M
// becomes the number of rules whose rule line was there.
void GemismaPinakaKanonvn(Katastash& k, LineSource& grammes);

// The same readers on the files at ArxeioTajhs and ArxeioKanonvn. They return
// false, with the reason in error, when the file is not read (readFileBytes);
// the state is then as before the call but for Pedio. Memory that runs out
// while the tables are filled also gives false (FileFault::NoMemory), with
// the table of that file empty.
bool DiabasmaArxeiouTajhs(Katastash& k, ApotelesmaTajhs& apotelesma, FileError* error = nullptr);
bool DiabasmaArxeiouKanonvn(Katastash& k, FileError* error = nullptr);

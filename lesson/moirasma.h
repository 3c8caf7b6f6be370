#pragma once

#include "katastash.h"

#include <array>

// The number of rows a deal can draw from: the complete rows of the reading.
inline int oloklhromenesGrammes(const Katastash& k) { return std::max(k.Grammh - 1, 0); }

// Empties the nine slots of Epiloges.
void Mhdenismos(Katastash& k);

// The repeat check: puts Tyxaios into the first empty slot, or, when an
// earlier slot already holds it, lowers Deikths so that the draw repeats.
void ElegxosGiaEpanalhch(Katastash& k);

// Draws nine different rows into Epiloges, then the position of the
// misspelled word. Needs at least nine complete rows (otherwise the draw
// could never end) and returns false, touching nothing, without them.
bool KlhrwshErwthshs(Katastash& k);

// The nine texts of the question: the misspelled form at UeshLauous, the
// correct spelling elsewhere. Sets SosthLejh and AriumosKanona.
std::array<QString, 9> LejeisErwthshs(Katastash& k);

// Judges Apanthsh against UeshLauous and counts it; clears the answer flag.
// Returns true for a wrong answer (the caller beeps).
bool ElegxosApanthshs(Katastash& k);

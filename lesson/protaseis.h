#pragma once

// Plausible misspellings of a Greek word, from the confusions pupils make:
// ο/ω; η, ι, υ, ει, οι; ε/αι; αυ/αβ/αφ and ευ/εβ/εφ; an accent moved,
// missing, or put on a word of one syllable; a doubled consonant made single
// and a single one doubled (λ μ σ τ π ρ ν κ); γγ/γκ; a final ς written σ.

#include "katastash.h"

#include <QList>
#include <QString>

#include <functional>

struct ProtashLauous {
    QString lejh;   // the misspelled form
    QString eidos;  // the confusion, in Greek: "ο/ω", "τόνος", "λλ/λ"
    int kanonas = 0; // the rule it breaks, 0 when none can be told
};

// The proposals for the correct word, each once and none equal to it, in a
// fixed order (letters from the start of the word, then accents, then
// consonants). The rule of a proposal is the one of `kanones` (rows from 1,
// column 2 the examples) whose example words share the longest ending with
// the word, when that ending holds the changed letters; `lejeis` (rows as the
// lesson's words, column 3 the rule number) add their correct words to the
// examples of their rule.
QList<ProtashLauous> protaseisLauous(const QString& swsth, const PinakasKeimenwn& kanones = {},
                                     const PinakasKeimenwn& lejeis = {});

class KanonesLauwn;
// Whether the misspelling sounds as the word does: αυ and ευ sound αφ, εφ
// before κ π τ χ φ θ σ ξ ψ and αβ, εβ elsewhere, so "γραύουμε" for
// "γράφουμε" does not; the other confusions always keep the sound.
bool kratiTonHxo(const QString& swsth, const QString& lauos);

// The same with the rules and rows already read, for many words.
QList<ProtashLauous> protaseisLauous(const QString& swsth, const KanonesLauwn& kanones);

// The rule whose examples share the longest ending with the word covering
// the part where the two forms differ; 0 when none does.
int kanonasGiaLathos(const QString& swsth, const QString& lauos, const PinakasKeimenwn& kanones,
                     const PinakasKeimenwn& lejeis = {});

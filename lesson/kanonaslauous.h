#pragma once

// Which rule of the folder a misspelling breaks. The rule follows from the
// kind of change (an accent missing or moved, an accent on a word of one
// syllable or inside a vowel pair, a diaeresis, a final ς, a capital, a doubled or single
// consonant, αυ/ευ, γγ/γκ, a vowel for another) and where it lies, matched
// to the rules by what their examples have in common (an ending, a
// beginning, a feature of that kind), and to the rules the lesson's own rows
// with the same change already use. No rule (0) where none clearly fits.

#include "katastash.h"

#include <QList>
#include <QString>
#include <QStringList>

class KanonesLauwn {
public:
    enum class Eidos { Kamia, Tonos, TonosDifthoggou, Monosyllabh, Diairesh, TelikoS, Kefalaio, Diplo, AyEy, GgGk, Fwnhen, Allo };

    // What changed between the two forms: its kind and the letters
    // [arxh, telos) of the correct form, lower case and without accents.
    struct Allagh {
        Eidos eidos = Eidos::Kamia;
        int arxh = 0, telos = 0;
        QString lejh;   // the correct form, lower case and without accents
        QString tonos;  // the same with its accents
    };
    static Allagh allagh(const QString& swsth, const QString& lauos);

    // kanones: the rules table (rows from 1: text, examples, exceptions);
    // lejeis: the lesson's rows (correct, misspelled, rule).
    KanonesLauwn(const PinakasKeimenwn& kanones, const PinakasKeimenwn& lejeis);

    // The rule, 0 when none clearly fits. Rows of the lesson for the same
    // correct word do not count.
    int kanonas(const QString& swsth, const QString& lauos) const;

private:
    struct Profil {
        QStringList paradeigmata; // lower case, without accents
        QStringList meTono;       // as written, lower case
        QStringList ejaireseis;   // the exceptions, without accents
        QString telos, arxh;      // the ending, the beginning most examples share
        QString telosMeTono;      // the ending they share, accents and all
        QString telosMisou, arxhMisou; // the ending, the beginning half of them share
        QList<Eidos> eidh;        // the kinds of change it speaks of
        bool genikos = false;     // of one kind wherever it lies
    };
    struct Grammh {
        Allagh allagh;
        int kanonas;
    };
    QList<Profil> profil_; // index = rule number
    QList<Grammh> grammes_;
};

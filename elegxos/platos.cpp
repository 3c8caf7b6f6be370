/*
 * Estimates how wide and how tall a text will be drawn, from tables of advances and kerning.
 * Character and pair lookups are summed in font units and turned into pixels once per text; the
 * word fitting and the line wrapping both build on that width. The lookups are binary searches, so
 * the included tables must stay sorted, the pairs by first and then second character.
 */
#include "platos.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

struct Platos {
    char16_t c;
    short kanoniko; // Liberation Sans Regular, font units
    short entono;   // Liberation Sans Bold
};

struct Zeygos {
    char16_t a, b;
    short kanoniko;
    short entono;
};

// Written by test_platos (VRES_PLATOS_OUT=elegxos/platos_pinakas.inc), sorted by character.
constexpr Platos kPlath[] = {
#include "platos_pinakas.inc"
};
constexpr Zeygos kZeygh[] = {
#define VRES_PLATOS_ZEYGH
#include "platos_pinakas.inc"
#undef VRES_PLATOS_ZEYGH
};
constexpr quint32 kEkdosh =
#define VRES_PLATOS_EKDOSH
#include "platos_pinakas.inc"
#undef VRES_PLATOS_EKDOSH
    ;

constexpr double kMonades = 2048;       // font units to the em
constexpr double kYpsosGrammhs = 2288;  // ascent + descent, font units
constexpr double kPixelSeStigmh = 96.0 / 72.0;

} // namespace

quint32 ekdoshPinakaPlatous()
{
    return kEkdosh;
}

int platosGrammatos(QChar c, bool entona)
{
    const auto it = std::lower_bound(std::begin(kPlath), std::end(kPlath), c.unicode(),
                                     [](const Platos& p, char16_t u) { return p.c < u; });
    if (it != std::end(kPlath) && it->c == c.unicode())
        return entona ? it->entono : it->kanoniko;
    // The second call has c = Ω, so it ends after one step, with 1579 when the table lacks that
    // too.
    if (c.unicode() != 0x03A9)
        return platosGrammatos(QChar(0x03A9), entona);
    return 1579;
}

int kerning(QChar a, QChar b, bool entona)
{
    const auto it = std::lower_bound(std::begin(kZeygh), std::end(kZeygh), std::pair{a.unicode(), b.unicode()},
                                     [](const Zeygos& z, const std::pair<char16_t, char16_t>& p) {
                                         return std::pair{z.a, z.b} < p;
                                     });
    if (it == std::end(kZeygh) || it->a != a.unicode() || it->b != b.unicode())
        return 0;
    return entona ? it->entono : it->kanoniko;
}

double platosKeimenou(const QString& keimeno, bool entona, double points)
{
    double monades = 0;
    QChar prohgoumeno;
    for (const QChar c : keimeno) {
        // A combining mark adds no width and leaves prohgoumeno alone, so the letters around it
        // still kern.
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        monades += platosGrammatos(c, entona);
        if (!prohgoumeno.isNull())
            monades += kerning(prohgoumeno, c, entona);
        prohgoumeno = c;
    }
    return monades * points * kPixelSeStigmh / kMonades;
}

EmfanishLejhs emfanishLejhs(const QString& lejh, const KoytiLejhs& koyti)
{
    // Width grows in step with size, so one measurement at 1 pt serves. At 13 px per pt, 14.25 pt
    // needs 185.25 px of 177; 177 / 13 = 13.61, rounded down to 13.5. At 20 px per pt the result
    // 8.75 is below 9, so the word is elided.
    const double anaStigmh = platosKeimenou(lejh, koyti.entona, 1);
    if (anaStigmh * koyti.points <= koyti.xwros)
        return {koyti.points};
    // The largest quarter point below the design size that fits.
    const double megisto = std::floor(koyti.xwros / anaStigmh * 4) / 4;
    if (megisto >= kMikroterhGrammatoseira)
        return {std::min(megisto, koyti.points - 0.25)};
    return {kMikroterhGrammatoseira, true};
}

Anaptyjh anaptyjhKeimenou(const QString& keimeno, const PlaisioKeimenou& plaisio, double points)
{
    Anaptyjh a;
    const double ypsos = kYpsosGrammhs * points * kPixelSeStigmh / kMonades;
    // Only whole lines count: at 14 pt a line is about 20.9 px high, so 145 px hold 6.
    a.xwroynGrammes = int(plaisio.ypsos / ypsos);
    if (keimeno.isEmpty())
        return a;
    // Greedy wrapping at blanks, as a label wraps at word boundaries.
    const double keno = platosKeimenou(QStringLiteral(" "), plaisio.entona, points);
    double grammh = 0;
    a.grammes = 1;
    for (const QString& lejh : keimeno.split(u' ')) {
        const double platos = platosKeimenou(lejh, plaisio.entona, points);
        a.lejhPlateia = a.lejhPlateia || platos > plaisio.platos;
        // The first test keeps a too wide word from leaving an empty line before it. With 150 px
        // used, a 5 px blank and a 60 px word, 215 exceeds 209 and the word starts a new line.
        if (grammh > 0 && grammh + keno + platos > plaisio.platos) {
            ++a.grammes;
            grammh = platos;
        } else {
            grammh += (grammh > 0 ? keno : 0) + platos;
        }
    }
    return a;
}

/*
 * Makes misspellings of a word by running fixed confusions over it: letter swaps, accents, double
 * consonants, then a final ς. It works on a composed small-letter copy, a bare copy for matching
 * and the list of vowel sounds, all indexed by the same positions. Each candidate passes one
 * filter that restores the capital and drops repeats, and the rules are looked up once the list is
 * complete. A separate check tells whether a misspelling still sounds like the word.
 */
#include "protaseis.h"

#include "fwnhenta.h"
#include "kanonaslauous.h"
#include "keimeno.h"

#include <QSet>

#include <algorithm>

namespace {

using namespace fwnhenta;

// One swap in one direction, so a confusion needs a row each way. The label follows the direction,
// except that ο and ω share "ο/ω". The order of the rows is the order of the proposals at one
// position.
struct Antikatastash {
    const char16_t* apo;
    const char16_t* se;
    const char16_t* eidos;
};

// On bare letters; a vowel group must be a whole sound of the word.
constexpr Antikatastash kAntikatastaseis[] = {
    {u"ο", u"ω", u"ο/ω"},      {u"ω", u"ο", u"ο/ω"},
    {u"η", u"ι", u"η/ι"},      {u"η", u"υ", u"η/υ"},     {u"η", u"ει", u"η/ει"},   {u"η", u"οι", u"η/οι"},
    {u"ι", u"η", u"ι/η"},      {u"ι", u"υ", u"ι/υ"},     {u"ι", u"ει", u"ι/ει"},   {u"ι", u"οι", u"ι/οι"},
    {u"υ", u"η", u"υ/η"},      {u"υ", u"ι", u"υ/ι"},     {u"υ", u"ει", u"υ/ει"},   {u"υ", u"οι", u"υ/οι"},
    {u"ει", u"η", u"ει/η"},    {u"ει", u"ι", u"ει/ι"},   {u"ει", u"υ", u"ει/υ"},   {u"ει", u"οι", u"ει/οι"},
    {u"οι", u"η", u"οι/η"},    {u"οι", u"ι", u"οι/ι"},   {u"οι", u"υ", u"οι/υ"},   {u"οι", u"ει", u"οι/ει"},
    {u"ε", u"αι", u"ε/αι"},    {u"αι", u"ε", u"αι/ε"},
    {u"αυ", u"αβ", u"αυ/αβ"},  {u"αυ", u"αφ", u"αυ/αφ"}, {u"αβ", u"αυ", u"αβ/αυ"}, {u"αφ", u"αυ", u"αφ/αυ"},
    {u"ευ", u"εβ", u"ευ/εβ"},  {u"ευ", u"εφ", u"ευ/εφ"}, {u"εβ", u"ευ", u"εβ/ευ"}, {u"εφ", u"ευ", u"εφ/ευ"},
    {u"γγ", u"γκ", u"γγ/γκ"},  {u"γκ", u"γγ", u"γκ/γγ"},
};

constexpr char16_t kDiplaSymfwna[] = u"λμστπρνκ";

// Where the replacement of a vowel group takes the accent: the second
// letter of ει, οι, αι, ου, the vowel of αβ, αφ, εβ, εφ.
int ueshTonou(const QString& se)
{
    // "ει" gives 1, "αβ" gives 0 and "γκ" gives -1, which means no place for an accent.
    if (se.size() == 2 && fwnhen(se[0]) && fwnhen(se[1]))
        return 1;
    return fwnhen(se[0]) ? 0 : -1;
}

} // namespace

int kanonasGiaLathos(const QString& swsth, const QString& lauos, const PinakasKeimenwn& kanones,
                     const PinakasKeimenwn& lejeis)
{
    // Reads all rules and rows for this one answer; for many words, build one KanonesLauwn and
    // keep it.
    return KanonesLauwn(kanones, lejeis).kanonas(swsth, lauos);
}

QList<ProtashLauous> protaseisLauous(const QString& swsth, const PinakasKeimenwn& kanones,
                                     const PinakasKeimenwn& lejeis)
{
    return protaseisLauous(swsth, KanonesLauwn(kanones, lejeis));
}

QList<ProtashLauous> protaseisLauous(const QString& swsthArxiko, const KanonesLauwn& kl)
{
    const QString arxiko = swsthArxiko.normalized(QString::NormalizationForm_C);
    // Worked on in small letters; a capital first letter is given back.
    const QString swsth = arxiko.toLower();
    // Lower-casing can change the length of some text; the first letters then no longer surely
    // match, and no capital is given back.
    const bool kefalaio = !arxiko.isEmpty() && arxiko[0].isUpper() && swsth.size() == arxiko.size();
    QList<ProtashLauous> lista;
    // Starts with the word itself, so that no confusion can propose the correct spelling.
    QSet<QString> eidh{arxiko};
    auto prosthese = [&](QString lejh, const QString& eidos) {
        if (kefalaio && !lejh.isEmpty())
            lejh[0] = lejh[0].toUpper();
        if (lejh.isEmpty() || eidh.contains(lejh))
            return;
        // The first confusion to reach a form gives it its label; the rule stays 0 until the loop
        // at the end.
        eidh.insert(lejh);
        lista.append({lejh, eidos, 0});
    };
    if (swsth.isEmpty())
        return lista;
    const QString b = bare(swsth);
    const QList<Pyrhnas> p = pyrhnes(swsth);
    // One entry more than the letters, because a replacement may end exactly at the end of the
    // word. In "δεινός" only position 2, the ι, becomes 0: neither ε nor ι is then replaced alone,
    // while "ει" from 1 to 3 is.
    QList<int> arxhHxou(swsth.size() + 1, 1); // 1 where a sound begins (or ends the word)
    QList<int> telosHxou(swsth.size() + 1, 1);
    for (const Pyrhnas& s : p) {
        for (int i = s.arxh + 1; i < s.telos; ++i) {
            arxhHxou[i] = 0;
            telosHxou[i] = 0;
        }
    }

    // Letters for letters.
    for (int i = 0; i < swsth.size(); ++i) {
        if (!arxhHxou[i])
            continue;
        for (const Antikatastash& a : kAntikatastaseis) {
            const QString apo = QString::fromUtf16(a.apo);
            const QString se = QString::fromUtf16(a.se);
            // The match must come first: it keeps i + apo.size() within the word before telosHxou
            // is read.
            if (!QStringView(b).mid(i).startsWith(apo) || !telosHxou[i + apo.size()])
                continue;
            // A vowel group must be one sound: "ει" in "δεινός", not "ε" of it.
            if (fwnhen(apo[0])) {
                const auto s = std::find_if(p.begin(), p.end(), [&](const Pyrhnas& x) { return x.arxh == i; });
                if (s == p.end())
                    continue;
                // "ει" needs a sound of two letters, but "αβ" a sound of one, its α, since the β
                // lies outside the vowel.
                const int mhkosHxou = fwnhen(apo.back()) ? static_cast<int>(apo.size()) : 1;
                if (s->telos - s->arxh != mhkosHxou)
                    continue;
            }
            // The accent goes over to the new letters, perhaps onto another one: "άφ" in
            // "γράφουμε" becomes "αύ", giving "γραύουμε".
            bool tonismeno = false;
            for (int j = i; j < i + apo.size(); ++j)
                tonismeno = tonismeno || exeiTono(swsth[j]);
            QString nea = se;
            if (tonismeno && ueshTonou(se) >= 0)
                nea[ueshTonou(se)] = meTono(nea[ueshTonou(se)]);
            prosthese(swsth.left(i) + nea + swsth.mid(i + apo.size()), QString::fromUtf16(a.eidos));
        }
    }

    // Accents.
    int tonismenos = -1;
    // With more than one accented sound the last one counts.
    for (int s = 0; s < p.size(); ++s)
        for (int i = p[s].arxh; i < p[s].telos; ++i)
            if (exeiTono(swsth[i]))
                tonismenos = s;
    if (tonismenos >= 0) {
        const Pyrhnas& t = p[tonismenos];
        QString xwris = swsth;
        for (int i = t.arxh; i < t.telos; ++i)
            xwris[i] = xwrisTono(xwris[i]);
        prosthese(xwris, QStringLiteral("χωρίς τόνο"));
        // Only the neighbouring syllables are tried, from the form without its accent: "σπίτι" has
        // none before, so it gives just "σπιτί".
        for (const int s : {tonismenos - 1, tonismenos + 1}) {
            if (s < 0 || s >= p.size())
                continue;
            QString allou = xwris;
            allou[p[s].tonos] = meTono(allou[p[s].tonos]);
            prosthese(allou, QStringLiteral("τόνος σε άλλη συλλαβή"));
        }
    } else if (p.size() == 1) {
        QString me = swsth;
        me[p[0].tonos] = meTono(me[p[0].tonos]);
        prosthese(me, QStringLiteral("τόνος σε μονοσύλλαβη"));
    }

    // Double and single consonants.
    for (int i = 0; i + 1 < swsth.size(); ++i) {
        const QChar c = swsth[i];
        if (QStringView(kDiplaSymfwna).contains(c) && swsth[i + 1] == c)
            prosthese(swsth.left(i) + swsth.mid(i + 1), QString(c) + c + u'/' + c);
    }
    // Both ends are left out so that each letter looked at has two neighbours. The τ of "σπιτικό"
    // stands between vowels and gives "σπιττικό".
    for (int i = 1; i + 1 < swsth.size(); ++i) {
        const QChar c = swsth[i];
        if (QStringView(kDiplaSymfwna).contains(c) && fwnhen(swsth[i - 1]) && fwnhen(swsth[i + 1]))
            prosthese(swsth.left(i + 1) + c + swsth.mid(i + 1), QString(c) + u'/' + c + c);
    }

    // Final ς.
    if (swsth.endsWith(u'ς'))
        prosthese(swsth.left(swsth.size() - 1) + u'σ', QStringLiteral("τελικό ς"));

    for (ProtashLauous& pr : lista)
        pr.kanonas = kl.kanonas(arxiko, pr.lejh);
    return lista;
}

bool kratiTonHxo(const QString& swsth, const QString& lauos)
{
    const KanonesLauwn::Allagh a = KanonesLauwn::allagh(swsth, lauos);
    const QString l = bare(lauos.normalized(QString::NormalizationForm_C).toLower().trimmed());
    // Only a change of the αυ/ευ kind can alter the sound; without a letter after the vowel, or
    // with forms of different length, there is nothing to compare.
    if (a.eidos != KanonesLauwn::Eidos::AyEy || l.size() != a.lejh.size() || a.arxh + 1 >= a.lejh.size())
        return true;
    const int i = a.arxh + 1;
    // At the end of the word there is no next letter, and υ counts as β.
    const bool afwno = i + 1 < a.lejh.size() && QStringView(u"κπτχφθσςξψ").contains(a.lejh[i + 1]);
    // True stands for the sound φ, false for β. In "γράφουμε" φ gives true, but υ before ο gives
    // false, so "γραύουμε" is told apart; in "αυτί" υ before τ gives true, as the φ of "αφτί"
    // does.
    auto hxos = [afwno](QChar c) { return c == u'υ' ? afwno : c == u'φ'; };
    return hxos(a.lejh[i]) == hxos(l[i]);
}

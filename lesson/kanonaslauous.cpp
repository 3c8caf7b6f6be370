#include "kanonaslauous.h"

#include "fwnhenta.h"
#include "keimeno.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace fwnhenta;

namespace {

QString mikra(const QString& w)
{
    return w.normalized(QString::NormalizationForm_C).toLower();
}

bool symfwno(QChar c)
{
    return c.isLetter() && !fwnhen(c);
}

QString xwrisDialytika(QString w)
{
    for (QChar& c : w) {
        if (c == u'ϊ')
            c = u'ι';
        else if (c == u'ϋ')
            c = u'υ';
    }
    return w;
}

int tonismenoGramma(const QString& w)
{
    for (int i = 0; i < w.size(); ++i)
        if (exeiTono(w[i]))
            return i;
    return -1;
}

// The vowel sound holding letter i, or -1.
int hxos(const QList<Pyrhnas>& p, int i)
{
    for (int s = 0; s < p.size(); ++s)
        if (i >= p[s].arxh && i < p[s].telos)
            return s;
    return -1;
}

// The words of a list of examples ("η φωνή, η αυλή", "δεν ξέρω"), as
// written: one of each item, the word after an article, else the first.
QStringList lejeisParadeigmatwn(const QString& keimeno)
{
    static const QStringList arura{"ο", "η", "το", "οι", "τα", "των", "του", "της", "τους", "τις",
                                   "ένας", "μια", "μία", "ένα", "εγώ", "εσύ", "αυτός", "αυτή", "αυτό",
                                   "εμείς", "εσείς", "αυτοί", "και", "θα", "να", "ας"};
    QStringList l;
    static const QRegularExpression diaxwristika(QStringLiteral("[,;·:()]"));
    for (const QString& meros : keimeno.split(diaxwristika)) {
        QStringList lejeis;
        QString trexousa;
        for (const QChar c : meros + u' ') {
            if (c.isLetter()) {
                trexousa += c;
            } else if (!trexousa.isEmpty()) {
                lejeis << trexousa.normalized(QString::NormalizationForm_C);
                trexousa.clear();
            }
        }
        if (lejeis.isEmpty())
            continue;
        l << (lejeis.size() > 1 && arura.contains(lejeis.first().toLower()) ? lejeis.last() : lejeis.first());
    }
    return l;
}

// The longest ending (or beginning) that three in four of the words share.
QString koinoMeros(const QStringList& lejeis, bool telos, double meros = 0.75)
{
    if (lejeis.size() < 2)
        return {};
    const int elaxista = std::max(2, static_cast<int>(std::ceil(lejeis.size() * meros)));
    QString kalytero;
    for (int L = 1;; ++L) {
        QHash<QString, int> plhuos;
        for (const QString& w : lejeis)
            if (w.size() >= L)
                ++plhuos[telos ? w.right(L) : w.left(L)];
        QString brethike;
        bool dyo = false;
        for (auto it = plhuos.cbegin(); it != plhuos.cend(); ++it) {
            if (it.value() >= elaxista) {
                dyo = !brethike.isEmpty();
                brethike = it.key();
            }
        }
        if (brethike.isEmpty() || dyo)
            return kalytero;
        kalytero = brethike;
    }
}

} // namespace

KanonesLauwn::Allagh KanonesLauwn::allagh(const QString& swsth, const QString& lauos)
{
    // Of two phrases that differ in one word, that word.
    const QStringList ls = swsth.split(u' ', Qt::SkipEmptyParts);
    const QStringList ll = lauos.split(u' ', Qt::SkipEmptyParts);
    if (ls.size() > 1 && ls.size() == ll.size()) {
        int allh = -1;
        for (int i = 0; i < ls.size(); ++i) {
            if (ls[i] != ll[i]) {
                if (allh >= 0)
                    return {};
                allh = i;
            }
        }
        if (allh >= 0)
            return allagh(ls[allh], ll[allh]);
    }
    const QString s = mikra(swsth.trimmed());
    const QString l = mikra(lauos.trimmed());
    Allagh a;
    if (s.isEmpty() || l.isEmpty())
        return a;
    if (s == l) {
        // A capital first letter written small.
        const QString ss = swsth.trimmed().normalized(QString::NormalizationForm_C);
        const QString ll = lauos.trimmed().normalized(QString::NormalizationForm_C);
        if (!ss.isEmpty() && ss[0].isUpper() && ll[0].isLower() && ss.mid(1) == ll.mid(1)) {
            a.lejh = bare(s);
            a.tonos = s;
            a.eidos = Eidos::Kefalaio;
            a.telos = 1;
        }
        return a;
    }
    const QString bs = bare(s);
    const QString bl = bare(l);
    a.lejh = bs;
    a.tonos = s;
    const int ns = static_cast<int>(bs.size());
    const int nl = static_cast<int>(bl.size());
    auto perioxh = [&](Eidos e, int arxh, int telos) {
        a.eidos = e;
        a.arxh = std::clamp(arxh, 0, ns);
        a.telos = std::clamp(std::max(telos, arxh + 1), a.arxh, ns);
        return a;
    };
    if (bs == bl) {
        const int ts = tonismenoGramma(s);
        const int tl = tonismenoGramma(l);
        // A second accent ("ξανάγράφω"): where it was put.
        auto tonoi = [](const QString& w) { return std::count_if(w.begin(), w.end(), exeiTono); };
        if (tonoi(s) > 0 && tonoi(l) > tonoi(s)) {
            int i = 0;
            while (i < ns && exeiTono(s[i]) == exeiTono(l[i]))
                ++i;
            return perioxh(Eidos::Allo, i, i + 1);
        }
        if (ts < 0)
            return perioxh(Eidos::Monosyllabh, tl, tl + 1);
        if (tl < 0)
            return perioxh(Eidos::Tonos, ts, ts + 1);
        // Moved inside two vowels that one of the forms reads as one sound.
        auto zeygos = [](const QString& w, int i, int j) {
            const QList<Pyrhnas> p = pyrhnes(w);
            const int h = hxos(p, i);
            return h >= 0 && h == hxos(p, j) && p[h].telos - p[h].arxh == 2;
        };
        const bool difuoggos = std::abs(ts - tl) == 1 && (zeygos(s, ts, tl) || zeygos(l, ts, tl));
        return perioxh(difuoggos ? Eidos::TonosDifthoggou : Eidos::Tonos, std::min(ts, tl), std::max(ts, tl) + 1);
    }
    int p = 0;
    while (p < ns && p < nl && bs[p] == bl[p])
        ++p;
    if (xwrisDialytika(bs) == xwrisDialytika(bl))
        return perioxh(Eidos::Diairesh, p, p + 1);
    int q = 0;
    while (q < std::min(ns, nl) - p && bs[ns - 1 - q] == bl[nl - 1 - q])
        ++q;
    const QString rs = bs.mid(p, ns - q - p);
    const QString rl = bl.mid(p, nl - q - p);
    const int b = ns - q;
    if (rs == u"ς" && rl == u"σ" && b == ns)
        return perioxh(Eidos::TelikoS, p, b);
    if (rs.size() + rl.size() == 1) {
        // One consonant more or less: a doubled one made single, or a single one doubled.
        const QChar c = rs.isEmpty() ? rl[0] : rs[0];
        const QString& makry = rs.isEmpty() ? bl : bs;
        if (symfwno(c) && ((p > 0 && makry[p - 1] == c) || (p + 1 < makry.size() && makry[p + 1] == c))) {
            const Eidos e = c == u'γ' ? Eidos::GgGk : Eidos::Diplo;
            if (!rs.isEmpty())
                return p > 0 && bs[p - 1] == c ? perioxh(e, p - 1, p + 1) : perioxh(e, p, p + 2);
            return perioxh(e, p > 0 && bs[p - 1] == c ? p - 1 : p, p > 0 && bs[p - 1] == c ? p : p + 1);
        }
    }
    if (rs.size() == 1 && rl.size() == 1 && p > 0) {
        const QString zeygos = rs + rl;
        if ((bs[p - 1] == u'α' || bs[p - 1] == u'ε')
            && (zeygos == u"υβ" || zeygos == u"βυ" || zeygos == u"υφ" || zeygos == u"φυ"))
            return perioxh(Eidos::AyEy, p - 1, p + 1);
        if (bs[p - 1] == u'γ' && (zeygos == u"γκ" || zeygos == u"κγ"))
            return perioxh(Eidos::GgGk, p - 1, p + 1);
    }
    const bool fwnhenta = std::all_of(rs.begin(), rs.end(), fwnhen) && std::all_of(rl.begin(), rl.end(), fwnhen);
    if (fwnhenta) {
        // Whole vowel sounds: "ει" of "τελειώνω" when its ε went.
        int arxh = p, telos = b;
        for (const Pyrhnas& h : pyrhnes(s)) {
            const bool mesa = b > p ? h.arxh < b && h.telos > p : h.arxh <= p && h.telos >= p && (h.telos > p || h.arxh == p - 1);
            if (mesa) {
                arxh = std::min(arxh, h.arxh);
                telos = std::max(telos, h.telos);
            }
        }
        return perioxh(Eidos::Fwnhen, arxh, telos);
    }
    return perioxh(Eidos::Allo, p, b);
}

namespace {

int koinoTelos(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// The common ending of two words, cut where it would split a vowel pair
// ("ινω" of "πίνω" is not the ending of "μαθαίνω").
int koinoTelosHxwn(const QString& a, const QString& b)
{
    int n = koinoTelos(a, b);
    auto zeygos = [](const QString& w, int i) {
        if (i <= 0 || i >= w.size())
            return false;
        const QChar x = w[i - 1], y = w[i];
        return (y == u'ι' && QStringView(u"αεου").contains(x)) || (y == u'υ' && QStringView(u"αεοη").contains(x));
    };
    while (n > 0 && (zeygos(a, static_cast<int>(a.size()) - n) || zeygos(b, static_cast<int>(b.size()) - n)))
        --n;
    return n;
}

int koinhArxh(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

bool grammatwn(KanonesLauwn::Eidos e)
{
    using E = KanonesLauwn::Eidos;
    return e == E::Fwnhen || e == E::Diplo || e == E::AyEy || e == E::GgGk || e == E::Allo;
}

} // namespace

KanonesLauwn::KanonesLauwn(const PinakasKeimenwn& kanones, const PinakasKeimenwn& lejeis)
{
    const int M = std::max(static_cast<int>(kanones.size()) - 1, 0);
    profil_.resize(M + 1);
    for (int k = 1; k <= M; ++k) {
        Profil& pr = profil_[k];
        const QStringList grammena = kanones[k].size() > 2 ? lejeisParadeigmatwn(kanones[k][2]) : QStringList();
        for (const QString& g : grammena) {
            pr.paradeigmata << bare(g.toLower());
            pr.meTono << g.toLower();
        }
        // The exceptions are words the rule speaks of too, but their
        // endings are not its own.
        if (kanones[k].size() > 3)
            for (const QString& g : lejeisParadeigmatwn(kanones[k][3]))
                pr.ejaireseis << bare(g.toLower());
        pr.telos = koinoMeros(pr.paradeigmata, true);
        pr.telosMeTono = koinoMeros(pr.meTono, true);
        pr.arxh = koinoMeros(pr.paradeigmata, false);
        pr.telosMisou = koinoMeros(pr.paradeigmata, true, 2.0 / 3);
        pr.arxhMisou = koinoMeros(pr.paradeigmata, false, 2.0 / 3);
        if (grammena.isEmpty())
            continue;
        double diplo = 0, ayey = 0, gggk = 0, mono = 0, difuoggos = 0, diairesh = 0, kefalaio = 0, telikoS = 0;
        QList<int> uesseis;
        for (int i = 0; i < grammena.size(); ++i) {
            const QString& w = pr.paradeigmata[i];
            const QString t = grammena[i].toLower();
            bool diplaSymfwna = false;
            for (int j = 0; j + 1 < w.size(); ++j)
                diplaSymfwna = diplaSymfwna || (w[j] == w[j + 1] && QStringView(u"λμνπρστκ").contains(w[j]));
            diplo += diplaSymfwna;
            ayey += w.contains(u"αυ") || w.contains(u"ευ");
            gggk += w.contains(u"γγ") || w.contains(u"γκ");
            const QList<Pyrhnas> p = pyrhnes(t);
            const int tonos = tonismenoGramma(t);
            mono += p.size() <= 1 || tonos < 0;
            const int h = hxos(p, tonos);
            difuoggos += h >= 0 && p[h].telos - p[h].arxh == 2 && tonos == p[h].arxh + 1;
            diairesh += w.contains(u'ϊ') || w.contains(u'ϋ');
            kefalaio += grammena[i][0].isUpper();
            telikoS += w.endsWith(u'ς');
            if (h >= 0 && !uesseis.contains(p.size() - h))
                uesseis << static_cast<int>(p.size() - h);
        }
        // What the examples show: a feature most of them have, where they
        // share no ending or beginning that would tell of letters instead.
        const double N = grammena.size();
        const double poly = 0.8 * N;
        // A rule of one kind of change shows it on words of every ending.
        if ((!pr.telos.isEmpty() && pr.telos != u"ς") || pr.arxh.size() >= 2)
            pr.eidh << Eidos::Fwnhen << Eidos::Diplo << Eidos::AyEy << Eidos::GgGk << Eidos::Allo;
        else if (mono >= poly)
            pr.eidh << Eidos::Monosyllabh;
        else if (difuoggos >= poly)
            pr.eidh << Eidos::TonosDifthoggou;
        else if (diairesh >= poly)
            pr.eidh << Eidos::Diairesh;
        else if (kefalaio >= poly)
            pr.eidh << Eidos::Kefalaio;
        else if (telikoS >= poly && pr.telos == u"ς")
            pr.eidh << Eidos::TelikoS;
        else if (diplo >= poly)
            pr.eidh << Eidos::Diplo;
        else if (ayey >= poly)
            pr.eidh << Eidos::AyEy;
        else if (gggk >= poly)
            pr.eidh << Eidos::GgGk;
        else if (pr.telos.isEmpty() && pr.arxh.isEmpty() && uesseis.size() >= 3)
            pr.eidh << Eidos::Tonos; // accents on every place of the word
        else
            pr.eidh << Eidos::Fwnhen << Eidos::Diplo << Eidos::AyEy << Eidos::GgGk << Eidos::Allo;
        pr.genikos = pr.eidh.size() == 1;
    }
    for (qsizetype r = 1; r < lejeis.size(); ++r) {
        if (lejeis[r].size() < 4)
            continue;
        const int k = numberFromText(lejeis[r][3]);
        if (k < 1 || k > M)
            continue;
        const Allagh a = allagh(lejeis[r][1], lejeis[r][2]);
        if (a.eidos != Eidos::Kamia)
            grammes_.append({a, k});
    }
}

int KanonesLauwn::kanonas(const QString& swsth, const QString& lauos) const
{
    const Allagh a = allagh(swsth, lauos);
    if (a.eidos == Eidos::Kamia)
        return 0;
    const int n = static_cast<int>(a.lejh.size());
    const int apoTelos = n - a.arxh;

    // The rows of the lesson with the same kind of change: a vote each.
    auto pleiopshfia = [](const QHash<int, int>& pshfoi, int elaxista) {
        int ola = 0;
        for (const int v : pshfoi)
            ola += v;
        for (auto it = pshfoi.cbegin(); it != pshfoi.cend(); ++it)
            if (it.value() >= elaxista && it.value() * 3 >= ola * 2)
                return it.key();
        return 0;
    };
    QHash<int, int> eidous;
    for (const Grammh& g : grammes_)
        if (g.allagh.eidos == a.eidos && g.allagh.lejh != a.lejh)
            ++eidous[g.kanonas];

    if (!grammatwn(a.eidos)) {
        // An accent, a diaeresis, a final ς: the one rule whose examples show it.
        int brethike = 0;
        for (int k = 1; k < profil_.size(); ++k) {
            if (profil_[k].genikos && profil_[k].eidh.contains(a.eidos)) {
                if (brethike) {
                    brethike = 0;
                    break;
                }
                brethike = k;
            }
        }
        return brethike ? brethike : pleiopshfia(eidous, 2);
    }

    // Letters: the nearest words, among the lesson's rows with the same
    // change at the same place and the examples of the rules of this kind,
    // by the ending (or beginning) they share with the word, holding the
    // changed letters and one more.
    QHash<int, int> kontinoi;
    int megisto = 0;
    const int mhkosAllaghs = a.telos - a.arxh;
    auto geitonas = [&](const QString& w, const QString& wTonos, int k, const Grammh* g) {
        const Profil& pr = profil_[k];
        // A rule of a beginning (ξανα-, συν-) says nothing of endings, and
        // one of an ending nothing of beginnings.
        const bool telous = pr.telos.size() >= 2, arxhs = pr.arxh.size() >= 2;
        int L = 0;
        if (w == a.lejh) {
            // The word itself, when the change lies where the rule looks.
            const bool ekei = !pr.telos.isEmpty() ? std::max(pr.telos.size(), pr.telosMisou.size()) + 1 >= apoTelos
                : !pr.arxh.isEmpty() ? std::max(pr.arxh.size(), pr.arxhMisou.size()) >= a.telos : true;
            if (ekei)
                L = n + 1;
        } else {
            const int t = koinoTelosHxwn(w, a.lejh);
            const int uesh = static_cast<int>(w.size()) - apoTelos;
            if (t > apoTelos + 1 && (telous || !arxhs)
                && (!g || static_cast<int>(g->allagh.lejh.size()) - g->allagh.arxh == apoTelos)
                && wTonos.mid(uesh, mhkosAllaghs) == a.tonos.mid(a.arxh, mhkosAllaghs))
                L = t;
            const int b = koinhArxh(w, a.lejh);
            // By the beginning only for a rule of a beginning (ξανα-, ευ-, ή-).
            if (a.telos <= 4 && b >= std::max(a.telos, 2) && b > L && !pr.arxh.isEmpty() && (!g || g->allagh.arxh == a.arxh))
                L = b;
        }
        if (L == 0 || L < megisto)
            return;
        if (L > megisto) {
            megisto = L;
            kontinoi.clear();
        }
        ++kontinoi[k];
    };
    for (const Grammh& g : grammes_)
        if (g.allagh.eidos == a.eidos && g.allagh.lejh != a.lejh)
            geitonas(g.allagh.lejh, g.allagh.tonos, g.kanonas, &g);
    for (int k = 1; k < profil_.size(); ++k) {
        if (!profil_[k].eidh.contains(a.eidos))
            continue;
        for (int i = 0; i < profil_[k].paradeigmata.size(); ++i)
            geitonas(profil_[k].paradeigmata[i], profil_[k].meTono[i], k, nullptr);
        if (profil_[k].ejaireseis.contains(a.lejh))
            geitonas(a.lejh, a.tonos, k, nullptr);
    }
    const int apoGeitones = pleiopshfia(kontinoi, 1);

    // The rules whose examples show the same letters at the same place: at
    // least half of them end (or begin) with the letters of the word from the
    // change on (up to its end), and the word has what most of them share.
    // The one whose examples share the most tells; a tie of two does not.
    int mhkosKoinou = -1;
    double kalyteroMeros = 0;
    QList<int> isoi;
    const QString telosLejhs = a.lejh.mid(a.arxh);
    const QString arxhLejhs = a.lejh.left(a.telos);
    for (int k = 1; k < profil_.size(); ++k) {
        const Profil& pr = profil_[k];
        if (!pr.eidh.contains(a.eidos) || pr.genikos || pr.paradeigmata.isEmpty())
            continue;
        const bool telous = pr.telos.size() >= 2, arxhs = pr.arxh.size() >= 2;
        for (const bool telos : {true, false}) {
            if (telos ? arxhs && !telous : telous && !arxhs)
                continue;
            // What two in three of them share, or else three in four.
            const QString& koino = telos ? pr.telosMisou : pr.arxhMisou;
            const QString& koino75 = telos ? pr.telos : pr.arxh;
            auto exei = [&](const QString& m) { return telos ? a.lejh.endsWith(m) : a.lejh.startsWith(m); };
            const bool olo = exei(koino);
            if ((!olo && !exei(koino75)) || (!telos && a.telos > 4))
                continue;
            // The change lies in what they share, or just before it.
            const int ftanei = static_cast<int>((olo ? koino : koino75).size());
            if ((telos && telous && apoTelos > ftanei + 1) || (!telos && (ftanei < 2 || a.arxh > ftanei)))
                continue;
            // Their accent counts where it is part of what they share.
            const bool tonosTelous = pr.telosMeTono.size() >= apoTelos
                && std::any_of(pr.telosMeTono.begin(), pr.telosMeTono.end(), exeiTono);
            int idia = 0;
            for (int i = 0; i < pr.paradeigmata.size(); ++i) {
                const QString& e = pr.paradeigmata[i];
                if (telos ? e.endsWith(telosLejhs) : e.startsWith(arxhLejhs)) {
                    // The accent of the changed letters too (-ία, -ιά).
                    const int uesh = telos ? static_cast<int>(e.size()) - apoTelos : a.arxh;
                    idia += pr.meTono[i].mid(uesh, mhkosAllaghs) == a.tonos.mid(a.arxh, mhkosAllaghs)
                        || (telos && !tonosTelous);
                }
            }
            const double meros = double(idia) / pr.paradeigmata.size();
            if (meros < 0.5)
                continue;
            const int mhkos = static_cast<int>((olo ? koino : koino75).size()) * 2 + olo;
            if (mhkos > mhkosKoinou || (mhkos == mhkosKoinou && meros > kalyteroMeros)) {
                mhkosKoinou = mhkos;
                kalyteroMeros = meros;
                isoi = {k};
            } else if (mhkos == mhkosKoinou && meros == kalyteroMeros && !isoi.contains(k)) {
                isoi << k;
            }
        }
    }
    mhkosKoinou = std::max(mhkosKoinou / 2, 0);
    // The lesson's rows with the same change at the same letters of the
    // ending or beginning: their rule, when most of them agree.
    QHash<int, int> idia;
    for (const Grammh& g : grammes_) {
        if (g.allagh.eidos != a.eidos || g.allagh.lejh == a.lejh)
            continue;
        // A change of the last letter is told with the letter before it.
        const int pisw = apoTelos == 1 ? 1 : 0;
        const bool idioTelos = g.allagh.arxh >= pisw && a.arxh >= pisw
            && g.allagh.tonos.mid(g.allagh.arxh - pisw) == a.tonos.mid(a.arxh - pisw);
        const int arxhs = std::max(a.telos, 2);
        const bool idiaArxh = a.telos <= 4 && g.allagh.lejh.left(arxhs) == a.lejh.left(arxhs);
        if ((idioTelos || idiaArxh) && (isoi.size() < 2 || isoi.contains(g.kanonas)))
            ++idia[g.kanonas];
    }
    const int apoGrammes = pleiopshfia(idia, isoi.size() < 2 ? 2 : 1);
    const int apoKoino = isoi.size() == 1 ? isoi.first() : isoi.size() > 1 ? apoGrammes : 0;
    if (apoGeitones && (megisto >= mhkosKoinou || !apoKoino))
        return apoGeitones;
    if (apoKoino)
        return apoKoino;
    if (apoGrammes)
        return apoGrammes;
    // A doubled consonant, αυ/ευ, γγ/γκ anywhere: the rule of that kind.
    if (a.eidos != Eidos::Fwnhen && a.eidos != Eidos::Allo) {
        int brethike = 0;
        for (int k = 1; k < profil_.size(); ++k) {
            if (profil_[k].genikos && profil_[k].eidh.contains(a.eidos)) {
                if (brethike)
                    return pleiopshfia(eidous, 2);
                brethike = k;
            }
        }
        return brethike ? brethike : pleiopshfia(eidous, 2);
    }
    return 0;
}

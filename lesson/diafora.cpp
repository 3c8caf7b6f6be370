#include "diafora.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Direction table cells the alignment may use: past this the middle is
// marked whole (a hand-written field can run to thousands of characters).
constexpr qsizetype kMegistaKelia = qsizetype(1) << 22;

constexpr int kKostosAllaghs = 2;     // another letter, or a letter added or dropped
constexpr int kKostosTonou = 1;       // the same letter with other marks

// A character split into its letter and its combining marks.
struct Gramma {
    QChar bash;
    QString shmadia;
};

Gramma analysh(QChar c)
{
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    if (d.isEmpty())
        return {c, {}};
    return {d.at(0), d.mid(1)};
}

QString xwris(const QString& apo, const QString& afairesh)
{
    QString menoun;
    for (QChar c : apo)
        if (!afairesh.contains(c))
            menoun.append(c);
    return menoun;
}

enum class Bhma : unsigned char { Idio, Allagh, Tonos, LeipeiSthLauos, PerisseyeiSthLauos };

struct Zeygos {
    Bhma bhma;
    qsizetype s; // index in the correct spelling; the gap before it for PerisseyeiSthLauos
    qsizetype l; // index in the misspelled form; unused for LeipeiSthLauos
};

// Equal-cost alignments kept to choose from; past this the first ones found,
// in the order of the tie rules, are all that is weighed. Only middles of a
// word's length are weighed at all: a long one keeps its first alignment,
// since every alternative is a copy of thousands of steps.
constexpr std::size_t kMegistesEnallaktikes = 64;
constexpr qsizetype kMegistoZygismenoMhkos = 512;

using Eythygrammish = std::vector<Zeygos>;

// The least-cost alignments of sosth[s0, s1) with lauos[l0, l1), each in
// reading order; the first is the one the tie rules prefer (a replacement,
// then a letter dropped, then one added, from the end backwards). Empty when
// the budget does not allow the table.
std::vector<Eythygrammish> eythygrammiseis(const QString& sosth, qsizetype s0, qsizetype s1,
                                           const QString& lauos, qsizetype l0, qsizetype l1)
{
    const qsizetype n = s1 - s0;
    const qsizetype m = l1 - l0;
    if ((n + 1) > kMegistaKelia / (m + 1))
        return {};

    std::vector<Gramma> gs(n), gl(m);
    for (qsizetype i = 0; i < n; ++i)
        gs[i] = analysh(sosth.at(s0 + i));
    for (qsizetype j = 0; j < m; ++j)
        gl[j] = analysh(lauos.at(l0 + j));
    auto kostos = [&](qsizetype i, qsizetype j) {
        if (sosth.at(s0 + i) == lauos.at(l0 + j))
            return 0;
        return gs[i].bash == gl[j].bash ? kKostosTonou : kKostosAllaghs;
    };

    // Least cost of aligning the first i letters with the first j.
    const qsizetype platos = m + 1;
    std::vector<int> D((n + 1) * platos);
    for (qsizetype j = 0; j <= m; ++j)
        D[j] = int(j) * kKostosAllaghs;
    for (qsizetype i = 1; i <= n; ++i) {
        D[i * platos] = int(i) * kKostosAllaghs;
        for (qsizetype j = 1; j <= m; ++j)
            D[i * platos + j] = std::min({D[(i - 1) * platos + j - 1] + kostos(i - 1, j - 1),
                                          D[(i - 1) * platos + j] + kKostosAllaghs,
                                          D[i * platos + j - 1] + kKostosAllaghs});
    }

    // Every step back that keeps to the least cost, in the order of the tie
    // rules, depth first; each partial path reaches the start, so nothing is
    // tried in vain. A stack of its own: a path may be thousands of steps.
    struct Kombos {
        qsizetype i, j;
        int epomeno; // the next step to try: 0 diagonal, 1 a letter dropped, 2 a letter added
    };
    std::vector<Eythygrammish> oles;
    Eythygrammish anapoda;
    std::vector<Kombos> stoiba{{n, m, 0}};
    const std::size_t orio = n + m <= kMegistoZygismenoMhkos ? kMegistesEnallaktikes : 1;
    while (!stoiba.empty() && oles.size() < orio) {
        const std::size_t korifh = stoiba.size() - 1;
        const qsizetype i = stoiba[korifh].i, j = stoiba[korifh].j;
        if (i == 0 && j == 0) {
            oles.emplace_back(anapoda.rbegin(), anapoda.rend());
            stoiba[korifh].epomeno = 3;
        }
        const int edw = D[i * platos + j];
        bool proxwrhse = false;
        while (!proxwrhse && stoiba[korifh].epomeno < 3) {
            const int bhma = stoiba[korifh].epomeno++;
            if (bhma == 0 && i > 0 && j > 0 && D[(i - 1) * platos + j - 1] + kostos(i - 1, j - 1) == edw) {
                const QChar a = sosth.at(s0 + i - 1), b = lauos.at(l0 + j - 1);
                const Bhma eidos = a == b ? Bhma::Idio : gs[i - 1].bash == gl[j - 1].bash ? Bhma::Tonos : Bhma::Allagh;
                anapoda.push_back({eidos, s0 + i - 1, l0 + j - 1});
                stoiba.push_back({i - 1, j - 1, 0});
                proxwrhse = true;
            } else if (bhma == 1 && i > 0 && D[(i - 1) * platos + j] + kKostosAllaghs == edw) {
                anapoda.push_back({Bhma::LeipeiSthLauos, s0 + i - 1, -1});
                stoiba.push_back({i - 1, j, 0});
                proxwrhse = true;
            } else if (bhma == 2 && j > 0 && D[i * platos + j - 1] + kKostosAllaghs == edw) {
                anapoda.push_back({Bhma::PerisseyeiSthLauos, s0 + i, l0 + j - 1});
                stoiba.push_back({i, j - 1, 0});
                proxwrhse = true;
            }
        }
        if (!proxwrhse) {
            stoiba.pop_back();
            if (!stoiba.empty())
                anapoda.pop_back();
        }
    }
    return oles;
}

// Marks the run of characters equal to sosth[i] that holds i.
void shmadeSeira(const QString& sosth, std::vector<bool>& shmadia, qsizetype i)
{
    const QChar c = sosth.at(i);
    qsizetype arxh = i, telos = i + 1;
    while (arxh > 0 && sosth.at(arxh - 1) == c)
        --arxh;
    while (telos < sosth.size() && sosth.at(telos) == c)
        ++telos;
    std::fill(shmadia.begin() + arxh, shmadia.begin() + telos, true);
}

bool fwnhen(QChar c)
{
    static const QString fwnhenta = QStringLiteral("αεηιουωaeiouy");
    return fwnhenta.contains(analysh(c.toLower()).bash);
}

// A letter the misspelled form adds in the gap before sosth[keno].
void shmadePerisso(const QString& sosth, std::vector<bool>& shmadia, qsizetype keno, QChar perisso)
{
    const bool prin = keno > 0;
    const bool meta = keno < sosth.size();
    if (prin && sosth.at(keno - 1) == perisso) {
        shmadeSeira(sosth, shmadia, keno - 1);
        return;
    }
    if (meta && sosth.at(keno) == perisso) {
        shmadeSeira(sosth, shmadia, keno);
        return;
    }
    // A vowel added next to a vowel mostly spells that vowel another way
    // ("ει" for "ι"): the neighbour of the added letter's kind is meant.
    const bool idioPrin = prin && fwnhen(sosth.at(keno - 1)) == fwnhen(perisso);
    const bool idioMeta = meta && fwnhen(sosth.at(keno)) == fwnhen(perisso);
    if (idioPrin != idioMeta) {
        shmadia[idioPrin ? keno - 1 : keno] = true;
        return;
    }
    if (prin)
        shmadia[keno - 1] = true;
    if (meta)
        shmadia[keno] = true;
}

// Widens the marks to whole characters as the reader sees them.
void olaGrammata(const QString& keimeno, std::vector<bool>& shmadia)
{
    QTextBoundaryFinder oria(QTextBoundaryFinder::Grapheme, keimeno);
    qsizetype arxh = 0;
    for (qsizetype telos = oria.toNextBoundary(); telos > arxh; arxh = telos, telos = oria.toNextBoundary()) {
        if (std::any_of(shmadia.begin() + arxh, shmadia.begin() + telos, [](bool b) { return b; }))
            std::fill(shmadia.begin() + arxh, shmadia.begin() + telos, true);
    }
}

} // namespace

namespace {

// The letters of the correct spelling that one alignment marks.
std::vector<bool> shmadiaEythygrammishs(const QString& sosth, const QString& lauos, const Eythygrammish& zeygh)
{
    std::vector<bool> shmadia(sosth.size(), false);
    // Accents that letters marked anyway carry and the misspelled form lacks there.
    QString tonoiShmademenwn;
    for (const Zeygos& z : zeygh) {
        if (z.bhma == Bhma::LeipeiSthLauos)
            tonoiShmademenwn += analysh(sosth.at(z.s)).shmadia;
        else if (z.bhma == Bhma::Allagh || z.bhma == Bhma::Tonos)
            tonoiShmademenwn += xwris(analysh(sosth.at(z.s)).shmadia, analysh(lauos.at(z.l)).shmadia);
    }
    for (const Zeygos& z : zeygh) {
        switch (z.bhma) {
        case Bhma::Idio:
            break;
        case Bhma::Allagh:
            shmadia[z.s] = true;
            break;
        case Bhma::Tonos: {
            const QString stoSosto = analysh(sosth.at(z.s)).shmadia;
            const QString stoLauos = analysh(lauos.at(z.l)).shmadia;
            const QString perissoi = xwris(stoLauos, stoSosto);
            // Only extra accents here, all of them missing at a marked letter.
            const bool metakinhsh = xwris(stoSosto, stoLauos).isEmpty() && !perissoi.isEmpty()
                                    && xwris(perissoi, tonoiShmademenwn).isEmpty();
            if (!metakinhsh)
                shmadia[z.s] = true;
            break;
        }
        case Bhma::LeipeiSthLauos:
            shmadeSeira(sosth, shmadia, z.s);
            break;
        case Bhma::PerisseyeiSthLauos:
            shmadePerisso(sosth, shmadia, z.s, lauos.at(z.l));
            break;
        }
    }
    return shmadia;
}

} // namespace

namespace {

// The marks of DiaforesLejhs before they are widened to whole characters,
// with the alignment they came from (common start and end included, as
// letters kept); no alignment when the forms were beyond the budget.
struct Epilogh {
    std::vector<bool> shmadia;
    Eythygrammish zeygh;
    bool xwrisEythygrammish = false;
    qsizetype arxh = 0, telos = 0; // the common start and end
};

Epilogh epilogh(const QString& sosth, const QString& lauos)
{
    const qsizetype n = sosth.size();
    const qsizetype m = lauos.size();
    Epilogh e;
    e.shmadia.assign(n, false);
    if (n == 0 || sosth == lauos)
        return e;

    qsizetype arxh = 0;
    while (arxh < n && arxh < m && sosth.at(arxh) == lauos.at(arxh))
        ++arxh;
    qsizetype telos = 0;
    while (telos < n - arxh && telos < m - arxh && sosth.at(n - 1 - telos) == lauos.at(m - 1 - telos))
        ++telos;
    e.arxh = arxh;
    e.telos = telos;

    std::vector<bool>& shmadia = e.shmadia;
    const std::vector<Eythygrammish> enallaktikes = eythygrammiseis(sosth, arxh, n - telos, lauos, arxh, m - telos);
    if (enallaktikes.empty()) { // over the budget
        e.xwrisEythygrammish = true;
        if (n - telos > arxh)
            std::fill(shmadia.begin() + arxh, shmadia.begin() + (n - telos), true);
        else
            shmadePerisso(sosth, shmadia, arxh, lauos.at(arxh));
        return e;
    }

    // Of the equal-cost alignments, the one that marks fewest letters the
    // misspelled form has unchanged in place (the common start and end, and
    // letters aligned with their like), then fewest letters in all: "βοειθώ"
    // for "βοηθώ" marks "η", not "οη".
    std::pair<qsizetype, qsizetype> kalytero{-1, -1};
    const Eythygrammish* dialegmenh = nullptr;
    for (const Eythygrammish& zeygh : enallaktikes) {
        std::vector<bool> idia(n, true);
        for (const Zeygos& z : zeygh)
            if (z.bhma != Bhma::Idio && z.bhma != Bhma::PerisseyeiSthLauos)
                idia[z.s] = false;
        std::vector<bool> auta = shmadiaEythygrammishs(sosth, lauos, zeygh);
        std::pair<qsizetype, qsizetype> baros{0, 0};
        for (qsizetype i = 0; i < n; ++i) {
            baros.first += auta[i] && idia[i];
            baros.second += auta[i];
        }
        if (kalytero.first < 0 || baros < kalytero) {
            kalytero = baros;
            shmadia = std::move(auta);
            dialegmenh = &zeygh;
        }
    }
    for (qsizetype i = 0; i < arxh; ++i)
        e.zeygh.push_back({Bhma::Idio, i, i});
    e.zeygh.insert(e.zeygh.end(), dialegmenh->begin(), dialegmenh->end());
    for (qsizetype i = telos; i > 0; --i)
        e.zeygh.push_back({Bhma::Idio, n - i, m - i});
    return e;
}

TextRanges tmhmata(const std::vector<bool>& shmadia)
{
    const qsizetype n = qsizetype(shmadia.size());
    TextRanges ranges;
    for (qsizetype i = 0; i < n;) {
        if (!shmadia[i]) {
            ++i;
            continue;
        }
        const qsizetype apo = i;
        while (i < n && shmadia[i])
            ++i;
        ranges.append({apo, i - apo});
    }
    return ranges;
}

// Greek letters written two and said as one sound or as a pair that a
// pupil learns together; a mark on the first ("ρολόι") or a diaeresis on the
// second parts them.
bool digrammo(QChar prwto, QChar deytero)
{
    static const QStringList zeygh{QStringLiteral("αι"), QStringLiteral("ει"), QStringLiteral("οι"),
                                   QStringLiteral("υι"), QStringLiteral("ου"), QStringLiteral("αυ"),
                                   QStringLiteral("ευ"), QStringLiteral("ηυ")};
    const Gramma a = analysh(prwto.toLower());
    const Gramma b = analysh(deytero.toLower());
    if (!a.shmadia.isEmpty() || b.shmadia.contains(QChar(0x0308)))
        return false;
    return zeygh.contains(QString(a.bash) + b.bash);
}

// The first character of `keimeno` after its combining marks at `i`.
qsizetype metaShmadia(const QString& keimeno, qsizetype i)
{
    while (i < keimeno.size() && keimeno.at(i).category() == QChar::Mark_NonSpacing)
        ++i;
    return i;
}

} // namespace

TextRanges DiaforesLejhs(const QString& sosth, const QString& lauos)
{
    Epilogh e = epilogh(sosth, lauos);
    olaGrammata(sosth, e.shmadia);
    return tmhmata(e.shmadia);
}

QList<ZeygosDiaforas> ZeygaDiaforwn(const QString& sosth, const QString& lauos)
{
    Epilogh e = epilogh(sosth, lauos);
    std::vector<bool>& shmadia = e.shmadia;
    const qsizetype n = sosth.size();
    const qsizetype m = lauos.size();
    // A marked half of a pair of letters marks the pair ("ε" of "ει" is
    // said "έψιλον γιώτα"), the combining marks of each letter with it.
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype j = metaShmadia(sosth, i + 1);
        if (j < n && digrammo(sosth.at(i), sosth.at(j))
            && std::any_of(shmadia.begin() + i, shmadia.begin() + j + 1, [](bool b) { return b; })) {
            std::fill(shmadia.begin() + i, shmadia.begin() + metaShmadia(sosth, j + 1), true);
        }
    }
    olaGrammata(sosth, shmadia);

    QList<ZeygosDiaforas> zeygh;
    for (const TextRange& r : tmhmata(shmadia)) {
        ZeygosDiaforas z{r, {}};
        if (e.xwrisEythygrammish) {
            z.lauos = {e.arxh, m - e.telos - e.arxh};
            zeygh.append(z);
            continue;
        }
        // The letters of the misspelled form aligned with the marked ones,
        // and those it adds among them or beside them.
        qsizetype apo = -1, ews = -1, prin = 0;
        for (const Zeygos& b : e.zeygh) {
            const bool mesa = b.bhma == Bhma::PerisseyeiSthLauos
                                  ? b.s >= r.start && b.s <= r.start + r.length
                                  : b.bhma != Bhma::LeipeiSthLauos && b.s >= r.start && b.s < r.start + r.length;
            if (b.bhma != Bhma::LeipeiSthLauos && b.s < r.start)
                prin = b.l + 1;
            if (!mesa)
                continue;
            if (apo < 0)
                apo = b.l;
            ews = b.l + 1;
        }
        if (apo < 0) {
            z.lauos = {prin, 0};
        } else {
            // Whole characters as the reader sees them.
            std::vector<bool> osa(m, false);
            std::fill(osa.begin() + apo, osa.begin() + ews, true);
            olaGrammata(lauos, osa);
            const TextRanges olo = tmhmata(osa);
            z.lauos = olo.isEmpty() ? TextRange{apo, ews - apo} : olo.front();
        }
        zeygh.append(z);
    }
    return zeygh;
}

QString emphasisedRichText(const QString& text, const TextRanges& ranges)
{
    if (text.isEmpty())
        return {};
    // pre-wrap keeps runs of blanks, which belong to the lesson's text, and
    // still lets the label wrap at word boundaries.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    qsizetype thesh = 0;
    for (const TextRange& r : ranges) {
        const qsizetype apo = std::clamp<qsizetype>(r.start, thesh, text.size());
        qsizetype ews = apo; // start + length cut to the text, without overflow
        if (r.length > 0 && r.start < 0)
            ews = std::clamp<qsizetype>(r.start + r.length, apo, text.size());
        else if (r.length > 0)
            ews = r.length >= text.size() - r.start ? text.size() : std::max(apo, r.start + r.length);
        if (ews == apo)
            continue;
        html += text.mid(thesh, apo - thesh).toHtmlEscaped();
        html += QStringLiteral("<u><b>") + text.mid(apo, ews - apo).toHtmlEscaped() + QStringLiteral("</b></u>");
        thesh = ews;
    }
    html += text.mid(thesh).toHtmlEscaped();
    html += QStringLiteral("</span>");
    return html;
}

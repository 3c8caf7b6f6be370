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

// Least-cost alignment of sosth[s0, s1) with lauos[l0, l1), in reading order.
// Empty when the budget does not allow it.
std::vector<Zeygos> eythygrammish(const QString& sosth, qsizetype s0, qsizetype s1,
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

    // Direction per cell: 0 diagonal, 1 a letter dropped, 2 a letter added.
    const qsizetype platos = m + 1;
    std::vector<unsigned char> kateythynsh((n + 1) * platos);
    std::vector<int> prohgoumenh(platos), trexousa(platos);
    for (qsizetype j = 0; j <= m; ++j) {
        prohgoumenh[j] = int(j) * kKostosAllaghs;
        kateythynsh[j] = 2;
    }
    for (qsizetype i = 1; i <= n; ++i) {
        trexousa[0] = int(i) * kKostosAllaghs;
        kateythynsh[i * platos] = 1;
        for (qsizetype j = 1; j <= m; ++j) {
            const int diagwnia = prohgoumenh[j - 1] + kostos(i - 1, j - 1);
            const int leipei = prohgoumenh[j] + kKostosAllaghs;
            const int perisseyei = trexousa[j - 1] + kKostosAllaghs;
            unsigned char d = 0;
            int elaxisto = diagwnia;
            if (leipei < elaxisto) {
                elaxisto = leipei;
                d = 1;
            }
            if (perisseyei < elaxisto) {
                elaxisto = perisseyei;
                d = 2;
            }
            trexousa[j] = elaxisto;
            kateythynsh[i * platos + j] = d;
        }
        std::swap(prohgoumenh, trexousa);
    }

    std::vector<Zeygos> zeygh;
    qsizetype i = n, j = m;
    while (i > 0 || j > 0) {
        const unsigned char d = kateythynsh[i * platos + j];
        if (d == 0) {
            --i;
            --j;
            const QChar a = sosth.at(s0 + i), b = lauos.at(l0 + j);
            const Bhma bhma = a == b ? Bhma::Idio
                              : gs[i].bash == gl[j].bash ? Bhma::Tonos
                                                         : Bhma::Allagh;
            zeygh.push_back({bhma, s0 + i, l0 + j});
        } else if (d == 1) {
            --i;
            zeygh.push_back({Bhma::LeipeiSthLauos, s0 + i, -1});
        } else {
            --j;
            zeygh.push_back({Bhma::PerisseyeiSthLauos, s0 + i, l0 + j});
        }
    }
    std::reverse(zeygh.begin(), zeygh.end());
    return zeygh;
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

TextRanges DiaforesLejhs(const QString& sosth, const QString& lauos)
{
    const qsizetype n = sosth.size();
    const qsizetype m = lauos.size();
    if (n == 0 || sosth == lauos)
        return {};

    qsizetype arxh = 0;
    while (arxh < n && arxh < m && sosth.at(arxh) == lauos.at(arxh))
        ++arxh;
    qsizetype telos = 0;
    while (telos < n - arxh && telos < m - arxh && sosth.at(n - 1 - telos) == lauos.at(m - 1 - telos))
        ++telos;

    std::vector<bool> shmadia(n, false);
    const std::vector<Zeygos> zeygh = eythygrammish(sosth, arxh, n - telos, lauos, arxh, m - telos);
    if (zeygh.empty()) { // over the budget
        if (n - telos > arxh)
            std::fill(shmadia.begin() + arxh, shmadia.begin() + (n - telos), true);
        else
            shmadePerisso(sosth, shmadia, arxh, lauos.at(arxh));
    }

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

    olaGrammata(sosth, shmadia);
    TextRanges tmhmata;
    for (qsizetype i = 0; i < n;) {
        if (!shmadia[i]) {
            ++i;
            continue;
        }
        const qsizetype apo = i;
        while (i < n && shmadia[i])
            ++i;
        tmhmata.append({apo, i - apo});
    }
    return tmhmata;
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

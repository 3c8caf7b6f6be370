#include "anagnwsh.h"
#include "scan.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

namespace {

// N as declared sizes the table within the 16-bit range of the lesson
// format; a larger N is not trusted with memory: the rows read grow the table.
constexpr int kMegistoDhlwmeno = 32767;

// Short fields recur, rule numbers above all: a field of up to four
// characters is shared with an equal one met earlier in the reading, which
// saves its allocation. Numbers take the slot of their value, so rule numbers
// up to 1,023 never push each other out.
class MikraPedia {
public:
    static constexpr qsizetype kMegisto = 4;

    QString pedio(const char16_t* p, qsizetype n)
    {
        quint32 kleidi = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const quint32 c = p[i];
            kleidi = c >= u'0' && c <= u'9' ? kleidi * 10 + (c - u'0') : kleidi * 31 + c + 1024;
        }
        QString& thesi = theseis_[kleidi % std::size(theseis_)];
        if (QStringView(thesi) != QStringView(p, n))
            thesi = QString(reinterpret_cast<const QChar*>(p), n);
        return thesi;
    }

private:
    QString theseis_[1024];
};

// Row 0 alone, with room for rows up to grammes: the reading appends each row
// as it fills it, so no row is written twice. The table of the last reading
// is emptied in place, so that its block and its fields' memory serve the new
// one rather than the heap growing by a second table.
void neosPinakas(PinakasKeimenwn& pinakas, qsizetype grammes)
{
    pinakas.clear();
    pinakas.reserve(grammes + 1);
    pinakas.emplace_back();
}

// A word as a pupil may type it: no blanks at the ends, small letters (ς as
// σ), no accents or breathings. The dialytika stays: "ι" and "ϊ" are other
// letters, and "ΐ" compares as "ϊ".
QString morfhSygkrishs(const QString& lejh)
{
    const QString d = lejh.trimmed().normalized(QString::NormalizationForm_D);
    QString xwris;
    xwris.reserve(d.size());
    for (const QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing && c != QChar(0x0308))
            continue;
        xwris.append(c);
    }
    return xwris.toCaseFolded().normalized(QString::NormalizationForm_C);
}

// The first field that equals the limit word but for case, accents and
// blanks at the ends; a null text when none does.
QString prwthParomoiaLejh(const PinakasKeimenwn& pinakas, const QString& orio)
{
    const QString zhtoumenh = morfhSygkrishs(orio);
    if (zhtoumenh.isEmpty())
        return QString();
    for (qsizetype r = 1; r < pinakas.size(); ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString& pedio = pinakas[r][c];
            if (!pedio.isEmpty() && morfhSygkrishs(pedio) == zhtoumenh)
                return pedio;
        }
    }
    return QString();
}

ApotelesmaTajhs diabasma(Katastash& k, LineSource& grammes)
{
    ApotelesmaTajhs apotelesma;
    k.Pedio.clear();
    apotelesma.Titlos = grammes.next();
    const int N = numberFromText(grammes.next());
    apotelesma.DhlwmenesGrammes = N;
    const qsizetype megethos = qsizetype(std::clamp(N, 0, kMegistoDhlwmeno)) + 1;
    neosPinakas(k.Pinakas, megethos - 1);
    GemismaPinaka(k, grammes);
    if (k.Pinakas.size() < megethos)
        k.Pinakas.resize(megethos);
    return apotelesma;
}

} // namespace

ApotelesmaTajhs DiabasmaTajhs(Katastash& k, LineSource& grammes)
{
    ApotelesmaTajhs apotelesma = diabasma(k, grammes);
    // "Δέντρο" or "δεντρο" for "δέντρο": when no field is the word as
    // typed, the first one that is but for case and accents is taken as if
    // it had been typed. The whole file was read, so that an exact match
    // anywhere keeps priority.
    if (!k.Orio.isEmpty() && !k.Eyrhma) {
        const QString paromoia = prwthParomoiaLejh(k.Pinakas, k.Orio);
        if (!paromoia.isNull()) {
            k.Orio = paromoia;
            grammes.rewind();
            apotelesma = diabasma(k, grammes);
        }
    }
    apotelesma.MhnymaMhEyreshs = !k.Orio.isEmpty() && !k.Eyrhma;
    return apotelesma;
}

void GemismaPinaka(Katastash& k, LineSource& grammes)
{
    k.Grammh = 1;
    k.Eyrhma = false;
    int Sthlh = 1;
    // Typed or pasted, an accented letter may come decomposed or as its
    // polytonic twin ("ά" as U+1F71); the file text is NFC, so the limit word
    // is compared in NFC too.
    const QString orio = k.Orio.normalized(QString::NormalizationForm_C);
    MikraPedia mikra;
    while (!grammes.atEnd()) {
        const QStringView grammh = grammes.nextView();
        const char16_t* p = grammh.utf16();
        const char16_t* const end = p + grammh.size();
        for (;;) {
            const char16_t* const komma = findChar(p, end, u',');
            if (komma == end) {
                // The field goes on in the next line, or is text after the last comma.
                if (p != end)
                    k.Pedio.append(QStringView(p, end));
                break;
            }
            // A field within one line is made at its size in one allocation;
            // one that began on an earlier line is what Pedio gathered.
            if (k.Grammh >= k.Pinakas.size())
                k.Pinakas.resize(k.Grammh + 1);
            QString& pedio = k.Pinakas[k.Grammh][Sthlh];
            if (k.Pedio.isEmpty()) {
                const qsizetype n = komma - p;
                pedio = n > 0 && n <= MikraPedia::kMegisto ? mikra.pedio(p, n)
                                                           : QString(reinterpret_cast<const QChar*>(p), n);
            } else {
                k.Pedio.append(QStringView(p, komma));
                pedio = std::exchange(k.Pedio, QString());
            }
            p = komma + 1;
            if (!orio.isEmpty() && pedio == orio)
                k.Eyrhma = true;
            if (++Sthlh == 4) {
                Sthlh = 1;
                ++k.Grammh;
                // The row of the limit word is read to its end and drilled
                // too, and so are at least the first twenty.
                if (k.Eyrhma && k.Grammh > 20) {
                    k.Pedio = pedio; // the reading stops with the field in Pedio
                    return;
                }
            }
        }
    }
}

void DiabasmaKanonvn(Katastash& k, LineSource& grammes)
{
    k.AriumosKanonvn = std::max(numberFromText(grammes.next()), 0);
    GemismaPinakaKanonvn(k, grammes);
}

void GemismaPinakaKanonvn(Katastash& k, LineSource& grammes)
{
    const int M = k.AriumosKanonvn;
    // Rows are added as the rules are read, so a huge M costs nothing.
    neosPinakas(k.PinakasKanonvn, 0);
    for (int kanonas = 1; kanonas <= M; ++kanonas) {
        if (grammes.atEnd()) {
            k.AriumosKanonvn = kanonas - 1;
            break;
        }
        k.PinakasKanonvn.append(GrammhPinaka{});
        for (k.Deikths = 1; k.Deikths <= 3; ++k.Deikths)
            k.PinakasKanonvn[kanonas][k.Deikths] = grammes.next();
    }
}

bool DiabasmaArxeiouTajhs(Katastash& k, ApotelesmaTajhs& apotelesma, FileError* error)
{
    k.Pedio.clear();
    auto grammes = readLessonLines(k.ArxeioTajhs, error);
    if (!grammes)
        return false;
    try {
        apotelesma = DiabasmaTajhs(k, *grammes);
    } catch (const std::bad_alloc&) {
        k.Pinakas = PinakasKeimenwn(1); // a new table: the memory goes back
        k.Pedio.clear();
        k.Grammh = 1;
        if (error)
            *error = FileError{FileFault::NoMemory};
        return false;
    }
    return true;
}

bool DiabasmaArxeiouKanonvn(Katastash& k, FileError* error)
{
    auto grammes = readLessonLines(k.ArxeioKanonvn, error);
    if (!grammes)
        return false;
    try {
        DiabasmaKanonvn(k, *grammes);
    } catch (const std::bad_alloc&) {
        k.PinakasKanonvn = PinakasKeimenwn(1);
        k.AriumosKanonvn = 0;
        if (error)
            *error = FileError{FileFault::NoMemory};
        return false;
    }
    return true;
}

#include "anagnwsh.h"

#include <algorithm>
#include <new>

namespace {

// N as declared sizes the table within the 16-bit range of the lesson
// format; a larger N is not trusted with memory: the rows read grow the table.
constexpr int kMegistoDhlwmeno = 32767;

// Appends to the field. Most fields lie within one line: then the field is
// made at its exact size at once, cheaper than an append to an empty text,
// which allocates room to grow.
void prosthikh(QString& pedio, QStringView kommati)
{
    if (pedio.isEmpty())
        pedio = kommati.toString();
    else
        pedio.append(kommati);
}

// Rows 0..grammes, all empty. The table of the last reading is emptied in
// place, so that its block and its fields' memory serve the new one rather
// than the heap growing by a second table.
void neosPinakas(PinakasKeimenwn& pinakas, qsizetype grammes)
{
    pinakas.clear();
    pinakas.resize(grammes + 1);
}

} // namespace

ApotelesmaTajhs DiabasmaTajhs(Katastash& k, LineSource& grammes)
{
    ApotelesmaTajhs apotelesma;
    k.Pedio.clear();
    apotelesma.Titlos = grammes.next();
    const int N = numberFromText(grammes.next());
    apotelesma.DhlwmenesGrammes = N;
    neosPinakas(k.Pinakas, std::clamp(N, 0, kMegistoDhlwmeno));
    GemismaPinaka(k, grammes);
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
    while (!grammes.atEnd()) {
        const QStringView grammh = grammes.nextView();
        qsizetype arxh = 0;
        for (;;) {
            const qsizetype komma = grammh.indexOf(u',', arxh);
            if (komma < 0) {
                prosthikh(k.Pedio, grammh.mid(arxh));
                break;
            }
            prosthikh(k.Pedio, grammh.mid(arxh, komma - arxh));
            arxh = komma + 1;
            if (k.Grammh >= k.Pinakas.size())
                k.Pinakas.resize(k.Grammh + 1);
            k.Pinakas[k.Grammh][Sthlh] = k.Pedio;
            if (!orio.isEmpty() && k.Pedio == orio)
                k.Eyrhma = true;
            if (k.Eyrhma && k.Grammh > 20)
                return;
            if (++Sthlh == 4) {
                Sthlh = 1;
                ++k.Grammh;
            }
            k.Pedio.clear();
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
    const auto keimeno = readLessonText(k.ArxeioTajhs, error);
    if (!keimeno)
        return false;
    try {
        LineSource grammes = LineSource::fromText(keimeno->text);
        apotelesma = DiabasmaTajhs(k, grammes);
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
    const auto keimeno = readLessonText(k.ArxeioKanonvn, error);
    if (!keimeno)
        return false;
    try {
        LineSource grammes = LineSource::fromText(keimeno->text);
        DiabasmaKanonvn(k, grammes);
    } catch (const std::bad_alloc&) {
        k.PinakasKanonvn = PinakasKeimenwn(1);
        k.AriumosKanonvn = 0;
        if (error)
            *error = FileError{FileFault::NoMemory};
        return false;
    }
    return true;
}

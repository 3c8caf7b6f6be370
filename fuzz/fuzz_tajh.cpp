// Fuzzes the class-file reader through the real decoding and line splitting.
// Input: the limit word as UTF-8 up to the first LF, then the file's bytes.
// The decoding and the lines (of the text, and of the line source over the
// bytes) are held against plain versions of them; after the reading, the
// table against the fields cut from the same lines; then one question is
// dealt when the lesson allows.

#include "anagnwsh.h"
#include "check.h"
#include "moirasma.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Case, accents and breathings gone, the dialytika kept, ς as σ.
QString xwrisTonous(const QString& lejh)
{
    QString d = lejh.trimmed().normalized(QString::NormalizationForm_D);
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing && c.unicode() != 0x0308; });
    return d.toCaseFolded().normalized(QString::NormalizationForm_C);
}

// A few awkward values first (the state must clamp them into [0, 1)), then
// splitmix64 seeded from the input, so every draw ends and runs repeat.
class FuzzTyxaia final : public TyxaiaPhgh {
public:
    explicit FuzzTyxaia(std::uint64_t seed) : state_(seed) {}
    void spora() override {}
    double epomenh() override
    {
        static constexpr double awkward[] = {
            std::numeric_limits<double>::quiet_NaN(), -1.0, 1.0,
            std::numeric_limits<double>::infinity(), 0.0, 0x1.fffffffffffffp-1};
        if (next_ < std::size(awkward))
            return awkward[next_++];
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_;
    std::size_t next_ = 0;
};

std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001B3ull;
    return h;
}

// One deal on the reading in k: nine different complete rows, the misspelled
// word's position, and the nine texts taken from those rows.
void checkDeal(Katastash& k)
{
    const int complete = k.Grammh - 1;
    k.Epiloges.fill(-7);
    k.UeshLauous = -7;
    if (complete < 9) {
        CHECK(!KlhrwshErwthshs(k));
        CHECK(k.UeshLauous == -7);
        for (int thesh = 1; thesh <= 9; ++thesh)
            CHECK(k.Epiloges[thesh] == -7);
        return;
    }
    CHECK(KlhrwshErwthshs(k));
    CHECK(k.UeshLauous >= 1 && k.UeshLauous <= 9);
    for (int thesh = 1; thesh <= 9; ++thesh) {
        CHECK(k.Epiloges[thesh] >= 1 && k.Epiloges[thesh] <= complete);
        for (int allh = 1; allh < thesh; ++allh)
            CHECK(k.Epiloges[allh] != k.Epiloges[thesh]);
    }
    const std::array<QString, 9> lejeis = LejeisErwthshs(k);
    for (int thesh = 1; thesh <= 9; ++thesh) {
        const GrammhPinaka& grammh = k.Pinakas.at(k.Epiloges[thesh]);
        CHECK(lejeis[thesh - 1] == grammh[thesh == k.UeshLauous ? 2 : 1]);
    }
    const GrammhPinaka& lathos = k.Pinakas.at(k.Epiloges[k.UeshLauous]);
    CHECK(k.SosthLejh == lathos[1]);
    CHECK(k.AriumosKanona == numberFromText(lathos[3]));
}

// Rows `from` on are empty. A huge declared count leaves up to 32,767 rows
// that the reader never wrote, a third of the target's time when checked
// cell by cell: rows as the table made them, four null strings, are all
// zero bytes, which memcmp sees at once; any other row is checked by cell.
void checkEmptyRows(const PinakasKeimenwn& pinakas, qsizetype from)
{
    static const GrammhPinaka keno[64] = {};
    const GrammhPinaka* const rows = pinakas.constData();
    for (qsizetype r = from; r < pinakas.size();) {
        const qsizetype n = std::min<qsizetype>(std::size(keno), pinakas.size() - r);
        if (std::memcmp(rows + r, keno, n * sizeof(GrammhPinaka)) == 0) {
            r += n;
            continue;
        }
        for (const qsizetype end = r + n; r < end; ++r) {
            for (const QString& cell : rows[r])
                CHECK(cell.isEmpty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    const qsizetype lf = input.indexOf('\n');
    const QByteArray orioBytes = lf < 0 ? input : input.left(lf);
    const QByteArray fileBytes = lf < 0 ? QByteArray() : input.mid(lf + 1);

    FuzzTyxaia tyxaia(fnv1a(data, size));
    Katastash k(tyxaia);
    const QString orio = QString::fromUtf8(orioBytes);
    k.Orio = orio;
    k.Pedio = QStringLiteral("left over");
    k.Eyrhma = true;
    k.Pinakas = PinakasKeimenwn(3, GrammhPinaka{"x", "x", "x", "x"});

    const LessonText decoded = decodeLessonBytes(fileBytes);
    checkDecoding(fileBytes, decoded);
    const QStringList lines = splitLines(decoded.text);
    checkLines(decoded.text, lines);
    // The file readers' line source, decoding as it goes, gives the same lines.
    TextEncoding encoding = TextEncoding::Utf16BE;
    LineSource fromBytes = LineSource::fromLessonBytes(fileBytes, &encoding);
    CHECK(encoding == decoded.encoding);
    for (const QString& line : lines)
        CHECK(!fromBytes.atEnd() && fromBytes.nextView() == line);
    CHECK(fromBytes.atEnd());
    LineSource source(lines);
    const ApotelesmaTajhs apotelesma = DiabasmaTajhs(k, source);

    // The fields as the format defines them: the body's lines joined, cut at
    // each comma; text after the last comma is no field.
    QStringList fields = lines.mid(2).join(QString()).split(u',');
    fields.removeLast();
    const qsizetype F = fields.size();
    // The field that the limit word meets: the first equal to it, else the
    // first equal to it but for case, accents and blanks at the ends.
    qsizetype met = orio.isEmpty() ? -1 : fields.indexOf(orio.normalized(QString::NormalizationForm_C));
    bool paromoia = false;
    if (met < 0 && !orio.isEmpty()) {
        const QString zhtoumenh = xwrisTonous(orio);
        for (qsizetype i = 0; met < 0 && !zhtoumenh.isEmpty() && i < F; ++i)
            if (!fields.at(i).isEmpty() && xwrisTonous(fields.at(i)) == zhtoumenh)
                met = i;
        paromoia = met >= 0;
    }
    // Index of the last field read when the reading stops early, or -1 for
    // the whole body: the end of the limit word's row, or of row 20.
    qsizetype stop = -1;
    if (met >= 0) {
        const qsizetype last = std::max<qsizetype>(met / 3, 19) * 3 + 2;
        if (last < F)
            stop = last;
    }
    const qsizetype lastStored = stop >= 0 ? stop : F - 1;
    const qsizetype expectedGrammh = (stop >= 0 ? stop + 1 : F) / 3 + 1;

    CHECK(apotelesma.Titlos == lines.value(0));
    CHECK(apotelesma.DhlwmenesGrammes == numberFromText(lines.value(1)));
    CHECK(k.Grammh >= 1);
    CHECK(k.Grammh == expectedGrammh);
    CHECK(k.Grammh - 1 < k.Pinakas.size());
    const int N = apotelesma.DhlwmenesGrammes;
    CHECK(k.Pinakas.size() >= qsizetype(std::clamp(N, 0, 32767)) + 1);
    CHECK(k.Eyrhma == (met >= 0));
    CHECK(apotelesma.MhnymaMhEyreshs == (!orio.isEmpty() && met < 0));
    // The word met stands as if it had been typed.
    CHECK(k.Orio == (paromoia ? fields.at(met) : orio));
    if (stop >= 0)
        CHECK(k.Pedio == fields.at(stop));

    // Every cell holds its field or, past the last stored one, nothing. The
    // rows past the last stored field's row are checked as a block.
    const PinakasKeimenwn& pinakas = k.Pinakas;
    CHECK(pinakas[0] == GrammhPinaka{});
    const qsizetype filled = std::min(pinakas.size(), lastStored / 3 + 2);
    for (qsizetype r = 1; r < filled; ++r) {
        const GrammhPinaka& grammh = pinakas[r];
        CHECK(grammh[0].isEmpty());
        for (int c = 1; c <= 3; ++c) {
            const qsizetype field = (r - 1) * 3 + (c - 1);
            if (field <= lastStored)
                CHECK(grammh[c] == fields.at(field));
            else
                CHECK(grammh[c].isEmpty());
        }
    }
    checkEmptyRows(pinakas, filled);

    checkDeal(k);
    return 0;
}

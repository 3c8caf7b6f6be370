// Fuzzes the rules-file reader through the real decoding and line splitting
// (both held against plain versions of them), then checks the table against
// the lines and that exactly the rule numbers 1..M index a rule.

#include "anagnwsh.h"
#include "check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// A rule number as the rule panel gets it: shown for 1..M, and then its row
// must be there; any other number must fall outside the rules (0 is the
// empty row 0).
void checkRuleNumber(const Katastash& k, int r)
{
    const int M = k.AriumosKanonvn;
    const bool shown = r >= 1 && r <= M;
    const bool inTable = r >= 0 && r < k.PinakasKanonvn.size();
    CHECK(shown == (inTable && r != 0));
    if (shown) {
        const GrammhPinaka& kanonas = k.PinakasKanonvn.at(r);
        CHECK(kanonas[0].isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    const LessonText decoded = decodeLessonBytes(bytes);
    checkDecoding(bytes, decoded);
    const QStringList lines = splitLines(decoded.text);
    checkLines(decoded.text, lines);

    Katastash k;
    k.AriumosKanonvn = 12345;
    k.PinakasKanonvn = PinakasKeimenwn(99, GrammhPinaka{"x", "x", "x", "x"});
    LineSource source(lines);
    DiabasmaKanonvn(k, source);

    const int M = k.AriumosKanonvn;
    // Rule k starts on line 3k - 1 (1-based); a rule counts when that line is there.
    const qsizetype rulesThere = lines.isEmpty() ? 0 : (lines.size() - 1 + 2) / 3;
    const int declared = std::max(numberFromText(lines.value(0)), 0);
    CHECK(M >= 0);
    CHECK(M == std::min<qsizetype>(declared, rulesThere));
    CHECK(k.PinakasKanonvn.size() == qsizetype(M) + 1);
    CHECK(k.PinakasKanonvn[0] == GrammhPinaka{});
    for (int kanonas = 1; kanonas <= M; ++kanonas) {
        for (int c = 1; c <= 3; ++c)
            CHECK(k.PinakasKanonvn[kanonas][c] == lines.value(3 * kanonas - 3 + c));
    }

    // M is bounded by the lines, so M + 1 cannot overflow.
    for (const int r : {INT_MIN, -1, 0, 1, M - 1, M, M + 1, INT_MAX})
        checkRuleNumber(k, r);
    // Rule numbers as a class file would write them: any comma field of any line.
    for (const QString& line : lines) {
        for (const QStringView field : QStringView(line).split(u','))
            checkRuleNumber(k, numberFromText(field.toString()));
    }
    return 0;
}

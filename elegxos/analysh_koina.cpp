#include "analysh_koina.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <optional>

namespace analysh {

namespace {

constexpr char16_t kAntikatastash = 0xFFFD;

bool xarakthrasElegxou(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0);
}

// onomata is indexed by the code itself, so it must keep 32 entries in code order. ESC gives
// "U+001B (ESC)"; codes from U+0080 up have the number alone.
QString onomaXarakthra(QChar c)
{
    static const char* const onomata[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF",
                                          "VT", "FF", "CR", "SO", "SI", "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                          "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
    const char16_t u = c.unicode();
    const QString kwdikos = QStringLiteral("U+") + QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
    if (u < 0x20)
        return QStringLiteral("%1 (%2)").arg(kwdikos, QLatin1StringView(onomata[u]));
    if (u == 0x7F)
        return kwdikos + QStringLiteral(" (DEL)");
    return kwdikos;
}

// Start of each line in the text, line for line as the readers see them.
QList<qsizetype> arxesGrammwn(const QString& text)
{
    QList<qsizetype> arxes;
    LineSource grammes = LineSource::fromText(text);
    while (!grammes.atEnd()) {
        arxes.append(grammes.offset());
        grammes.nextView();
    }
    return arxes;
}

int grammhThesis(const QList<qsizetype>& arxes, qsizetype thesh)
{
    const auto it = std::upper_bound(arxes.begin(), arxes.end(), thesh);
    return static_cast<int>(it - arxes.begin()); // 1-based: the count of starts at or before
}

QString onomaKvdikopoihshs(const QByteArray& bytes, TextEncoding enc)
{
    switch (enc) {
    case TextEncoding::Windows1253:
        return QStringLiteral("Windows-1253 (Ελληνικά)");
    case TextEncoding::Utf8:
        return bytes.startsWith("\xEF\xBB\xBF") ? QStringLiteral("UTF-8 με BOM") : QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    }
    return {};
}

struct TelhGrammwn {
    QString onoma;          // as the report shows them
    int crCrLf = 0;         // line ends of two CRs or more before an LF
    int prwthCrCrLf = 0;    // the line the first of them ends
};

// Each line end as LineSource splits the text: what lies between one line
// and the next.
TelhGrammwn telhGrammwn(const QString& text)
{
    TelhGrammwn t;
    int crlf = 0, lf = 0, cr = 0, grammh = 0;
    LineSource grammes = LineSource::fromText(text);
    while (!grammes.atEnd()) {
        const qsizetype arxh = grammes.offset();
        const qsizetype telos = arxh + grammes.nextView().size();
        ++grammh;
        if (telos >= text.size())
            break; // the last line, without an end
        // The next offset minus the end of the line is the length of the line end. In "a\r\r\nb"
        // the first line ends at 1 and the next starts at 4: length 3, so neither CR nor CR LF.
        // The counter is raised inside its test, so the line number is kept for the first one
        // alone.
        const qsizetype mhkos = grammes.offset() - telos;
        if (text[telos] == u'\n')
            ++lf;
        else if (mhkos == 1)
            ++cr;
        else if (mhkos == 2)
            ++crlf;
        else if (t.crCrLf++ == 0)
            t.prwthCrCrLf = grammh;
    }
    QStringList eidh;
    if (crlf)
        eidh << QStringLiteral("%1 CR LF").arg(crlf);
    if (t.crCrLf)
        eidh << QStringLiteral("%1 CR CR LF").arg(t.crCrLf);
    if (lf)
        eidh << QStringLiteral("%1 LF").arg(lf);
    if (cr)
        eidh << QStringLiteral("%1 CR").arg(cr);
    // A single kind drops its count: section cuts "12 CR LF" at the first blank to "CR LF". Mixed
    // kinds keep theirs, as in "10 CR LF, 2 LF".
    if (eidh.isEmpty())
        t.onoma = QStringLiteral("καμία (όλο το αρχείο μία γραμμή)");
    else if (eidh.size() == 1)
        t.onoma = eidh.first().section(u' ', 1);
    else
        t.onoma = QStringLiteral("ανάμεικτα (%1)").arg(eidh.join(QStringLiteral(", ")));
    return t;
}

// A file that was meant as UTF-8 but holds a few bytes that are not, and is
// therefore read as Windows-1253 whole: the offset of its first bad byte.
std::optional<qsizetype> xalasmenoUtf8(const QByteArray& bytes)
{
    qsizetype egkyra = 0, akyra = 0, akolouthies = 0;
    std::optional<qsizetype> prwto;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int mhkos = 0;
        // Bytes 0xC0, 0xC1 and those from 0xF5 up cannot start a UTF-8 sequence, and a stray
        // continuation byte cannot either; they keep length 0 and count as bad.
        if (b >= 0xC2 && b <= 0xDF)
            mhkos = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            mhkos = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            mhkos = 4;
        bool ok = mhkos > 0 && i + mhkos <= n;
        for (int j = 1; ok && j < mhkos; ++j)
            ok = (static_cast<unsigned char>(bytes[i + j]) & 0xC0) == 0x80;
        if (ok) {
            egkyra += mhkos;
            ++akolouthies;
            i += mhkos;
        } else {
            if (!prwto)
                prwto = i;
            ++akyra;
            // After a bad byte the scan moves one byte, so a good sequence right behind it is
            // still found.
            ++i;
        }
    }
    // Greek in Windows-1253 seldom forms valid sequences by chance, so several of them with few
    // bad bytes point to damaged UTF-8. Five two-byte letters are 10 good bytes: 2 bad bytes pass
    // (10 >= 8), 3 do not (10 < 12).
    if (akolouthies >= 2 && akyra > 0 && egkyra >= 4 * akyra)
        return prwto;
    return std::nullopt;
}

QString dekaeji(unsigned char b)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// A text of 60 characters is kept whole; one of 61 is cut to 59 and "…", so the quoted part stays
// at 60 at most.
QString eis(const QString& s)
{
    constexpr qsizetype megisto = 60;
    QString q = s.size() <= megisto ? s : s.left(megisto - 1);
    for (QChar& c : q) {
        if (!xarakthrasElegxou(c))
            continue;
        const char16_t u = c.unicode();
        // The symbols lie at U+2400 plus the code: ESC (0x1B) becomes U+241B. DEL has its own, and
        // codes from U+0080 share U+2426. The replacement is one for one, so the length stays.
        c = QChar(u < 0x20 ? char16_t(0x2400 + u) : u == 0x7F ? char16_t(0x2421) : char16_t(0x2426));
    }
    return u'«' + q + (s.size() <= megisto ? QStringLiteral("»") : QStringLiteral("…»"));
}

bool kenh(const QString& s)
{
    return s.trimmed().isEmpty();
}

bool akeraios(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[ \\t]*[+-]?[0-9]+[ \\t]*$"));
    return re.match(s).hasMatch();
}

bool arxizeiMeAriumo(const QString& s)
{
    QString xwrisKena;
    for (const QChar c : s) {
        if (c != u' ' && c != u'\t')
            xwrisKena += c;
        // Sign, point and digit are the longest start the pattern needs, so three characters are
        // enough: "- . 5" becomes "-.5" and matches, "+a1" does not.
        if (xwrisKena.size() >= 3)
            break;
    }
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\.?[0-9])"));
    return re.match(xwrisKena).hasMatch();
}

MorfhKanona morfhKanona(const QString& s)
{
    if (kenh(s))
        return MorfhKanona::Kenos;
    // The whole number must be tested before the looser start: "12" passes both tests, "12a" only
    // the second.
    if (akeraios(s))
        return MorfhKanona::Akeraios;
    return arxizeiMeAriumo(s) ? MorfhKanona::MeKeimeno : MorfhKanona::OxiAriumos;
}

void kvdikopoihshKaiTelh(const QByteArray& bytes, const LessonText& lt, QStringList& plhrofories, const Syllogh& add)
{
    const TelhGrammwn telh = telhGrammwn(lt.text);
    plhrofories << QStringLiteral("κωδικοποίηση: %1, τέλη γραμμών: %2").arg(onomaKvdikopoihshs(bytes, lt.encoding), telh.onoma);
    if (telh.crCrLf > 0)
        add(telh.prwthCrCrLf, Barythta::Prosoxh, EidosProblhmatos::TelhCrCrLf,
            QStringLiteral("τέλη γραμμών «CR CR LF» (%1, το πρώτο εδώ): το αρχείο μετατράπηκε δύο φορές σε CR LF· "
                           "η άσκηση τα διαβάζει ως ένα τέλος γραμμής το καθένα, αλλά άλλα προγράμματα θα δείξουν "
                           "κενές γραμμές — αποθηκεύστε το ξανά με CR LF")
                .arg(telh.crCrLf == 1 ? QStringLiteral("1 φορά") : QStringLiteral("%1 φορές").arg(telh.crCrLf)));
}

bool elegxosXarakthrwn(const QByteArray& bytes, const LessonText& lt, const QStringList& lines,
                       const std::function<Barythta(int)>& barythta, const Syllogh& add)
{
    const QList<qsizetype> arxes = arxesGrammwn(lt.text);
    const bool cp1253 = lt.encoding == TextEncoding::Windows1253;
    if (cp1253) {
        // The byte offset serves as a text offset here because the encoding takes one byte per
        // character.
        if (const auto prwto = xalasmenoUtf8(bytes)) {
            const int ar = grammhThesis(arxes, *prwto);
            add(ar, barythta(ar), EidosProblhmatos::LathosKvdikopoihsh,
                QStringLiteral("το αρχείο μοιάζει γραμμένο σε UTF-8, αλλά εδώ έχει byte που δεν είναι UTF-8 "
                               "(%1)· γι' αυτό διαβάζεται όλο ως Windows-1253 και τα ελληνικά βγαίνουν "
                               "ακαταλαβίστικα — αποθηκεύστε το ξανά ως UTF-8 ή ως Ελληνικά (Windows-1253)")
                    .arg(dekaeji(static_cast<unsigned char>(bytes[*prwto]))));
            return true; // its other bytes would only repeat the same story
        }
    }
    // Control characters (a NUL from a broken editor, an escape): the drill
    // shows a box or nothing in their place.
    for (qsizetype g = 0; g < lines.size(); ++g) {
        const QString& line = lines.at(g);
        QStringList elegxou;
        for (const QChar c : line)
            if (xarakthrasElegxou(c) && !elegxou.contains(onomaXarakthra(c)))
                elegxou << onomaXarakthra(c);
        if (elegxou.isEmpty())
            continue;
        add(static_cast<int>(g) + 1, Barythta::Prosoxh, EidosProblhmatos::XarakthresElegxou,
            QStringLiteral("%1 %2 στο %3: η άσκηση θα δείξει κουτάκι ή τίποτα στη θέση %4 — σβήστε %5")
                .arg(elegxou.size() == 1 ? QStringLiteral("χαρακτήρας ελέγχου") : QStringLiteral("χαρακτήρες ελέγχου"),
                     elegxou.join(QStringLiteral(", ")), eis(line),
                     elegxou.size() == 1 ? QStringLiteral("του") : QStringLiteral("τους"),
                     elegxou.size() == 1 ? QStringLiteral("τον") : QStringLiteral("τους")));
    }
    for (qsizetype g = 0; g < lines.size(); ++g) {
        const QString& line = lines.at(g);
        QStringList kwdikoi;
        int plhuos = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] != QChar(kAntikatastash))
                continue;
            ++plhuos;
            // lines and arxes must come from the same text, or the index g would fetch a byte of
            // another line. In the UTF forms a character has no single byte of its own, so none is
            // named.
            if (cp1253)
                kwdikoi << dekaeji(static_cast<unsigned char>(bytes[arxes.at(g) + i]));
        }
        if (plhuos == 0)
            continue;
        const int ar = static_cast<int>(g) + 1;
        kwdikoi.removeDuplicates();
        const QString keimeno = cp1253
            ? QStringLiteral("byte που δεν αντιστοιχεί σε χαρακτήρα του Windows-1253 (%1) στο %2: η άσκηση θα "
                             "δείξει «�» στη θέση του")
                  .arg(kwdikoi.join(QStringLiteral(", ")), eis(line))
            : QStringLiteral("άκυροι χαρακτήρες για %1 στο %2: η άσκηση θα δείξει «�» στη θέση τους")
                  .arg(onomaKvdikopoihshs(bytes, lt.encoding), eis(line));
        add(ar, barythta(ar), EidosProblhmatos::AgnvstoByte, keimeno);
    }
    return false;
}

void taxinomhsh(QList<Problhma>& lista)
{
    std::stable_sort(lista.begin(), lista.end(), [](const Problhma& a, const Problhma& b) {
        const int ka = a.grammh == 0 ? INT_MAX : a.grammh;
        const int kb = b.grammh == 0 ? INT_MAX : b.grammh;
        return ka < kb;
    });
}

QString plhuos(int n, const char* enikos, const char* plhuyntikos)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? enikos : plhuyntikos));
}

QString stigmes(double points)
{
    // Four significant digits without trailing zeros: 14.25 gives "14,25", 12.0 gives "12".
    return QString::number(points, 'g', 4).replace(u'.', u',');
}

} // namespace analysh

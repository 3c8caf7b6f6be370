#include "analysh.h"

#include "anagnwsh.h"
#include "katastash.h"
#include "keimeno.h"
#include "platos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

int AnaforaArxeiou::sfalmata() const
{
    return static_cast<int>(std::count_if(problhmata.begin(), problhmata.end(),
                                          [](const Problhma& p) { return p.barythta == Barythta::Sfalma; }));
}

int AnaforaArxeiou::prosoxes() const
{
    return static_cast<int>(problhmata.size()) - sfalmata();
}

namespace {

constexpr char16_t kAntikatastash = 0xFFFD;

bool xarakthrasElegxou(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0);
}

// Quoted for a report line; long texts are cut so that one problem stays one
// line, and control characters are shown by their symbols ("␀"), not sent to
// the terminal.
QString eis(const QString& s)
{
    constexpr qsizetype megisto = 60;
    QString q = s.size() <= megisto ? s : s.left(megisto - 1);
    for (QChar& c : q) {
        if (!xarakthrasElegxou(c))
            continue;
        const char16_t u = c.unicode();
        c = QChar(u < 0x20 ? char16_t(0x2400 + u) : u == 0x7F ? char16_t(0x2421) : char16_t(0x2426));
    }
    return u'«' + q + (s.size() <= megisto ? QStringLiteral("»") : QStringLiteral("…»"));
}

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

bool kenh(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A whole number and nothing else, blanks around it allowed.
bool akeraios(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[ \\t]*[+-]?[0-9]+[ \\t]*$"));
    return re.match(s).hasMatch();
}

// Whether numberFromText finds a number at the start (it skips spaces and tabs anywhere).
bool arxizeiMeAriumo(const QString& s)
{
    QString xwrisKena;
    for (const QChar c : s) {
        if (c != u' ' && c != u'\t')
            xwrisKena += c;
        if (xwrisKena.size() >= 3)
            break;
    }
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\.?[0-9])"));
    return re.match(xwrisKena).hasMatch();
}

enum class MorfhKanona { Kenos, Akeraios, MeKeimeno, OxiAriumos };

MorfhKanona morfhKanona(const QString& s)
{
    if (kenh(s))
        return MorfhKanona::Kenos;
    if (akeraios(s))
        return MorfhKanona::Akeraios;
    return arxizeiMeAriumo(s) ? MorfhKanona::MeKeimeno : MorfhKanona::OxiAriumos;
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

// Counted as LineSource splits: CRs right before an LF are one line end.
TelhGrammwn telhGrammwn(const QString& text)
{
    TelhGrammwn t;
    int crlf = 0, lf = 0, cr = 0, grammh = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            qsizetype j = i + 1;
            while (j < text.size() && text[j] == u'\r')
                ++j;
            if (j < text.size() && text[j] == u'\n') {
                if (j - i >= 2) {
                    if (t.crCrLf++ == 0)
                        t.prwthCrCrLf = grammh;
                } else {
                    ++crlf;
                }
                i = j;
            } else {
                ++cr;
            }
            ++grammh;
        } else if (text[i] == u'\n') {
            ++lf;
            ++grammh;
        }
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
            ++i;
        }
    }
    if (akolouthies >= 2 && akyra > 0 && egkyra >= 4 * akyra)
        return prwto;
    return std::nullopt;
}

struct Syllogh {
    QList<Problhma>& lista;
    void operator()(int grammh, Barythta b, EidosProblhmatos e, const QString& keimeno) const
    {
        lista.append(Problhma{grammh, b, e, keimeno});
    }
};

QString dekaeji(unsigned char b)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper();
}

// The encoding and the line ends, told as information; line ends that were
// converted to CR LF twice are a warning.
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

// Characters the drill shows as "�": bytes undefined in Windows-1253, or not
// valid in the UTF form the file was read in. barythta(line) says how much
// that matters on the line. True when the file reads as garbage whole.
bool elegxosXarakthrwn(const QByteArray& bytes, const LessonText& lt, const QStringList& lines,
                       const std::function<Barythta(int)>& barythta, const Syllogh& add)
{
    const QList<qsizetype> arxes = arxesGrammwn(lt.text);
    const bool cp1253 = lt.encoding == TextEncoding::Windows1253;
    if (cp1253) {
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

// Where a comma-ended field of the body lies: the lines of its first and last
// characters that are not blanks (its comma's line when it has none) and the
// line of its comma.
struct UeshPediou {
    int prwth = 0;
    int teleytaia = 0;
    int komma = 0;
    bool enwmeno() const { return prwth < teleytaia; }   // text joined from two lines or more
    bool diasxizei() const { return prwth < komma; }     // runs across a line end
};

struct SwmaTajhs {
    QList<UeshPediou> pedia;
    QMap<int, int> kommataAnaGrammh;
    int ypoloipoGrammh = 0;       // first line of the text after the last comma, when it is not blank
    int ypoloipoTeleytaia = 0;
};

// Walks the body the way GemismaPinaka does, keeping only where things are.
SwmaTajhs ueseisSwmatos(const QStringList& lines)
{
    SwmaTajhs s;
    int prwth = 0, teleytaia = 0;
    for (qsizetype g = 2; g < lines.size(); ++g) {
        const int ar = static_cast<int>(g) + 1;
        for (const QChar c : lines.at(g)) {
            if (c == u',') {
                s.pedia.append(UeshPediou{prwth ? prwth : ar, teleytaia ? teleytaia : ar, ar});
                ++s.kommataAnaGrammh[ar];
                prwth = teleytaia = 0;
            } else if (!c.isSpace()) {
                if (!prwth)
                    prwth = ar;
                teleytaia = ar;
            }
        }
    }
    s.ypoloipoGrammh = prwth;
    s.ypoloipoTeleytaia = teleytaia;
    return s;
}

QString grammesApoEws(int apo, int ews)
{
    return apo == ews ? QStringLiteral("στη γραμμή %1").arg(apo)
                      : QStringLiteral("στις γραμμές %1–%2").arg(apo).arg(ews);
}

// A size in points as the report writes it: "14,25".
QString stigmes(double points)
{
    return QString::number(points, 'g', 4).replace(u'.', u',');
}

// What the drill does with a word too wide for its box, as the end of a
// sentence about it; nothing when it fits. A correct spelling is also shown
// beside the misspelled word, at a larger size.
std::optional<QString> megethosLejhs(const QString& lejh, bool swsth)
{
    const EmfanishLejhs stisLejeis = emfanishLejhs(lejh, kKoytiLejhs);
    const EmfanishLejhs dipla = swsth ? emfanishLejhs(lejh, kKoytiSwsths) : EmfanishLejhs{kKoytiSwsths.points};
    QStringList pou;
    if (stisLejeis.kobetai || dipla.kobetai) {
        if (stisLejeis.kobetai)
            pou << QStringLiteral("στις λέξεις της ερώτησης");
        if (dipla.kobetai)
            pou << QStringLiteral("δίπλα στη λάθος λέξη");
        return QStringLiteral("δεν χωρά στο πλαίσιό της ούτε με γράμματα %1 pt: θα κοπεί στη μέση (%2) — γράψτε "
                              "την πιο σύντομα")
            .arg(stigmes(kMikroterhGrammatoseira), pou.join(QStringLiteral(" και ")));
    }
    if (stisLejeis.points < kKoytiLejhs.points)
        pou << QStringLiteral("στις λέξεις της ερώτησης περίπου %1 pt αντί για %2")
                   .arg(stigmes(stisLejeis.points), stigmes(kKoytiLejhs.points));
    if (dipla.points < kKoytiSwsths.points)
        pou << QStringLiteral("δίπλα στη λάθος λέξη περίπου %1 pt αντί για %2")
                   .arg(stigmes(dipla.points), stigmes(kKoytiSwsths.points));
    if (pou.isEmpty())
        return std::nullopt;
    return QStringLiteral("δεν χωρά στο πλαίσιό της στο κανονικό μέγεθος: θα φανεί με μικρότερα γράμματα (%1)")
        .arg(pou.join(QStringLiteral("· ")));
}

} // namespace

KanonesGiaTajh kanonesGiaTajh(const QByteArray& bytes)
{
    KanonesGiaTajh k;
    const LessonText lt = decodeLessonBytes(bytes);
    Katastash katastash;
    LineSource grammes(splitLines(lt.text));
    DiabasmaKanonvn(katastash, grammes);
    k.diabasthke = true;
    k.ariumos = katastash.AriumosKanonvn;
    return k;
}

AnaforaArxeiou ElegxosTajhs(const QString& diadromh, const QByteArray& bytes, const KanonesGiaTajh& kanones)
{
    AnaforaArxeiou a;
    a.diadromh = diadromh;
    const Syllogh add{a.problhmata};
    using B = Barythta;
    using E = EidosProblhmatos;

    if (bytes.isEmpty()) {
        add(0, B::Sfalma, E::AdeioArxeio, QStringLiteral("το αρχείο είναι άδειο"));
        return a;
    }

    const LessonText lt = decodeLessonBytes(bytes);
    const QStringList lines = splitLines(lt.text);
    kvdikopoihshKaiTelh(bytes, lt, a.plhrofories, add);
    const bool akatalavistiko =
        elegxosXarakthrwn(bytes, lt, lines, [](int g) { return g <= 2 ? B::Prosoxh : B::Sfalma; }, add);

    // What the drill reads: the whole body, since an empty limit word is never met.
    Katastash k;
    LineSource phgh(lines);
    const ApotelesmaTajhs apotelesma = DiabasmaTajhs(k, phgh);
    const SwmaTajhs swma = ueseisSwmatos(lines);
    // Both walks split at the same commas; the bound only guards the lookups.
    Q_ASSERT(swma.pedia.size() / 3 == std::max(k.Grammh - 1, 0));
    const int K = std::min(std::max(k.Grammh - 1, 0), static_cast<int>(swma.pedia.size() / 3));

    auto pedio = [&](int grammh, int sthlh) -> QString {
        return grammh < k.Pinakas.size() ? k.Pinakas[grammh][sthlh] : QString();
    };
    auto uesh = [&](int grammh, int sthlh) -> const UeshPediou& {
        return swma.pedia.at((grammh - 1) * 3 + sthlh - 1);
    };
    auto lejh = [&](int g) {
        return QStringLiteral("%1, %2, %3").arg(eis(pedio(g, 1)), eis(pedio(g, 2)), eis(pedio(g, 3)));
    };

    // Title and count.
    const QString titlos = apotelesma.Titlos;
    a.plhrofories << QStringLiteral("τίτλος: %1").arg(eis(titlos));
    if (kenh(titlos))
        add(1, B::Prosoxh, E::KenosTitlos, QStringLiteral("ο τίτλος είναι κενός: η άσκηση θα δείξει κενό τίτλο"));
    else if (akeraios(titlos))
        add(1, B::Prosoxh, E::TitlosSanAriumos,
            QStringLiteral("ο τίτλος %1 είναι αριθμός: μήπως λείπει η γραμμή του τίτλου;").arg(eis(titlos)));
    else if (titlos.count(u',') >= 3 && titlos.trimmed().endsWith(u','))
        add(1, B::Sfalma, E::TitlosSanLejh,
            QStringLiteral("η γραμμή 1 είναι ο τίτλος, αλλά μοιάζει με λέξη: %1 — δεν θα διαβαστεί ως λέξη· "
                           "μήπως λείπει ο τίτλος;")
                .arg(eis(titlos)));

    if (lines.size() < 2) {
        add(0, B::Sfalma, E::LeipeiPlhuos,
            QStringLiteral("το αρχείο τελειώνει πριν από τη γραμμή 2, που πρέπει να έχει το πλήθος των λέξεων"));
    } else {
        const QString grammh2 = lines.at(1);
        static const QRegularExpression mePerittaKommata(QStringLiteral("^[ \\t]*[0-9]+[ \\t,]*$"));
        if (grammh2.contains(u',') && !mePerittaKommata.match(grammh2).hasMatch()) {
            add(2, B::Sfalma, E::PlhuosMeKommata,
                QStringLiteral("η γραμμή 2 πρέπει να έχει μόνο το πλήθος των λέξεων, αλλά γράφει %1: ό,τι είναι "
                               "εδώ δεν διαβάζεται ως λέξη· μήπως λείπει ο τίτλος ή το πλήθος;")
                    .arg(eis(grammh2)));
        } else if (!arxizeiMeAriumo(grammh2)) {
            add(2, B::Prosoxh, E::PlhuosOxiAriumos,
                QStringLiteral("το πλήθος %1 δεν είναι αριθμός (οι πλήρεις λέξεις είναι %2)")
                    .arg(eis(grammh2))
                    .arg(K));
        } else if (apotelesma.DhlwmenesGrammes != K) {
            add(2, B::Prosoxh, E::PlhuosDiaferei,
                QStringLiteral("το πλήθος γράφει %1, αλλά οι πλήρεις λέξεις είναι %2")
                    .arg(apotelesma.DhlwmenesGrammes)
                    .arg(K));
        }
    }
    a.plhrofories << QStringLiteral("δηλωμένο πλήθος λέξεων: %1, πλήρεις λέξεις: %2")
                         .arg(lines.size() >= 2 ? eis(lines.at(1)) : QStringLiteral("—"))
                         .arg(K);

    // Rows that keep to one line; a slip of the fields shows as rows that do not.
    auto seMiaGrammh = [&](int g) { return uesh(g, 1).prwth == uesh(g, 3).komma; };
    auto xalasmenh = [&](int g) {
        for (int c = 1; c <= 3; ++c)
            if (uesh(g, c).enwmeno())
                return true;
        return morfhKanona(pedio(g, 3)) == MorfhKanona::OxiAriumos || kenh(pedio(g, 1)) || kenh(pedio(g, 2))
            || akeraios(pedio(g, 1)) || akeraios(pedio(g, 2));
    };
    QList<bool> kalyptetai(K + 1, false); // explained by a report on the line where the slip began
    auto kalypse = [&](int apo) {
        for (int g = seMiaGrammh(apo) ? apo + 1 : apo; g <= K && !seMiaGrammh(g) && !kalyptetai[g]; ++g)
            kalyptetai[g] = true;
    };

    // Fields that run across a line end.
    for (int g = 1; g <= K; ++g) {
        for (int c = 1; c <= 3; ++c) {
            const UeshPediou& u = uesh(g, c);
            if (u.enwmeno()) {
                add(u.prwth, B::Sfalma, E::PedioSeDyoGrammes,
                    QStringLiteral("το πεδίο %1 αρχίζει στη γραμμή %2 και τελειώνει στη γραμμή %3: μάλλον "
                                   "λείπει κόμμα στο τέλος της γραμμής %2")
                        .arg(eis(pedio(g, c)))
                        .arg(u.prwth)
                        .arg(u.teleytaia));
                kalypse(g);
            } else if (u.diasxizei()) {
                add(u.prwth, B::Prosoxh, E::KommaSthnEpomenh,
                    QStringLiteral("το κόμμα του πεδίου %1 είναι στη γραμμή %2, όχι στη γραμμή %3 μαζί του· "
                                   "διαβάζεται σωστά, αλλά καλύτερα κάθε λέξη σε μία γραμμή με τα τρία κόμματά της")
                        .arg(eis(pedio(g, c)))
                        .arg(u.komma)
                        .arg(u.prwth));
            }
        }
    }

    // Lines whose commas do not come in threes, where that breaks a row.
    // The standard hash tables: Qt's ends the program when an insertion finds
    // no memory, where these throw, so that a file too big for the memory
    // left is reported as such.
    std::unordered_set<int> mesaSePedio; // lines that end inside a field: its own report says where the comma is missing
    std::unordered_map<int, QList<int>> grammesMeKomma; // rows with a comma on each line
    for (int g = 1; g <= K; ++g) {
        for (int c = 1; c <= 3; ++c) {
            const UeshPediou& u = uesh(g, c);
            for (int l = u.prwth; l < u.komma; ++l)
                mesaSePedio.insert(l);
            QList<int>& seires = grammesMeKomma[u.komma];
            if (seires.isEmpty() || seires.last() != g)
                seires.append(g);
        }
    }
    for (auto it = swma.kommataAnaGrammh.cbegin(); it != swma.kommataAnaGrammh.cend(); ++it) {
        const int ar = it.key();
        if (it.value() % 3 == 0 || mesaSePedio.count(ar))
            continue;
        if (swma.ypoloipoGrammh > 0 && ar >= swma.ypoloipoGrammh)
            continue; // the text left after the last comma has its own report
        const auto meKomma = grammesMeKomma.find(ar);
        for (const int g : meKomma == grammesMeKomma.end() ? QList<int>() : meKomma->second) {
            if (!xalasmenh(g))
                continue;
            add(ar, B::Sfalma, E::GrammhMeLathosKommata,
                QStringLiteral("η γραμμή έχει %1, ενώ κάθε λέξη θέλει 3 (σωστή γραφή, λάθος γραφή, αριθμός "
                               "κανόνα, το καθένα με κόμμα στο τέλος)· από εδώ οι λέξεις διαβάζονται μπερδεμένες, "
                               "όπως %2")
                    .arg(plhuos(it.value(), "κόμμα", "κόμματα"), lejh(g)));
            kalypse(g);
            break;
        }
    }

    // Each row on its own.
    std::unordered_map<QString, int> prwthFora;
    for (int g = 1; g <= K; ++g) {
        const QString kanonas = pedio(g, 3);
        if (kalyptetai[g] && xalasmenh(g)) {
            // Its fields have slipped: a rule number may stand in any of them.
            for (int c = 1; c <= 3; ++c)
                if (akeraios(pedio(g, c)))
                    a.kanonesPouOnomazei.insert(numberFromText(pedio(g, c)));
            continue;
        }
        const int ar = uesh(g, 1).prwth;
        const QString swsth = pedio(g, 1);
        const QString lauos = pedio(g, 2);
        const char* onomata[] = {"", "σωστή γραφή", "λάθος γραφή"};
        for (int c = 1; c <= 2; ++c) {
            const QString& f = c == 1 ? swsth : lauos;
            const int arf = uesh(g, c).prwth;
            if (kenh(f))
                add(arf, B::Sfalma, E::KenhLejh,
                    QStringLiteral("λείπει η %1: %2 — η ερώτηση θα δείξει κενό")
                        .arg(QString::fromUtf8(onomata[c]), lejh(g)));
            else if (akeraios(f))
                add(arf, B::Sfalma, E::AriumosSanLejh,
                    QStringLiteral("η %1 %2 είναι αριθμός: μήπως τα πεδία είναι σε λάθος σειρά; (%3)")
                        .arg(QString::fromUtf8(onomata[c]), eis(f), lejh(g)));
            else if (f != f.trimmed() && !akatalavistiko)
                add(arf, B::Prosoxh, E::KenaSthLejh,
                    QStringLiteral("η %1 %2 έχει κενό στην αρχή ή στο τέλος: θα φαίνεται μαζί του και δεν "
                                   "θα ταιριάζει με τη λέξη-όριο που γράφει ο μαθητής")
                        .arg(QString::fromUtf8(onomata[c]), eis(f)));
            if (!kenh(f) && !akatalavistiko)
                if (auto p = megethosLejhs(f, c == 1))
                    add(arf, B::Prosoxh, E::MegalhLejh, QStringLiteral("η %1 %2 %3").arg(QString::fromUtf8(onomata[c]), eis(f), *p));
        }
        if (!kenh(swsth) && swsth.trimmed() == lauos.trimmed() && !akatalavistiko)
            add(ar, B::Sfalma, E::IdiesGrafes,
                QStringLiteral("η λάθος γραφή είναι ίδια με τη σωστή: %1 — ο μαθητής δεν θα βρει λάθος λέξη")
                    .arg(lejh(g)));
        if (!kenh(swsth) && !akatalavistiko) {
            const auto it = prwthFora.find(swsth.trimmed());
            if (it == prwthFora.end())
                prwthFora.emplace(swsth.trimmed(), ar);
            else
                add(ar, B::Prosoxh, E::DiplhLejh,
                    QStringLiteral("η λέξη %1 υπάρχει ήδη στη γραμμή %2: μπορεί να βγει δύο φορές στην ίδια ερώτηση")
                        .arg(eis(swsth.trimmed()))
                        .arg(it->second));
        }

        const int ark = uesh(g, 3).prwth;
        const int n = numberFromText(kanonas);
        switch (morfhKanona(kanonas)) {
        case MorfhKanona::Kenos:
            add(ark, B::Prosoxh, E::KenosKanonas,
                QStringLiteral("ο αριθμός κανόνα είναι κενός (%1): η λέξη δεν θα δείχνει κανόνα· γράψτε 0 αν "
                               "δεν έχει")
                    .arg(lejh(g)));
            continue;
        case MorfhKanona::OxiAriumos:
            add(ark, B::Prosoxh, E::KanonasOxiAriumos,
                QStringLiteral("ο αριθμός κανόνα %1 δεν είναι αριθμός (%2): η λέξη δεν θα δείχνει κανόνα")
                    .arg(eis(kanonas), lejh(g)));
            continue;
        case MorfhKanona::MeKeimeno:
            add(ark, B::Prosoxh, E::KanonasMeKeimeno,
                QStringLiteral("ο αριθμός κανόνα %1 διαβάζεται ως %2 (%3)").arg(eis(kanonas)).arg(n).arg(lejh(g)));
            break;
        case MorfhKanona::Akeraios:
            break;
        }
        a.kanonesPouOnomazei.insert(n);
        if (n < 0)
            add(ark, B::Prosoxh, E::ArnhtikosKanonas,
                QStringLiteral("ο αριθμός κανόνα %1 είναι αρνητικός (%2): η λέξη δεν θα δείχνει κανόνα")
                    .arg(eis(kanonas), lejh(g)));
        else if (n > 0 && kanones.diabasthke && n > kanones.ariumos)
            add(ark, B::Prosoxh, E::AgnvstosKanonas,
                QStringLiteral("ο κανόνας %1 δεν υπάρχει στο «%2», που %3 (%4): η λέξη δεν θα δείχνει κανόνα")
                    .arg(n)
                    .arg(kanones.onoma,
                         kanones.ariumos == 0 ? QStringLiteral("δεν έχει κανόνες")
                                              : QStringLiteral("έχει ") + plhuos(kanones.ariumos, "κανόνα", "κανόνες"),
                         lejh(g)));
    }

    // What the reading leaves after the last complete row.
    const int misa = static_cast<int>(swma.pedia.size() % 3);
    const QString ypoloipo = k.Pedio;
    const bool meYpoloipo = swma.ypoloipoGrammh > 0;
    if (misa > 0) {
        QStringList merh;
        for (int c = 1; c <= misa; ++c)
            merh << eis(pedio(K + 1, c));
        QString keimeno = QStringLiteral("η τελευταία λέξη έχει μόνο %1 από τα 3 πεδία: %2")
                              .arg(misa)
                              .arg(merh.join(QStringLiteral(", ")));
        if (meYpoloipo)
            keimeno += QStringLiteral(" και μετά το τελευταίο κόμμα μένει %1").arg(eis(ypoloipo));
        if (misa == 2 && meYpoloipo && swma.ypoloipoGrammh == swma.ypoloipoTeleytaia)
            keimeno += QStringLiteral(" (μάλλον λείπει το κόμμα στο τέλος της γραμμής %1)").arg(swma.ypoloipoTeleytaia);
        keimeno += QStringLiteral(" — δεν θα μπει στην άσκηση· κάθε λέξη θέλει σωστή γραφή, λάθος γραφή και αριθμό "
                                  "κανόνα, το καθένα με κόμμα");
        add(swma.pedia.at(K * 3).prwth, B::Sfalma, E::MishTeleytaiaLejh, keimeno);
    } else if (meYpoloipo) {
        add(swma.ypoloipoGrammh, B::Sfalma, E::KeimenoMetaToKomma,
            QStringLiteral("μετά το τελευταίο κόμμα μένει %1 %2, που δεν διαβάζεται: λείπουν κόμματα;")
                .arg(eis(ypoloipo.trimmed()), grammesApoEws(swma.ypoloipoGrammh, swma.ypoloipoTeleytaia)));
    }

    if (K < 9)
        add(0, B::Sfalma, E::LigesLejeis,
            (K == 0 ? QStringLiteral("καμία πλήρης λέξη")
                    : QStringLiteral("μόνο ") + plhuos(K, "πλήρης λέξη", "πλήρεις λέξεις"))
                + QStringLiteral(": η άσκηση χρειάζεται τουλάχιστον 9 για μία ερώτηση"));

    if (kanones.diabasthke)
        a.plhrofories << QStringLiteral("κανόνες: «%1» με %2").arg(kanones.onoma, plhuos(kanones.ariumos, "κανόνα", "κανόνες"));
    else
        add(0, B::Sfalma, E::LeipoynKanones, kanones.giati);

    a.kanonesPouOnomazei.remove(0);
    taxinomhsh(a.problhmata);
    return a;
}

AnaforaArxeiou ElegxosKanonvn(const QString& diadromh, const QByteArray& bytes,
                              const std::optional<XrhshKanonvn>& xrhsh)
{
    AnaforaArxeiou a;
    a.diadromh = diadromh;
    a.kanones = true;
    const Syllogh add{a.problhmata};
    using B = Barythta;
    using E = EidosProblhmatos;

    if (bytes.isEmpty()) {
        add(0, B::Prosoxh, E::KanonesAdeio,
            QStringLiteral("το αρχείο κανόνων είναι άδειο: καμία λέξη δεν θα δείχνει κανόνα"));
        return a;
    }
    const LessonText lt = decodeLessonBytes(bytes);
    const QStringList lines = splitLines(lt.text);
    kvdikopoihshKaiTelh(bytes, lt, a.plhrofories, add);
    elegxosXarakthrwn(bytes, lt, lines, [](int) { return B::Prosoxh; }, add);

    Katastash k;
    LineSource phgh(lines);
    DiabasmaKanonvn(k, phgh);
    const int M = k.AriumosKanonvn;
    const QString grammh1 = lines.value(0);
    const int dhlwmenoi = numberFromText(grammh1);
    const int meta = static_cast<int>(lines.size()) - 1; // lines after the count
    int teleytaiaMhKenh = 0;
    for (qsizetype g = lines.size() - 1; g >= 0; --g) {
        if (!kenh(lines.at(g))) {
            teleytaiaMhKenh = static_cast<int>(g) + 1;
            break;
        }
    }
    a.plhrofories << QStringLiteral("δηλωμένο πλήθος κανόνων: %1, κανόνες που διαβάζονται: %2").arg(eis(grammh1)).arg(M);

    if (!arxizeiMeAriumo(grammh1))
        add(1, B::Prosoxh, E::KanonesPlhuosOxiAriumos,
            QStringLiteral("η γραμμή 1 πρέπει να έχει το πλήθος των κανόνων, αλλά γράφει %1: διαβάζεται 0 και "
                           "κανένας κανόνας δεν θα φαίνεται")
                .arg(eis(grammh1)));
    else if (dhlwmenoi < 0)
        add(1, B::Prosoxh, E::KanonesArnhtikoPlhuos,
            QStringLiteral("το πλήθος των κανόνων %1 είναι αρνητικό: κανένας κανόνας δεν θα φαίνεται").arg(eis(grammh1)));

    if (M < dhlwmenoi) {
        add(1, B::Prosoxh, E::KanonesLigoteresGrammes,
            QStringLiteral("το πλήθος γράφει %1, αλλά μετά τη γραμμή 1 υπάρχουν %2, που φτάνουν για %3 "
                           "(3 γραμμές ο καθένας: κανόνας, παραδείγματα, εξαιρέσεις)· %4")
                .arg(plhuos(dhlwmenoi, "κανόνα", "κανόνες"), plhuos(meta, "γραμμή", "γραμμές"),
                     plhuos(M, "κανόνα", "κανόνες"),
                     M + 1 == dhlwmenoi
                         ? QStringLiteral("ο κανόνας %1 δεν θα φαίνεται").arg(dhlwmenoi)
                         : QStringLiteral("οι κανόνες %1–%2 δεν θα φαίνονται").arg(M + 1).arg(dhlwmenoi)));
    } else if (M > 0 && meta == 3 * M - 2) {
        // Only the exceptions line missing at the end reads the same as an empty one.
        add(3 * M - 1, B::Prosoxh, E::KanonesLigoteresGrammes,
            QStringLiteral("το αρχείο τελειώνει στη γραμμή του κανόνα %1: λείπουν οι γραμμές των παραδειγμάτων και "
                           "των εξαιρέσεών του")
                .arg(M));
    } else if (teleytaiaMhKenh > 3 * M + 1) {
        int prwthPerissia = 3 * M + 2;
        while (kenh(lines.at(prwthPerissia - 1)))
            ++prwthPerissia;
        const int protash = M + (teleytaiaMhKenh - (3 * M + 1) + 2) / 3;
        const QString poies = prwthPerissia == teleytaiaMhKenh
            ? QStringLiteral("η γραμμή %1 δεν διαβάζεται").arg(prwthPerissia)
            : QStringLiteral("οι γραμμές %1–%2 δεν διαβάζονται").arg(prwthPerissia).arg(teleytaiaMhKenh);
        add(prwthPerissia, B::Prosoxh, E::KanonesPerisseiesGrammes,
            QStringLiteral("%1 ποτέ, γιατί το πλήθος στη γραμμή 1 γράφει %2· μήπως πρέπει να γράφει %3;")
                .arg(poies, plhuos(M, "κανόνα", "κανόνες"))
                .arg(protash));
    }

    for (int r = 1; r <= M; ++r) {
        if (kenh(k.PinakasKanonvn[r][1]))
            add(3 * r - 1, B::Prosoxh, E::KenoKeimenoKanona,
                QStringLiteral("ο κανόνας %1 δεν έχει κείμενο: το πλαίσιο του κανόνα θα μείνει κενό").arg(r));
        // The sizes the rule panel gives each text by its length.
        const QString& kanonas = k.PinakasKanonvn[r][1];
        const QString& ejairesh = k.PinakasKanonvn[r][3];
        const struct {
            int grammh;
            const char* ti;
            bool plhuyntikos;  // the sentence agrees with it
            const char* antwnymia; // "γράψτε το/τα/τις πιο σύντομα"
            const QString& keimeno;
            PlaisioKeimenou plaisio;
            double points;
        } kommatia[] = {
            {3 * r - 1, "το κείμενο του κανόνα", false, "το", kanonas, kPlaisioKanona, kanonas.size() <= 112 ? 14.0 : 12.0},
            {3 * r, "τα παραδείγματα του κανόνα", true, "τα", k.PinakasKanonvn[r][2], kPlaisioParadeigmatwn, 13.5},
            {3 * r + 1, "οι εξαιρέσεις του κανόνα", true, "τις", ejairesh, kPlaisioEjairesewn,
             ejairesh.size() < 30 ? 18.0 : ejairesh.size() >= 60 ? 12.0 : 14.0},
        };
        for (const auto& m : kommatia) {
            const Anaptyjh a = anaptyjhKeimenou(m.keimeno, m.plaisio, m.points);
            if (!a.kobetai())
                continue;
            const bool pl = m.plhuyntikos;
            const QString giati = a.grammes > a.xwroynGrammes
                ? QStringLiteral("%1 περίπου %2 γραμμές στα %3 pt, ενώ το πλαίσιο χωρά %4")
                      .arg(pl ? QStringLiteral("πιάνουν") : QStringLiteral("πιάνει"))
                      .arg(a.grammes).arg(stigmes(m.points)).arg(a.xwroynGrammes)
                : QStringLiteral("μια λέξη %1 είναι πλατύτερη από το πλαίσιο").arg(pl ? QStringLiteral("τους") : QStringLiteral("του"));
            add(m.grammh, B::Prosoxh, E::MegaloKeimenoKanona,
                QStringLiteral("%1 %2 %3: %4 στο πλαίσιο του κανόνα — γράψτε %5 πιο σύντομα")
                    .arg(QString::fromUtf8(m.ti))
                    .arg(r)
                    .arg(giati, pl ? QStringLiteral("θα κοπούν") : QStringLiteral("θα κοπεί"),
                         QString::fromUtf8(m.antwnymia)));
        }
    }

    if (xrhsh) {
        QList<int> axrhstoi;
        for (int r = 1; r <= M; ++r)
            if (!xrhsh->kanones.contains(r))
                axrhstoi << r;
        if (xrhsh->olesOiTajeis) {
            for (const int r : axrhstoi)
                add(3 * r - 1, B::Prosoxh, E::AxrhstosKanonas,
                    QStringLiteral("ο κανόνας %1%2 δεν τον χρησιμοποιεί καμία τάξη του φακέλου")
                        .arg(r)
                        .arg(kenh(k.PinakasKanonvn[r][1]) ? QString()
                                                          : QStringLiteral(" ") + eis(k.PinakasKanonvn[r][1])));
        } else if (!axrhstoi.isEmpty()) {
            QStringList ar;
            for (const int r : axrhstoi)
                ar << QString::number(r);
            a.plhrofories << QStringLiteral("σημείωση: οι τάξεις που ελέγχθηκαν δεν χρησιμοποιούν %1 %2 (δεν "
                                            "ελέγχθηκαν όλες οι τάξεις του φακέλου)")
                                 .arg(axrhstoi.size() == 1 ? QStringLiteral("τον κανόνα") : QStringLiteral("τους κανόνες"),
                                      ar.join(QStringLiteral(", ")));
        }
    }

    taxinomhsh(a.problhmata);
    return a;
}

/*
 * Puts words and their differences into spoken Greek letter names. onomata cuts a text into
 * characters as a reader sees them, and onomaXarakthra names each one from three tables: letters,
 * punctuation and marks. GrammaGramma and GrammataTmhmatos differ in their separator and in how
 * they treat sigma. PerigrafhLauous names the differing parts that ZeygaDiaforwn finds, and
 * ProtashApotelesmatos sets that description into the sentence for an answer.
 */
#include "grammata.h"

#include "diafora.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Expects a lower-case letter without marks; the empty string means it is not Greek.
QString onomaEllhnikou(QChar mikro)
{
    // Indexed by distance from α, so the order is that of Unicode: ς stands just before σ, which
    // is why σίγμα comes twice in the 25 names.
    static const char16_t* const onomata[] = {
        u"άλφα", u"βήτα", u"γάμμα", u"δέλτα", u"έψιλον", u"ζήτα", u"ήτα", u"θήτα", u"γιώτα", u"κάπα", u"λάμδα",
        u"μι", u"νι", u"ξι", u"όμικρον", u"πι", u"ρο", u"σίγμα", u"σίγμα", u"ταυ", u"ύψιλον", u"φι", u"χι", u"ψι",
        u"ωμέγα"};
    const char16_t c = mikro.unicode();
    if (c >= u'α' && c <= u'ω')
        return QString::fromUtf16(onomata[c - u'α']);
    // Old and mathematical forms that a lesson may hold.
    switch (c) {
    case u'ϐ': return QStringLiteral("βήτα");
    case u'ϑ': return QStringLiteral("θήτα");
    case u'ϕ': return QStringLiteral("φι");
    case u'ϖ': return QStringLiteral("πι");
    case u'ϲ': return QStringLiteral("σίγμα");
    default: return QString();
    }
}

QString onomaShmeiou(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'\u00A0': return QStringLiteral("κενό");
    case u'-': case u'‐': case u'‑': return QStringLiteral("ενωτικό");
    case u'\'': case u'’': case u'᾽': return QStringLiteral("απόστροφος");
    case u'.': return QStringLiteral("τελεία");
    case u',': return QStringLiteral("κόμμα");
    case u'!': return QStringLiteral("θαυμαστικό");
    case u';': case u'\u037E': return QStringLiteral("ερωτηματικό");
    case u'·': case u'\u0387': return QStringLiteral("άνω τελεία");
    case u':': return QStringLiteral("άνω κάτω τελεία");
    case u'(': case u')': return QStringLiteral("παρένθεση");
    case u'«': return QStringLiteral("άνοιγμα εισαγωγικών");
    case u'»': return QStringLiteral("κλείσιμο εισαγωγικών");
    default: return QString();
    }
}

// Takes the combining marks that decomposition splits from a letter. The names are in the form
// that follows "με", hence "τόνο".
QString onomaTonou(char16_t shmadi)
{
    switch (shmadi) {
    case 0x0301: return QStringLiteral("τόνο");
    case 0x0308: return QStringLiteral("διαλυτικά");
    case 0x0300: return QStringLiteral("βαρεία");
    case 0x0342: return QStringLiteral("περισπωμένη");
    case 0x0313: return QStringLiteral("ψιλή");
    case 0x0314: return QStringLiteral("δασεία");
    case 0x0345: return QStringLiteral("υπογεγραμμένη");
    default: return QString();
    }
}

// How a sigma is said: by its form where it does not stand where its form
// belongs, or always (`panta`).
enum class Sigma { OpwsAnhkei, Panta };

// One character as the reader sees it (a letter with its marks), at the end
// of a word or not.
QString onomaXarakthra(const QString& xarakthras, bool telosLejhs, Sigma sigma)
{
    // Decomposed, "ΐ" becomes ι, diaeresis and accent: the letter comes first and its marks
    // follow, so each is looked up by itself.
    const QString d = xarakthras.normalized(QString::NormalizationForm_D);
    if (d.isEmpty())
        return QString();
    const QChar bash = d.at(0);
    const QChar mikro = bash.toLower();
    QString onoma = onomaEllhnikou(mikro);
    // At the end of a word ς is plain "σίγμα" and σ is "μεσαίο σίγμα"; inside a word ς is "τελικό
    // σίγμα". With Panta the place does not count: ς is always "τελικό σίγμα" and σ plain. A
    // capital Σ has one form, so the test of bash against mikro keeps it out.
    if (mikro == u'ς' && (sigma == Sigma::Panta || !telosLejhs))
        onoma = QStringLiteral("τελικό σίγμα");
    else if (mikro == u'σ' && bash == mikro && (sigma == Sigma::Panta ? false : telosLejhs))
        onoma = QStringLiteral("μεσαίο σίγμα");
    if (onoma.isEmpty() && bash.isLetter() && bash.script() == QChar::Script_Latin)
        onoma = QStringLiteral("λατινικό ") + mikro;
    if (onoma.isEmpty())
        onoma = onomaShmeiou(bash);
    // A character with no name, such as a digit, is given as it stands, before capitals and marks
    // are considered.
    if (onoma.isEmpty())
        return xarakthras;
    // Comes after the Latin case, so both words can apply: a Latin "A" is "κεφαλαίο λατινικό a".
    if (bash != mikro && bash.isLetter())
        onoma = QStringLiteral("κεφαλαίο ") + onoma;

    QStringList tonoi;
    for (qsizetype i = 1; i < d.size(); ++i) {
        const QString t = onomaTonou(d.at(i).unicode());
        if (!t.isEmpty() && !tonoi.contains(t))
            tonoi << t;
    }
    // "με διαλυτικά και τόνο": the diaeresis is said first, as it is learned.
    std::sort(tonoi.begin(), tonoi.end(), [](const QString& a, const QString& b) {
        // True only when a alone is the diaeresis; other marks compare as equal, which keeps this
        // a valid order for std::sort.
        return (a == QStringLiteral("διαλυτικά")) > (b == QStringLiteral("διαλυτικά"));
    });
    if (!tonoi.isEmpty())
        onoma += QStringLiteral(" με ") + tonoi.join(QStringLiteral(" και "));
    return onoma;
}

QStringList onomata(const QString& keimeno, Sigma sigma)
{
    QStringList lista;
    // Grapheme boundaries keep a letter together with combining marks that are stored as separate
    // characters.
    QTextBoundaryFinder oria(QTextBoundaryFinder::Grapheme, keimeno);
    qsizetype arxh = 0;
    // toNextBoundary gives -1 after the last boundary, which ends the loop; an empty text gives an
    // empty list.
    for (qsizetype telos = oria.toNextBoundary(); telos > arxh; arxh = telos, telos = oria.toNextBoundary()) {
        // An apostrophe after a letter elides a vowel: "σ' αγαπώ" keeps its σ.
        const bool telosLejhs = telos >= keimeno.size()
                                || !(keimeno.at(telos).isLetter() || QStringLiteral("'’᾽").contains(keimeno.at(telos)));
        const QString onoma = onomaXarakthra(keimeno.mid(arxh, telos - arxh), telosLejhs, sigma);
        if (!onoma.isEmpty())
            lista << onoma;
    }
    return lista;
}

} // namespace

QString GrammaGramma(const QString& lejh)
{
    return onomata(lejh, Sigma::OpwsAnhkei).join(QStringLiteral(", "));
}

QString GrammataTmhmatos(const QString& tmhma)
{
    // The end of a part need not be the end of its word, so a sigma's place tells nothing here and
    // its form is named instead.
    return onomata(tmhma, Sigma::Panta).join(u' ');
}

QString PerigrafhLauous(const QString& sosth, const QString& lauos)
{
    QStringList meroi;
    for (const ZeygosDiaforas& z : ZeygaDiaforwn(sosth, lauos)) {
        // Each range counts in its own word: z.sosth in sosth, z.lauos in lauos. The two may
        // differ in length, as with "ει" against "ι".
        const QString swsto = GrammataTmhmatos(sosth.mid(z.sosth.start, z.sosth.length));
        const QString lauos_ = GrammataTmhmatos(lauos.mid(z.lauos.start, z.lauos.length));
        if (swsto.isEmpty())
            continue;
        meroi << (lauos_.isEmpty() ? swsto + QStringLiteral(", που λείπει") : swsto + QStringLiteral(", όχι ") + lauos_);
    }
    return meroi.join(QStringLiteral("· "));
}

QString ProtashApotelesmatos(bool swsta, int thesh, const QString& sosth, const QString& lauos)
{
    const QString perigrafh = PerigrafhLauous(sosth, lauos);
    // The colon goes with the description, so the sentence still closes well when there is none.
    const QString lathos = perigrafh.isEmpty() ? QString() : QStringLiteral(": ") + perigrafh;
    // The number goes in first, then the three texts in a single arg call, so a "%1" inside a word
    // is not taken for a place to fill.
    if (swsta)
        return QStringLiteral("Σωστά! Η λέξη %1 ήταν γραμμένη «%2»· σωστά «%3»%4.").arg(thesh).arg(lauos, sosth, lathos);
    return QStringLiteral("Λάθος: η σωστή γραφή είναι «%1»%2.").arg(sosth, lathos);
}

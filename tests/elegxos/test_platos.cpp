// The checker tells what the drill window will do with a long text from a
// table of advance widths and a few box sizes; here both are measured again
// on the drill window itself, through Qt's own text layout. Run with
// VRES_PLATOS_OUT=elegxos/platos_pinakas.inc to write a fresh table.
#include "EmphasisLabel.h"
#include "anagnwsh.h"
#include "drill_fixture.h"
#include "keimeno.h"
#include "platos.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>
#include <QtTest>

namespace {

QFont monades(bool entona)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans")});
    f.setBold(entona);
    f.setPixelSize(2048);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Characters a lesson can hold: Latin, Windows-1253, Greek with its
// polytonic forms, and the punctuation of a Greek text.
QList<char16_t> xarakthres()
{
    QList<char16_t> c;
    const std::pair<char16_t, char16_t> perioxes[] = {
        {0x0020, 0x007E}, {0x00A0, 0x00FF}, {0x0370, 0x03FF}, {0x1F00, 0x1FFF}, {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122}};
    for (const auto& [apo, ews] : perioxes)
        for (char32_t u = apo; u <= ews; ++u)
            c << char16_t(u);
    return c;
}

// Words of the shipped lessons and of growing length, in both forms.
QStringList lejeis()
{
    QStringList l;
    const QDir lessons(qEnvironmentVariable("VRES_SOURCE_DIR") + QStringLiteral("/lessons"));
    for (const QString& name : lessons.entryList({QStringLiteral("Τάξη*.txt")}, QDir::Files)) {
        Katastash k;
        k.ArxeioTajhs = lessons.filePath(name);
        ApotelesmaTajhs a;
        if (DiabasmaArxeiouTajhs(k, a))
            for (int r = 1; r < k.Grammh; ++r)
                l << k.Pinakas[r][1] << k.Pinakas[r][2];
    }
    const QString kommatia[] = {QStringLiteral("αντι"), QStringLiteral("παρα"), QStringLiteral("τιθέ"),
                                QStringLiteral("μενω"), QStringLiteral("ΩΜΕΓΑ"), QStringLiteral("ιιιι"),
                                QStringLiteral("mmww"), QStringLiteral("12 34")};
    for (int n = 1; n <= 30; ++n)
        for (int k = 0; k < 8; ++k) {
            QString w;
            for (int i = 0; i < n; ++i)
                w += kommatia[(k + i) % 8].left(1 + (i + k) % 4);
            l << w;
        }
    return l;
}

// The font's revision from its "head" table (16.16 fixed point).
quint32 ekdoshGrammatoseiras(const QFont& font)
{
    const QByteArray head = QRawFont::fromFont(font).fontTable("head");
    return head.size() >= 8 ? qFromBigEndian<quint32>(head.constData() + 4) : 0;
}

QString anagnwsimh(quint32 ekdosh)
{
    return QString::number(ekdosh / 65536.0, 'f', 2);
}

bool seWindows1253(char16_t c)
{
    static const QString kwdikopoihsh = [] {
        QString all;
        for (int b = 0x20; b <= 0xFF; ++b)
            all += decodeWindows1253(static_cast<unsigned char>(b));
        return all;
    }();
    return kwdikopoihsh.contains(QChar(c));
}

} // namespace

class TestPlatos : public QObject {
    Q_OBJECT

private slots:
    // These check the design's own boxes and sizes: the windows keep them.
    void initTestCase() { qputenv("VRES_DESIGN_SIZE", "1"); }
    void tableMatchesTheFont();
    void boxesMatchTheDrill();
    void wordVerdictsMatchTheDrill();
    void panelVerdictsMatchTheLabels();
    void titleVerdictsMatchTheLabel();
};

void TestPlatos::tableMatchesTheFont()
{
#ifdef Q_OS_WIN
    // Windows has no Liberation Sans and draws the words in Arial, which has
    // the same widths; under Wine the offscreen test platform's FreeType
    // rounds them differently from Linux, so the table is checked there only.
    QSKIP("the table is checked against Liberation Sans as Linux draws it");
#endif
    QString pinakas, zeygh;
    QStringList diafores, allesEkdoseis;
    const QFontMetricsF kanoniko(monades(false)), entono(monades(true));
    QCOMPARE(QFontInfo(monades(false)).family(), QStringLiteral("Liberation Sans"));
    const quint32 ekdosh = ekdoshGrammatoseiras(monades(false));
    QCOMPARE(ekdoshGrammatoseiras(monades(true)), ekdosh);
    // On the font the table was measured on every width and pair counts; on
    // another revision only the letters of the code page and the blank,
    // which lesson words are made of, and the rest is reported.
    const bool idia = ekdosh == ekdoshPinakaPlatous();
    const auto metraei = [idia](std::initializer_list<char16_t> cs) {
        return idia || std::all_of(cs.begin(), cs.end(), [](char16_t c) { return c == u' ' || (QChar(c).isLetter() && seWindows1253(c)); });
    };
    const auto diafora = [&](std::initializer_list<char16_t> cs, const QString& pou) {
        (metraei(cs) ? diafores : allesEkdoseis) << pou;
    };
    // Only what the font itself draws: QFontMetrics also counts a character
    // another installed font draws in its place, which differs by machine.
    const QRawFont rawKanoniko = QRawFont::fromFont(monades(false)), rawEntono = QRawFont::fromFont(monades(true));
    QVERIFY(rawKanoniko.isValid() && rawEntono.isValid());
    QList<char16_t> gia_zeygh;
    for (const char16_t c : xarakthres()) {
        if (!rawKanoniko.supportsCharacter(c) || !rawEntono.supportsCharacter(c)
            || QChar(c).category() == QChar::Other_NotAssigned)
            continue;
        const int k = qRound(kanoniko.horizontalAdvance(QChar(c)));
        const int e = qRound(entono.horizontalAdvance(QChar(c)));
        pinakas += QStringLiteral("{0x%1, %2, %3},\n").arg(uint(c), 4, 16, QLatin1Char('0')).arg(k).arg(e);
        if (platosGrammatos(QChar(c), false) != k || platosGrammatos(QChar(c), true) != e)
            diafora({c}, QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')));
        // Kerning within Latin, Greek without its polytonic forms and the
        // punctuation of the code page; the soft hyphen has no width of its own.
        if (c <= 0x03FF && c != 0x00AD)
            gia_zeygh << c;
    }
    for (const char16_t a : gia_zeygh) {
        for (const char16_t b : gia_zeygh) {
            const QString ab = QString(QChar(a)) + QChar(b);
            const int k = qRound(kanoniko.horizontalAdvance(ab)) - platosGrammatos(QChar(a), false) - platosGrammatos(QChar(b), false);
            const int e = qRound(entono.horizontalAdvance(ab)) - platosGrammatos(QChar(a), true) - platosGrammatos(QChar(b), true);
            if (k == 0 && e == 0)
                continue;
            zeygh += QStringLiteral("{0x%1, 0x%2, %3, %4},\n").arg(uint(a), 4, 16, QLatin1Char('0')).arg(uint(b), 4, 16, QLatin1Char('0')).arg(k).arg(e);
            if (kerning(QChar(a), QChar(b), false) != k || kerning(QChar(a), QChar(b), true) != e)
                diafora({a, b}, QStringLiteral("U+%1 U+%2").arg(uint(a), 4, 16, QLatin1Char('0')).arg(uint(b), 4, 16, QLatin1Char('0')));
        }
    }
    QCOMPARE(kanoniko.height(), 2288.0);
    const QString out = qEnvironmentVariable("VRES_PLATOS_OUT");
    if (!out.isEmpty()) {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("#if defined(VRES_PLATOS_EKDOSH)\n" + QString::number(ekdosh) + "\n#elif defined(VRES_PLATOS_ZEYGH)\n"
                 + zeygh + "#else\n" + pinakas + "#endif\n").toLatin1());
    }
    const QString grammatoseira = QStringLiteral("Liberation Sans %1 (the table's: %2)")
                                      .arg(anagnwsimh(ekdosh), anagnwsimh(ekdoshPinakaPlatous()));
    if (!allesEkdoseis.isEmpty())
        qInfo("%s: %d widths and pairs outside the letters differ, e.g. %s", qPrintable(grammatoseira),
              int(allesEkdoseis.size()), qPrintable(allesEkdoseis.mid(0, 8).join(u' ')));
    QVERIFY2(diafores.isEmpty(), qPrintable(QStringLiteral("%1: the table differs from the font at %2 (write it anew with "
                                                           "VRES_PLATOS_OUT)").arg(grammatoseira, diafores.mid(0, 20).join(u' '))));
}

void TestPlatos::boxesMatchTheDrill()
{
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("0")));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    for (const auto& [onoma, koyti] : {std::pair{"Lejh_0", kKoytiLejhs}, std::pair{"lblLauosLejh_0", kKoytiSwsths}}) {
        auto* label = qobject_cast<EmphasisLabel*>(d.label(QString::fromLatin1(onoma)));
        QVERIFY(label);
        QCOMPARE(label->font().pointSizeF(), koyti.points);
        QCOMPARE(label->font().bold(), koyti.entona);
        QCOMPARE(double(label->fittingRoom()), koyti.xwros);
    }
    QLabel* titlos = d.label(QStringLiteral("lblTitlos"));
    QCOMPARE(titlos->font().pointSizeF(), kGrammatoseiraTitlou);
    QCOMPARE(titlos->font().bold(), kPlaisioTitlou.entona);
    QVERIFY(titlos->wordWrap());
    QVERIFY(titlos->alignment() & Qt::AlignHCenter); // no indent at either side
    QCOMPARE(double(titlos->contentsRect().width() - 2 * titlos->margin()), kPlaisioTitlou.platos);
    QCOMPARE(double(titlos->contentsRect().height() - 2 * titlos->margin()), kPlaisioTitlou.ypsos);
    for (const auto& [onoma, plaisio] : {std::pair{"lblKanonas", kPlaisioKanona}, std::pair{"lblParadeigma", kPlaisioParadeigmatwn},
                                        std::pair{"lblEjairesh", kPlaisioEjairesewn}}) {
        QLabel* label = d.label(QString::fromLatin1(onoma));
        QCOMPARE(label->font().bold(), plaisio.entona);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->frameWidth(), 0);
        QCOMPARE(double(label->contentsRect().width()), plaisio.platos);
        QCOMPARE(double(label->contentsRect().height()), plaisio.ypsos);
    }
}

void TestPlatos::wordVerdictsMatchTheDrill()
{
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("0")));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    int elegxthkan = 0, mikroteres = 0, kommenes = 0;
    for (const auto& [onoma, koyti] : {std::pair{"Lejh_0", kKoytiLejhs}, std::pair{"lblLauosLejh_0", kKoytiSwsths}}) {
        auto* label = qobject_cast<EmphasisLabel*>(d.label(QString::fromLatin1(onoma)));
        for (const QString& w : lejeis()) {
            const EmphasisLabel::Drawn drawn = label->drawnAs(w);
            const EmfanishLejhs e = emfanishLejhs(w, koyti);
            // Kerning, which the table leaves out, narrows a text by a little:
            // close to a limit the two may differ by a step.
            const double platos = platosKeimenou(w, koyti.entona, 1);
            const auto konta = [&](double points) { return std::abs(platos * points - koyti.xwros) <= 0.01 * koyti.xwros; };
            if (konta(koyti.points) || konta(kMikroterhGrammatoseira))
                continue;
            ++elegxthkan;
            mikroteres += e.points < koyti.points;
            kommenes += e.kobetai;
            QVERIFY2(drawn.elided == e.kobetai, qPrintable(QStringLiteral("%1 in %2: drawn %3, told %4").arg(w, QLatin1StringView(onoma)).arg(drawn.elided).arg(e.kobetai)));
            QVERIFY2(std::abs(drawn.font.pointSizeF() - e.points) <= 0.5,
                     qPrintable(QStringLiteral("%1 in %2: drawn at %3 pt, told %4 pt").arg(w, QLatin1StringView(onoma)).arg(drawn.font.pointSizeF()).arg(e.points)));
        }
    }
    qInfo("%d words checked, %d smaller, %d elided", elegxthkan, mikroteres, kommenes);
    QVERIFY(mikroteres > 20 && kommenes > 20 && elegxthkan - mikroteres > 200);
}

void TestPlatos::panelVerdictsMatchTheLabels()
{
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("0")));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    const QString protash = QStringLiteral("Τα ρήματα που τελειώνουν σε -ώνω γράφονται με ωμέγα, όπως δένω και ντύνω");
    int elegxthkan = 0, kommena = 0;
    for (const auto& [onoma, plaisio] : {std::pair{"lblKanonas", kPlaisioKanona}, std::pair{"lblParadeigma", kPlaisioParadeigmatwn},
                                        std::pair{"lblEjairesh", kPlaisioEjairesewn}}) {
        QLabel* label = d.label(QString::fromLatin1(onoma));
        for (const double points : {12.0, 13.5, 14.0, 18.0}) {
            QFont f = label->font();
            f.setPointSizeF(points);
            const QFontMetricsF fm(f);
            for (int mhkos = 1; mhkos <= 400; mhkos += 7) {
                QString keimeno;
                while (keimeno.size() < mhkos)
                    keimeno += protash + u' ';
                keimeno = keimeno.left(mhkos);
                const QRectF pragmatiko = fm.boundingRect(QRectF(0, 0, plaisio.platos, 1e6), Qt::TextWordWrap, keimeno);
                const Anaptyjh a = anaptyjhKeimenou(keimeno, plaisio, points);
                // Close to the bottom of the box a wrap decided by a pixel may differ.
                if (std::abs(pragmatiko.height() - plaisio.ypsos) < fm.height())
                    continue;
                ++elegxthkan;
                kommena += a.kobetai();
                QVERIFY2(a.kobetai() == (pragmatiko.height() > plaisio.ypsos),
                         qPrintable(QStringLiteral("%1 characters at %2 pt in %3: %4 px high, told %5 of %6 lines")
                                        .arg(mhkos).arg(points).arg(QLatin1StringView(onoma)).arg(pragmatiko.height()).arg(a.grammes).arg(a.xwroynGrammes)));
            }
        }
    }
    QVERIFY(kommena > 10 && elegxthkan - kommena > 10);
}

// The title, in its italic letters, as Qt wraps it in the title's box.
void TestPlatos::titleVerdictsMatchTheLabel()
{
    DrillFixture d;
    d.writeLesson(rows(12, QStringLiteral("0")));
    d.writeRules({QStringLiteral("0")});
    QVERIFY(d.load());
    QLabel* label = d.label(QStringLiteral("lblTitlos"));
    const QFontMetricsF fm(label->font());
    QVERIFY(label->font().italic());
    const QString stem = QStringLiteral("Ορθογραφία Γ΄ Δημοτικού, ΕΝΟΤΗΤΑ 4: οι λέξεις της καρτέλας με -ώνω και -ίζω ");
    int elegxthkan = 0, kommenoi = 0;
    for (int mhkos = 10; mhkos <= 160; mhkos += 3) {
        QString titlos;
        while (titlos.size() < mhkos)
            titlos += stem;
        titlos = titlos.left(mhkos).trimmed();
        const QRectF pragmatiko =
            fm.boundingRect(QRectF(0, 0, kPlaisioTitlou.platos, 1e6), Qt::TextWordWrap | Qt::AlignHCenter, titlos);
        // A wrap decided by a pixel may differ.
        if (std::abs(fm.horizontalAdvance(titlos) - kPlaisioTitlou.platos) < 0.02 * kPlaisioTitlou.platos)
            continue;
        ++elegxthkan;
        const bool told = anaptyjhKeimenou(titlos, kPlaisioTitlou, kGrammatoseiraTitlou).kobetai();
        kommenoi += told;
        QVERIFY2(told == (pragmatiko.height() > kPlaisioTitlou.ypsos),
                 qPrintable(QStringLiteral("%1 characters: %2 px high, told %3").arg(titlos.size()).arg(pragmatiko.height()).arg(told)));
    }
    QVERIFY(kommenoi > 10 && elegxthkan - kommenoi > 10);
}

QTEST_MAIN(TestPlatos)
#include "test_platos.moc"

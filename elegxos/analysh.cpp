#include "analysh.h"
#include "analysh_koina.h"

#include "anagnwsh.h"
#include "katastash.h"
#include "keimeno.h"
#include "platos.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

int AnaforaArxeiou::sfalmata() const
{
    return static_cast<int>(std::count_if(problhmata.begin(), problhmata.end(),
                                          [](const Problhma& p) { return p.barythta == Barythta::Sfalma; }));
}

int AnaforaArxeiou::prosoxes() const
{
    // Whatever is not a Sfalma counts as a Prosoxh, so a third severity would be counted here
    // until this is changed.
    return static_cast<int>(problhmata.size()) - sfalmata();
}

using namespace analysh;

namespace {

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

// The fields stand in file order, three to a row: size() / 3 is the number of complete rows and
// size() % 3 the number of fields in an unfinished last one.
struct SwmaTajhs {
    QList<UeshPediou> pedia;
    // Sorted by line, so that a walk over it meets the earliest slip first. A line without commas
    // has no entry.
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
    // These are still zero when only blanks follow the last comma, which is how callers tell that
    // nothing is left over.
    s.ypoloipoGrammh = prwth;
    s.ypoloipoTeleytaia = teleytaia;
    return s;
}

QString grammesApoEws(int apo, int ews)
{
    return apo == ews ? QStringLiteral("στη γραμμή %1").arg(apo)
                      : QStringLiteral("στις γραμμές %1–%2").arg(apo).arg(ews);
}

// What the drill does with a word too wide for its box, as the end of a
// sentence about it; nothing when it fits. A correct spelling is also shown
// beside the misspelled word, at a larger size.
std::optional<QString> megethosLejhs(const QString& lejh, bool swsth)
{
    const EmfanishLejhs stisLejeis = emfanishLejhs(lejh, kKoytiLejhs);
    // A misspelling is not shown in the second box, so it is given that box's full size and the
    // size test below cannot report it.
    const EmfanishLejhs dipla = swsth ? emfanishLejhs(lejh, kKoytiSwsths) : EmfanishLejhs{kKoytiSwsths.points};
    QStringList pou;
    // Being cut outranks being shrunk: when either box cuts the word, the message names only the
    // boxes that cut it and the sizes are not mentioned.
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

// Sets only the count and diabasthke, which becomes true whatever the bytes hold, even none. A
// rules file that could not be opened must therefore be described by a KanonesGiaTajh with
// diabasthke false and giati filled in, not by a call to this.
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

AnaforaArxeiou ElegxosTajhs(const QString& diadromh, const QByteArray& bytes, const KanonesGiaTajh& kanones,
                            bool monoSfalmata)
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
    else if (anaptyjhKeimenou(titlos, kPlaisioTitlou, kGrammatoseiraTitlou).kobetai())
        add(1, B::Prosoxh, E::MegalosTitlos,
            QStringLiteral("ο τίτλος %1 δεν χωρά στο πλαίσιό του: η άσκηση θα τον δείξει κομμένο — "
                           "γράψτε τον πιο σύντομα")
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
                    QStringLiteral("η %1 %2 έχει κενό στην αρχή ή στο τέλος: θα φαίνεται μαζί του")
                        .arg(QString::fromUtf8(onomata[c]), eis(f)));
            if (!kenh(f) && !akatalavistiko && !monoSfalmata)
                if (auto p = megethosLejhs(f, c == 1))
                    add(arf, B::Prosoxh, E::MegalhLejh, QStringLiteral("η %1 %2 %3").arg(QString::fromUtf8(onomata[c]), eis(f), *p));
        }
        // A spreadsheet's CSV puts its cells in quotes; the format has no
        // quoting (a field cannot hold a comma), so the drill shows them.
        {
            QStringList meEisagwgika;
            for (int c = 1; c <= 3; ++c) {
                const QString f = pedio(g, c).trimmed();
                if (f.startsWith(u'"') || f.endsWith(u'"'))
                    meEisagwgika << eis(pedio(g, c));
            }
            if (!meEisagwgika.isEmpty() && !akatalavistiko)
                add(ar, B::Prosoxh, E::Eisagwgika,
                    QStringLiteral("%1 %2 σε εισαγωγικά (\"): οι μαθητές θα δουν τα εισαγωγικά· στο αρχείο της "
                                   "τάξης τα πεδία γράφονται χωρίς εισαγωγικά")
                        .arg(meEisagwgika.size() == 1 ? QStringLiteral("το πεδίο") : QStringLiteral("τα πεδία"),
                             meEisagwgika.join(QStringLiteral(", ")) + QStringLiteral(" είναι")));
        }
        if (!kenh(swsth) && swsth.trimmed() == lauos.trimmed() && !akatalavistiko)
            add(ar, B::Sfalma, E::IdiesGrafes,
                QStringLiteral("η λάθος γραφή είναι ίδια με τη σωστή: %1 — ο μαθητής δεν θα βρει λάθος λέξη")
                    .arg(lejh(g)));
        if (!kenh(swsth) && !akatalavistiko && !monoSfalmata) {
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

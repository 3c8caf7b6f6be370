#pragma once

// Checks of the lesson files for teachers. The class file and the rules file
// are read by the drill's own readers, so a report describes exactly what a
// pupil will meet; the checker only adds where each field lies in the file.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// ΣΦΑΛΜΑ: the drill cannot run, or a word is lost or shown wrong.
// ΠΡΟΣΟΧΗ: the drill runs, but something will not look as the teacher meant.
enum class Barythta { Sfalma, Prosoxh };

enum class EidosProblhmatos {
    // class file, whole file or its first two lines
    AdeioArxeio,
    MhAnagnvsimo,
    LeipeiPlhuos,
    KenosTitlos,
    TitlosSanAriumos,
    TitlosSanLejh,
    MegalosTitlos,
    PlhuosMeKommata,
    PlhuosOxiAriumos,
    PlhuosDiaferei,
    LigesLejeis,
    LeipoynKanones,
    // class file body
    PedioSeDyoGrammes,
    KommaSthnEpomenh,
    GrammhMeLathosKommata,
    MishTeleytaiaLejh,
    KeimenoMetaToKomma,
    KenhLejh,
    MegalhLejh,
    AriumosSanLejh,
    IdiesGrafes,
    KenaSthLejh,
    Eisagwgika,
    DiplhLejh,
    KenosKanonas,
    KanonasOxiAriumos,
    KanonasMeKeimeno,
    ArnhtikosKanonas,
    AgnvstosKanonas,
    // either file
    AgnvstoByte,
    TelhCrCrLf,
    XarakthresElegxou,
    OnomaArxeiou,
    LathosKvdikopoihsh,
    // rules file
    KanonesAdeio,
    KanonesPlhuosOxiAriumos,
    KanonesArnhtikoPlhuos,
    KanonesLigoteresGrammes,
    KanonesPerisseiesGrammes,
    KenoKeimenoKanona,
    MegaloKeimenoKanona,
    AxrhstosKanonas,
};

struct Problhma {
    int grammh = 0; // line number from 1; 0 when the problem belongs to the whole file
    Barythta barythta = Barythta::Prosoxh;
    EidosProblhmatos eidos = EidosProblhmatos::AdeioArxeio;
    QString keimeno; // Greek, without the line number and the severity
};

struct AnaforaArxeiou {
    QString diadromh;          // as it is shown
    bool kanones = false;      // a rules file rather than a class file
    QStringList plhrofories;   // what was read: encoding, line ends, title, counts
    QList<Problhma> problhmata; // in line order, whole-file problems last
    // Class files: the rule numbers that their rows name.
    QSet<int> kanonesPouOnomazei;

    int sfalmata() const;
    int prosoxes() const;
};

// The rules file as the class files of its folder see it.
struct KanonesGiaTajh {
    QString onoma = QStringLiteral("kanones.txt");
    bool diabasthke = false; // the file was there and could be read
    QString giati;           // why not, in Greek, when it was not
    int ariumos = 0;         // rules the drill keeps after reading it
};

KanonesGiaTajh kanonesGiaTajh(const QByteArray& bytes);

// How the rules were used by the class files checked beside the rules file.
struct XrhshKanonvn {
    QSet<int> kanones;
    bool olesOiTajeis = false; // every class file of the folder was checked
};

// monoSfalmata: what is only ΠΡΟΣΟΧΗ and costs the most to find (the words'
// widths, repeated words) is not looked for; the editor asks so before a
// save, which should not wait for the whole list.
AnaforaArxeiou ElegxosTajhs(const QString& diadromh, const QByteArray& bytes, const KanonesGiaTajh& kanones,
                            bool monoSfalmata = false);
// xrhsh: none when no class file was checked, so that use is not judged.
AnaforaArxeiou ElegxosKanonvn(const QString& diadromh, const QByteArray& bytes,
                              const std::optional<XrhshKanonvn>& xrhsh);

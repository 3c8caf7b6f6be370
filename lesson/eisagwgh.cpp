/*
 * Turns a word list from outside into rows of cells, and judges whether a row looks like a header.
 * keliaArxeiou reads the bytes and goes one of two ways by suffix: .kvtml goes to an XML reader
 * that gives one cell a row, while other text is decoded and cut by keliaKeimenou, which asks
 * diaxwristhsKeimenou for the separator when it is given none. A failure comes back as nullopt
 * with the reason in error. Nothing is kept between calls.
 */
#include "eisagwgh.h"

#include "keimeno.h"
#include "onomata.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

QChar diaxwristhsKeimenou(const QString& keimeno)
{
    int tab = 0, erwthmatiko = 0, komma = 0;
    bool mesa = false;
    int seGrammh[3] = {0, 0, 0};
    // A line counts once for a separator however often it holds it: "α;β;γ" adds one to
    // erwthmatiko. The LF of a CR LF ends an empty line, which adds nothing.
    auto telosGrammhs = [&] {
        tab += seGrammh[0] > 0;
        erwthmatiko += seGrammh[1] > 0;
        komma += seGrammh[2] > 0;
        seGrammh[0] = seGrammh[1] = seGrammh[2] = 0;
    };
    for (const QChar c : keimeno) {
        // A doubled quote inside a quoted cell flips mesa twice, so it changes nothing.
        if (c == u'"')
            mesa = !mesa;
        else if (mesa)
            continue;
        else if (c == u'\t')
            ++seGrammh[0];
        else if (c == u';')
            ++seGrammh[1];
        else if (c == u',')
            ++seGrammh[2];
        else if (c == u'\n' || c == u'\r')
            telosGrammhs();
    }
    telosGrammhs();
    if (tab > 0)
        return u'\t';
    // A tie goes to the semicolon: the single line "α;1,5" counts one for each and is split into
    // "α" and "1,5".
    if (erwthmatiko > 0 && erwthmatiko >= komma)
        return u';';
    // With no separator at all the answer is a tab, so a plain list of words stays one cell a
    // line.
    return komma > 0 ? QChar(u',') : QChar(u'\t');
}

// One pass over the characters, inside quotes (mesa) or outside them. Rows are not padded, so they
// may differ in length.
Kelia keliaKeimenou(const QString& keimeno, QChar diaxwrisths)
{
    if (diaxwrisths.isNull())
        diaxwrisths = diaxwristhsKeimenou(keimeno);
    Kelia grammes;
    QStringList grammh;
    QString keli;
    bool mesa = false, eixeEisagwgika = false;
    auto telosKeliou = [&] {
        // Blanks inside quotes belong to the cell, so only an unquoted cell is trimmed.
        grammh << (eixeEisagwgika ? keli : keli.trimmed());
        keli.clear();
        eixeEisagwgika = false;
    };
    auto telosGrammhs = [&] {
        // The last cell of a line has no separator after it and is closed here. A row of empty
        // cells only, such as ";;", is dropped.
        telosKeliou();
        if (std::any_of(grammh.begin(), grammh.end(), [](const QString& k) { return !k.isEmpty(); }))
            grammes << grammh;
        grammh.clear();
    };
    for (qsizetype i = 0; i < keimeno.size(); ++i) {
        const QChar c = keimeno[i];
        if (mesa) {
            if (c == u'"') {
                // "α""β" in quotes gives α"β: the pair adds one quote, and the second is skipped
                // so that it does not close the cell.
                if (i + 1 < keimeno.size() && keimeno[i + 1] == u'"') {
                    keli += u'"';
                    ++i;
                } else {
                    mesa = false;
                }
            } else {
                // Separators and line ends are ordinary characters here; the line ends become
                // spaces once all rows are cut.
                keli += c;
            }
        } else if (c == u'"' && keli.trimmed().isEmpty()) {
            // Only a quote that opens a cell quotes it.
            keli.clear();
            mesa = true;
            eixeEisagwgika = true;
        } else if (c == diaxwrisths) {
            telosKeliou();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < keimeno.size() && keimeno[i + 1] == u'\n')
                ++i;
            telosGrammhs();
        } else {
            keli += c;
        }
    }
    // Closes a last line that has no line end. After a final line end it closes one empty cell,
    // which makes no row.
    telosGrammhs();
    // A cell's line ends become spaces: a field of the file is one line.
    for (QStringList& g : grammes)
        for (QString& k : g)
            k = k.simplified() == k ? k : QString(k).replace(u'\r', u' ').replace(u'\n', u' ');
    return grammes;
}

namespace {

// Each entry's first text: the correct words of a flash-card list.
std::optional<Kelia> apoKvtml(const QByteArray& bytes, QString* error)
{
    QXmlStreamReader xml(bytes);
    Kelia grammes;
    // bathos counts the open elements; bathosLejhs is the depth of the entry being read, or -1
    // outside one.
    int bathos = 0, bathosLejhs = -1;
    bool brethikeKeimeno = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++bathos;
            if (xml.name() == u"entry") {
                bathosLejhs = bathos;
                brethikeKeimeno = false;
            } else if (xml.name() == u"text" && bathosLejhs > 0 && !brethikeKeimeno) {
                // This reads past the end tag of the text, which the loop then never sees, so
                // bathos is lowered by hand. Otherwise the entry's end would not match
                // bathosLejhs.
                const QString lejh = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                --bathos;
                // Set for an empty text too: such an entry is left out instead of giving its
                // second text.
                brethikeKeimeno = true;
                if (!lejh.isEmpty())
                    grammes << QStringList{lejh};
            }
        } else if (xml.isEndElement()) {
            if (bathos == bathosLejhs)
                bathosLejhs = -1;
            --bathos;
        }
    }
    // Broken XML gives no rows at all, even when entries before the error were read.
    if (xml.hasError()) {
        *error = QStringLiteral("Το αρχείο δεν είναι σωστό αρχείο λέξεων (.kvtml): %1 (γραμμή %2).")
                     .arg(xml.errorString())
                     .arg(xml.lineNumber());
        return std::nullopt;
    }
    return grammes;
}

} // namespace

bool arxeioLejewn(const QString& diadromh)
{
    const QString katalhjh = QFileInfo(diadromh).suffix().toLower();
    return katalhjh == u"csv" || katalhjh == u"tsv" || katalhjh == u"kvtml";
}

// error must point to a string, since each failure writes to it unchecked.
std::optional<Kelia> keliaArxeiou(const QString& diadromh, QString* error)
{
    FileError sfalma;
    const auto bytes = readFileBytes(diadromh, &sfalma);
    if (!bytes) {
        *error = QStringLiteral("Το «%1» %2.").arg(QDir::toNativeSeparators(diadromh), describeFileError(sfalma));
        return std::nullopt;
    }
    // The XML reader gets the raw bytes, as it finds their encoding itself.
    if (QFileInfo(diadromh).suffix().toLower() == u"kvtml")
        return apoKvtml(*bytes, error);
    // UTF-8 (with or without its mark) or the Greek code page, as lessons are read.
    const LessonText lt = decodeLessonBytes(*bytes);
    // A .tsv is cut at tabs only; for a .csv the null separator leaves the choice to the text,
    // which may also turn out to use tabs.
    const bool tsv = QFileInfo(diadromh).suffix().toLower() == u"tsv";
    return keliaKeimenou(lt.text, tsv ? QChar(u'\t') : QChar());
}

bool moiaziMeEpikefalida(const QStringList& grammh)
{
    static const QStringList epikefalides{"σωστη", "σωστη γραφη", "σωστο", "λαθος", "λαθος γραφη", "κανονας",
                                          "λεξη", "λεξεις", "κανονες"};
    bool ellhnika = false, grammata = false;
    for (const QString& keli : grammh) {
        // The list is lower-case and without accents, to match what xwrisTonous returns. One such
        // cell is enough.
        if (epikefalides.contains(xwrisTonous(keli.trimmed())))
            return true;
        for (const QChar c : keli) {
            grammata = grammata || c.isLetter();
            ellhnika = ellhnika || c.script() == QChar::Script_Greek;
        }
    }
    // Judged over the whole row: "word" is a header, "word, λέξη" is not, and a row of numbers or
    // empty cells is not either.
    return grammata && !ellhnika;
}

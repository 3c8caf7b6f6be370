// The editor's ways in for many words: pasting a spreadsheet's cells,
// importing a word list, proposing misspellings for all words at once.
#include "Epimeleia.h"

#include "EpikyrwshPediou.h"
#include "Lejiko.h"
#include "ModeloPinaka.h"
#include "PanelProtasewn.h"
#include "eggrafh.h"
#include "eisagwgh.h"
#include "kanonaslauous.h"
#include "keimeno.h"
#include "protaseis.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>

namespace {

// Fills the lesson's tables from text that arrives many rows at a time. Pasted or imported cells
// pass through keliaGiaPinaka, which trims and checks the whole block before a row is touched;
// grammhApo then shapes new rows, and the changes run through ektelesh on the undo stack.
// Misspellings for many words are built the same way, as one undo step, while the set of still
// unaccepted proposals lives in modeloLejewn_ and is read, changed and put back whole. Rows count
// from 1 in mathima_ but from 0 in the table view, hence the +1 and +2 in the index sums.
QString plhuosGrammwn(int n, EidosPinaka p)
{
    if (p == EidosPinaka::Lejeis)
        return n == 1 ? QStringLiteral("1 λέξη") : QStringLiteral("%1 λέξεις").arg(n);
    return n == 1 ? QStringLiteral("1 κανόνας") : QStringLiteral("%1 κανόνες").arg(n);
}

} // namespace

// Prepares kelia in place and returns false when nothing may go in. The order matters: the heading
// goes first so that it is neither checked nor counted, then rows are cut to the table's width,
// and only the cells that stay are checked. anafora is filled only when text was cut off, and the
// caller shows it once the rows are in.
bool Epimeleia::keliaGiaPinaka(EidosPinaka p, Kelia& kelia, int apoSthlh, const QString& titlos, QString* anafora)
{
    if (kelia.isEmpty())
        return false;
    if (moiaziMeEpikefalida(kelia.first())
        && seams_.erwthsh(this, titlos,
                          QStringLiteral("Η πρώτη γραμμή («%1») μοιάζει με επικεφαλίδα πίνακα, όχι με λέξη. Να μείνει "
                                         "έξω;")
                              .arg(kelia.first().join(QStringLiteral(", "))),
                          QStringLiteral("Να μείνει έξω")))
        kelia.removeFirst();
    // The table has three columns: what lies past them is said, not lost unseen.
    const int xwrane = 3 - apoSthlh;
    int perissevoun = 0;
    for (QStringList& g : kelia) {
        if (g.size() > xwrane) {
            // Empty cells at the end of a row are cut without a word. From column 0 a row of five
            // cells keeps three, and it counts in perissevoun only if the fourth or fifth holds
            // text.
            const bool adeia = std::all_of(g.begin() + xwrane, g.end(), [](const QString& k) { return k.isEmpty(); });
            perissevoun += !adeia;
            g = g.mid(0, xwrane);
        }
        // Composed form makes an accented letter typed as letter plus accent mark one character.
        // It must come before the check below, which judges the text by the encoding of the file.
        for (QString& k : g)
            k = k.normalized(QString::NormalizationForm_C);
    }
    if (perissevoun > 0)
        *anafora = (perissevoun == 1 ? QStringLiteral("Μία γραμμή είχε")
                                     : QStringLiteral("%1 γραμμές είχαν").arg(perissevoun))
            + QStringLiteral(" κι άλλες στήλες μετά την τρίτη του πίνακα («Κανόνας»)· αυτές δεν μπήκαν.");
    // The class file and the rules file each have their own encoding, so the same text may fit one
    // table and not the other.
    const KwdikopoihshEggrafhs kwd = p == EidosPinaka::Lejeis ? mathima_.kwdTajhs : mathima_.kwdKanonwn;
    for (qsizetype r = 0; r < kelia.size(); ++r) {
        for (const QString& keimeno : kelia[r]) {
            // One cell that cannot be written refuses the whole block. Nothing has changed in the
            // lesson yet, so there is nothing to take back.
            const QString giati = giatiOxiPedio(keimeno, kwd, p == EidosPinaka::Kanones);
            if (!giati.isEmpty()) {
                seams_.mhnyma(this, titlos,
                              QStringLiteral("Δεν μπήκε τίποτα: στη γραμμή %1 του κειμένου, το «%2» %3")
                                  .arg(r + 1)
                                  .arg(keimeno, logosMeOdhgia(giati)));
                return false;
            }
        }
    }
    const int megisto = p == EidosPinaka::Lejeis ? kMegistesLejeis : kMegistoiKanones;
    if (kelia.size() > megisto) {
        seams_.mhnyma(this, titlos,
                      QStringLiteral("Δεν μπήκε τίποτα: το αρχείο χωράει έως %1.").arg(plhuosGrammwn(megisto, p)));
        return false;
    }
    // A block that held only a heading is empty by now, and the answer is then false without a
    // message.
    return !kelia.isEmpty();
}

namespace {

// A row of the table from cells that start at column apoSthlh (0-based).
GrammhPinaka grammhApo(const QStringList& kelia, int apoSthlh, EidosPinaka p)
{
    // Slot 0 stays unused, as columns count from 1 here: with apoSthlh 1 the first cell lands in
    // g[2]. The cells must already be cut to 3 - apoSthlh by keliaGiaPinaka, or the index would
    // run past column 3.
    GrammhPinaka g{};
    for (int j = 0; j < kelia.size(); ++j)
        g[apoSthlh + j + 1] = kelia[j];
    // A word without a rule has rule 0.
    if (p == EidosPinaka::Lejeis && g[3].isEmpty())
        g[3] = QStringLiteral("0");
    return g;
}

} // namespace

void Epimeleia::epikollhsh()
{
    if (sthLista())
        return;
    const EidosPinaka p = trexwnPinakas();
    QTableView* t = trexwnPinakasView();
    Kelia kelia = keliaKeimenou(QApplication::clipboard()->text());
    const int plhuos = mathima_.plhuos(p);
    const QModelIndex trexon = t->currentIndex();
    // With no current cell the paste starts in the first column of a new row after the last.
    const int prwth = trexon.isValid() ? trexon.row() + 1 : plhuos + 1;
    const int sthlh = trexon.isValid() ? trexon.column() : 0;
    QString anafora;
    if (!keliaGiaPinaka(p, kelia, sthlh, QStringLiteral("Επικόλληση"), &anafora))
        return;
    const int n = static_cast<int>(kelia.size());
    const int megisto = p == EidosPinaka::Lejeis ? kMegistesLejeis : kMegistoiKanones;
    // keliaGiaPinaka measured the block alone; here its place counts too. Three rows pasted from
    // row 5 end at row 7, and that last row must be within the limit.
    if (prwth + n - 1 > megisto) {
        seams_.mhnyma(this, QStringLiteral("Επικόλληση"),
                      QStringLiteral("Δεν επικολλήθηκε τίποτα: το αρχείο χωράει έως %1.").arg(plhuosGrammwn(megisto, p)));
        return;
    }
    // Like a spreadsheet: the cells from the current one on are written
    // over, and the rows past the end are added; one step to undo.
    QList<GrammhPinaka> nees;
    std::vector<std::unique_ptr<Allagh>> allages;
    for (int i = 0; i < n; ++i) {
        const int grammh = prwth + i;
        // Rows that do not exist yet are gathered and added in one insertion. grammh only rises,
        // so once one row is past the end the rest are as well.
        if (grammh > plhuos) {
            nees << grammhApo(kelia[i], sthlh, p);
            continue;
        }
        for (int j = 0; j < kelia[i].size(); ++j) {
            QString keimeno = kelia[i][j];
            // View column 2 is a word's rule. An empty cell there is written as 0, just as
            // grammhApo does for new rows, so both halves of one paste agree.
            if (p == EidosPinaka::Lejeis && sthlh + j == 2 && keimeno.isEmpty())
                keimeno = QStringLiteral("0");
            // Cells that already hold the pasted text make no change of their own.
            if (mathima_.pedio(p, grammh, sthlh + j + 1) != keimeno)
                allages.push_back(allaghPediou(mathima_, p, grammh, sthlh + j + 1, keimeno));
        }
    }
    stoiba_->beginMacro(QStringLiteral("Επικόλληση"));
    for (auto& a : allages)
        ektelesh(std::move(a));
    // Writing over fields leaves the number of rows as it was, so plhuos + 1 is still the first
    // free row after the loop above.
    if (!nees.isEmpty())
        ektelesh(eisagwghGrammwn(p, plhuos + 1, std::move(nees)));
    stoiba_->endMacro();
    epilogh(p, prwth, n);
    statusBar()->showMessage(
        (n == 1 ? QStringLiteral("Επικολλήθηκε %1.") : QStringLiteral("Επικολλήθηκαν %1.")).arg(plhuosGrammwn(n, p)), 5000);
    if (!anafora.isEmpty())
        seams_.mhnyma(this, QStringLiteral("Επικόλληση"), anafora);
}

// Nothing is written over here, unlike epikollhsh: every pasted row becomes a new one, read from
// the first column whatever cell is current.
void Epimeleia::epikollhshNeesGrammes()
{
    if (sthLista())
        return;
    const EidosPinaka p = trexwnPinakas();
    Kelia kelia = keliaKeimenou(QApplication::clipboard()->text());
    QString anafora;
    if (!keliaGiaPinaka(p, kelia, 0, QStringLiteral("Επικόλληση ως νέες γραμμές"), &anafora))
        return;
    const int megisto = p == EidosPinaka::Lejeis ? kMegistesLejeis : kMegistoiKanones;
    if (mathima_.plhuos(p) + kelia.size() > megisto) {
        seams_.mhnyma(this, QStringLiteral("Επικόλληση ως νέες γραμμές"),
                      QStringLiteral("Δεν επικολλήθηκε τίποτα: το αρχείο χωράει έως %1.").arg(plhuosGrammwn(megisto, p)));
        return;
    }
    QList<GrammhPinaka> grammes;
    for (const QStringList& k : kelia)
        grammes << grammhApo(k, 0, p);
    // Words go after the current row; rules only at the end, where new
    // numbers change no other.
    QTableView* t = trexwnPinakasView();
    int uesh = mathima_.plhuos(p) + 1;
    if (p == EidosPinaka::Lejeis && t->currentIndex().isValid())
        uesh = t->currentIndex().row() + 2;
    // Counted before the list is moved into the change; afterwards grammes can no longer be asked.
    const int n = static_cast<int>(grammes.size());
    ektelesh(eisagwghGrammwn(p, uesh, std::move(grammes)));
    epilogh(p, uesh, n);
    statusBar()->showMessage(
        (n == 1 ? QStringLiteral("Επικολλήθηκε %1.") : QStringLiteral("Επικολλήθηκαν %1.")).arg(plhuosGrammwn(n, p)), 5000);
    if (!anafora.isEmpty())
        seams_.mhnyma(this, QStringLiteral("Επικόλληση ως νέες γραμμές"), anafora);
}

bool Epimeleia::eisagwghLejewn(const QString& diadromh)
{
    const QString titlos = QStringLiteral("Εισαγωγή λέξεων");
    QString error;
    // The list is read before neoMathima replaces the open lesson, so a file that cannot be read,
    // or has no words, leaves that lesson as it was.
    std::optional<Kelia> kelia = keliaArxeiou(diadromh, &error);
    if (!kelia) {
        seams_.mhnyma(this, titlos, error);
        return false;
    }
    if (kelia->isEmpty()) {
        seams_.mhnyma(this, titlos,
                      QStringLiteral("Το «%1» δεν έχει λέξεις.").arg(QDir::toNativeSeparators(diadromh)));
        return false;
    }
    // A new lesson in the list's folder, which the teacher saves as a class file.
    neoMathima(QFileInfo(diadromh).absolutePath());
    QString anafora;
    // Has to follow neoMathima, because the cells are checked against the encoding of the lesson
    // they will enter.
    if (!keliaGiaPinaka(EidosPinaka::Lejeis, *kelia, 0, titlos, &anafora))
        return false;
    QList<GrammhPinaka> grammes;
    for (const QStringList& k : *kelia)
        grammes << grammhApo(k, 0, EidosPinaka::Lejeis);
    const int n = static_cast<int>(grammes.size());
    // Title and words are one step to undo. neoMathima has emptied the stack, so this step alone
    // makes exeiAllages report the import as unsaved.
    stoiba_->beginMacro(titlos);
    ektelesh(allaghTitlou(mathima_, QFileInfo(diadromh).completeBaseName()));
    ektelesh(eisagwghGrammwn(EidosPinaka::Lejeis, 1, std::move(grammes)));
    stoiba_->endMacro();
    tabPinakes->setCurrentIndex(0);
    epilogh(EidosPinaka::Lejeis, 1, 1);
    int xwrisLauos = 0;
    // Counts the rows whose second column, the misspelling, is still empty, to decide whether the
    // message should point to the proposals.
    for (int g = 1; g <= n; ++g)
        xwrisLauos += mathima_.pedio(EidosPinaka::Lejeis, g, 2).isEmpty();
    QString mhnyma = QStringLiteral("Μπήκαν %1 από το «%2» σε νέο μάθημα· αποθηκεύστε το ως «Τάξη….txt».")
                         .arg(plhuosGrammwn(n, EidosPinaka::Lejeis), QFileInfo(diadromh).fileName());
    if (xwrisLauos > 0)
        mhnyma += QStringLiteral(" Για τις λάθος γραφές: «Πρότεινε λάθη για όλες».");
    statusBar()->showMessage(mhnyma, 10000);
    if (!anafora.isEmpty())
        seams_.mhnyma(this, titlos, anafora);
    return true;
}

void Epimeleia::protaseisGiaOles()
{
    // The words' tab must be in front before the rows are asked for, since epilegmenesGrammes
    // reads whichever table is showing.
    tabPinakes->setCurrentIndex(0);
    const int plhuos = mathima_.plhuos(EidosPinaka::Lejeis);
    // The selected rows, when more than one is; else every row without a misspelling.
    QList<int> grammes = epilegmenesGrammes();
    // A single row does not count as a choice: epilegmenesGrammes gives the current row when
    // nothing is selected, so one row cannot be told from none.
    const bool epilegmenes = grammes.size() > 1;
    if (!epilegmenes) {
        grammes.clear();
        for (int g = 1; g <= plhuos; ++g)
            if (mathima_.pedio(EidosPinaka::Lejeis, g, 2).trimmed().isEmpty())
                grammes << g;
    }
    panelProtasewn->perimeneLejiko();
    // May be null; the loop then leaves out the test for real words and judges by sound alone.
    const Lejiko* lejiko = panelProtasewn->lejiko();
    const KanonesLauwn kanones(mathima_.pinakas(EidosPinaka::Kanones), mathima_.pinakas(EidosPinaka::Lejeis));
    std::vector<std::unique_ptr<Allagh>> allages;
    QSet<QString> proteinomenes = modeloLejewn_->proteinomenes();
    int xwris = 0, dothhkan = 0;
    for (const int g : grammes) {
        const QString swsth = mathima_.pedio(EidosPinaka::Lejeis, g, 1).trimmed();
        if (swsth.isEmpty())
            continue;
        // A pupil's mistake keeps the word's sound (all proposals do); the
        // first that is no word of its own, one with a rule before one without.
        const QList<ProtashLauous> protaseis = protaseisLauous(swsth, kanones);
        // Points into protaseis, so it is good only within this turn of the loop.
        const ProtashLauous* kalyterh = nullptr;
        for (const ProtashLauous& pr : protaseis) {
            if ((lejiko && lejiko->yparxei(pr.lejh)) || !kratiTonHxo(swsth, pr.lejh))
                continue;
            // The first fit proposal is kept until one with a rule turns up. With fit proposals of
            // rules 0, 0, 4 and 2, the first is taken, the second changes nothing, the third
            // replaces it and the loop ends before the fourth.
            if (!kalyterh || (kalyterh->kanonas == 0 && pr.kanonas > 0))
                kalyterh = &pr;
            if (kalyterh->kanonas > 0)
                break;
        }
        if (!kalyterh) {
            ++xwris;
            continue;
        }
        if (mathima_.pedio(EidosPinaka::Lejeis, g, 2) != kalyterh->lejh)
            allages.push_back(allaghPediou(mathima_, EidosPinaka::Lejeis, g, 2, kalyterh->lejh));
        // The rule is filled in only where the field reads as 0, so a rule already given to the
        // word is kept even if the proposal comes from another.
        if (kalyterh->kanonas > 0 && numberFromText(mathima_.pedio(EidosPinaka::Lejeis, g, 3)) == 0)
            allages.push_back(allaghPediou(mathima_, EidosPinaka::Lejeis, g, 3, QString::number(kalyterh->kanonas)));
        // The mark hangs on the two texts, not on the row number, so apodoxhProtasewn has to build
        // its key from the same trimmed word and the misspelling.
        proteinomenes.insert(ModeloPinaka::kleidiProtashs(swsth, kalyterh->lejh));
        ++dothhkan;
    }
    // A row may give two changes, one or none, so the macro depends on allages while the messages
    // count words in dothhkan.
    if (!allages.empty()) {
        stoiba_->beginMacro(QStringLiteral("Προτάσεις λάθους για %1").arg(plhuosGrammwn(dothhkan, EidosPinaka::Lejeis)));
        for (auto& a : allages)
            ektelesh(std::move(a));
        stoiba_->endMacro();
    }
    modeloLejewn_->oriseProteinomenes(proteinomenes);
    panelProtasewn->ananewsh();
    QString mhnyma = dothhkan == 0 ? QStringLiteral("Καμία λέξη χωρίς λάθος γραφή για πρόταση.")
                                   : QStringLiteral("Προτάθηκε λάθος γραφή για %1, με πλάγια γράμματα μέχρι να την "
                                                    "αποδεχτείτε ή να την αλλάξετε.")
                                         .arg(plhuosGrammwn(dothhkan, EidosPinaka::Lejeis));
    if (xwris > 0)
        mhnyma += QStringLiteral(" Χωρίς πρόταση: %1.").arg(plhuosGrammwn(xwris, EidosPinaka::Lejeis));
    statusBar()->showMessage(mhnyma, 10000);
}

// Accepting changes no text of the lesson: it only takes the row's key out of the set of
// proposals. As in protaseisGiaOles, one row or none selected stands for all rows, and removing a
// key that is not in the set does nothing.
void Epimeleia::apodoxhProtasewn()
{
    QSet<QString> proteinomenes = modeloLejewn_->proteinomenes();
    QList<int> grammes = epilegmenesGrammes();
    if (grammes.size() <= 1) {
        grammes.clear();
        for (int g = 1; g <= mathima_.plhuos(EidosPinaka::Lejeis); ++g)
            grammes << g;
    }
    for (const int g : grammes)
        proteinomenes.remove(ModeloPinaka::kleidiProtashs(mathima_.pedio(EidosPinaka::Lejeis, g, 1).trimmed(),
                                                          mathima_.pedio(EidosPinaka::Lejeis, g, 2)));
    modeloLejewn_->oriseProteinomenes(proteinomenes);
}

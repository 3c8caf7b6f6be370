// The editor's file and row actions.
#include "Epimeleia.h"

#include "EpikyrwshPediou.h"
#include "Form2.h"
#include "ModeloPinaka.h"
#include "ModeloProblhmatwn.h"
#include "analysh.h"
#include "eggrafh.h"
#include "katastash.h"
#include "keimeno.h"
#include "onomata.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPointer>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// Opens, saves, edits, searches and tries out the lesson held in mathima_. Row changes run through
// ektelesh and the undo stack, while a change of encoding goes straight to the lesson; exeiAllages
// therefore looks at both, and opening, starting and saving a lesson reset both together. Changes
// that would renumber rules are first held against xrhseis_, which is counted again when the
// lesson or its folder changes. Saving runs from apouhkeysh or apouhkeyshWs into grapse, which can
// lead back to apouhkeyshWs when the writing fails.
QString plhuosLejewn(int n, EidosPinaka p)
{
    if (p == EidosPinaka::Lejeis)
        return n == 1 ? QStringLiteral("1 λέξη") : QStringLiteral("%1 λέξεις").arg(n);
    return n == 1 ? QStringLiteral("1 κανόνας") : QStringLiteral("%1 κανόνες").arg(n);
}

} // namespace

// The undo stack knows nothing of the encoding, which is compared with the one last opened or
// saved. Switching to another encoding and back therefore leaves nothing to save.
bool Epimeleia::exeiAllages() const
{
    return !stoiba_->isClean() || mathima_.kwdTajhs != kwdKatharo_;
}

// True means the caller may go on and drop the lesson. A save that fails or is called off answers
// false, so the lesson stays open.
bool Epimeleia::rwthseGiaAllages()
{
    if (!exeiAllages())
        return true;
    const QString onoma = mathima_.arxeioTajhs.isEmpty() ? QStringLiteral("Το νέο μάθημα")
                                                         : QStringLiteral("Το «%1»").arg(QFileInfo(mathima_.arxeioTajhs).fileName());
    switch (seams_.allagesXwrisApouhkeysh(this, QStringLiteral("%1 έχει αλλαγές που δεν αποθηκεύτηκαν. Να "
                                                                "αποθηκευτούν;").arg(onoma))) {
    case EpimeleiaSeams::Apanthsh::Apouhkeysh:
        return apouhkeysh();
    case EpimeleiaSeams::Apanthsh::Aporripsh:
        return true;
    case EpimeleiaSeams::Apanthsh::Akyro:
        break;
    }
    return false;
}

// Keeps the folder's uses of the rules for diagrafh and metakinhsh. It depends on both fakelos and
// arxeioTajhs, so it has to run again after either changes.
void Epimeleia::ypologismosXrhsewn()
{
    xrhseis_ = xrhseisStonFakelo(mathima_.fakelos, mathima_.arxeioTajhs);
}

namespace {

// What the file as it was holds that its table cannot show (fields across
// lines, stray commas, a half row, a count that differs, bytes with no
// character): the checker's words, for the notice above the table.
QStringList problhmataArxeiou(const QString& diadromh, const QByteArray& bytes, const Mathima& m)
{
    // The checker needs the rules' bytes; when they cannot be made there is nothing to check
    // against and no notice.
    const auto kanones = m.bytesKanonwn();
    if (!kanones)
        return {};
    // A file already in the form the editor writes holds none of these, and
    // the full check of a large lesson would delay the first sight of it.
    if (!m.titlos().contains(u',')
        && kanonikhTajh(m.titlos(), m.pinakas(EidosPinaka::Lejeis), m.kwdTajhs) == std::optional(bytes))
        return {};
    using E = EidosProblhmatos;
    // Only these kinds go into the notice. What else the checker finds is left out here, even when
    // it finds it in the same file.
    static const QSet<E> domhs{E::PedioSeDyoGrammes, E::KommaSthnEpomenh, E::GrammhMeLathosKommata,
                               E::MishTeleytaiaLejh, E::KeimenoMetaToKomma, E::PlhuosDiaferei,
                               E::PlhuosOxiAriumos, E::PlhuosMeKommata, E::TitlosSanLejh, E::AgnvstoByte,
                               E::LathosKvdikopoihsh};
    QStringList grammes;
    for (const Problhma& p : ElegxosTajhs(diadromh, bytes, kanonesGiaTajh(*kanones)).problhmata)
        if (domhs.contains(p.eidos))
            grammes << (p.grammh > 0 ? QStringLiteral("Γραμμή %1: ").arg(p.grammh) : QString()) + p.keimeno;
    if (grammes.isEmpty())
        return {};
    // The full number is taken before the list is cut, as the heading needs it too: with 8
    // problems come five lines, a line for the other 3, and a heading that says 8.
    const qsizetype n = grammes.size();
    if (n > 5) {
        grammes = grammes.mid(0, 5);
        grammes << QStringLiteral("… και άλλα %1").arg(n - 5);
    }
    grammes.prepend(QStringLiteral("Το αρχείο έχει %1 που ο πίνακας δεν μπορεί να δείξει· αν το αποθηκεύσετε, θα "
                                   "γραφτεί όπως φαίνεται στον πίνακα.")
                        .arg(n == 1 ? QStringLiteral("ένα πρόβλημα") : QStringLiteral("%1 προβλήματα").arg(n)));
    return grammes;
}

} // namespace

// A word list goes to eisagwghLejewn and becomes a new lesson; other files are opened as lessons.
// Unsaved changes are not asked about here, so a caller that cares for them must have called
// rwthseGiaAllages first.
bool Epimeleia::anoigma(const QString& diadromh)
{
    if (arxeioLejewn(diadromh))
        return eisagwghLejewn(diadromh);
    QString error;
    QStringList shmeiwseis;
    QByteArray bytes;
    if (!mathima_.anoigma(diadromh, &error, &shmeiwseis, &bytes)) {
        seams_.mhnyma(this, QStringLiteral("Άνοιγμα μαθήματος"), error);
        return false;
    }
    // The changes on the stack were made for the rows of the lesson before, and undoing them here
    // would write into the wrong one. Cleared only once the new file has been read.
    stoiba_->clear();
    kwdKatharo_ = mathima_.kwdTajhs;
    ypologismosXrhsewn();
    const QStringList arxeiou = problhmataArxeiou(mathima_.arxeioTajhs, bytes, mathima_);
    shmeiwseis << arxeiou;
    // Reading one row a line is offered only where the drill's reading went wrong.
    deixeShmeiwseis(shmeiwseis, arxeiou.isEmpty() ? QByteArray() : bytes);
    // The table shows first; the problems follow after the pause.
    problhmata_.clear();
    modeloProblhmatwn_->orise(nullptr);
    fraProblhmata->setTitle(QStringLiteral("Προβλήματα"));
    // The emptied list says nothing about this lesson until the timer has run. grapse sees that
    // the timer is active and looks for the errors itself instead of trusting the list.
    xronometro_->start();
    enhmerwshTitlou();
    enhmerwshKatastashs();
    tabPinakes->setCurrentIndex(0);
    if (mathima_.plhuos(EidosPinaka::Lejeis) > 0)
        tblLejeis->setCurrentIndex(tblLejeis->model()->index(0, 0));
    tblLejeis->setFocus();
    return true;
}

// Replaces the open lesson without asking, as anoigma does. The folder is set first, since the
// uses of the rules and the notice about "kanones.txt" both depend on it.
void Epimeleia::neoMathima(const QString& fakelos)
{
    mathima_.neo(QDir(fakelos).absolutePath());
    stoiba_->clear();
    kwdKatharo_ = mathima_.kwdTajhs;
    ypologismosXrhsewn();
    QStringList shmeiwseis;
    if (!mathima_.yparxounKanones)
        shmeiwseis << QStringLiteral("Ο φάκελος «%1» δεν έχει «kanones.txt»· θα γραφτεί με τους κανόνες που θα "
                                     "προσθέσετε, μαζί με την τάξη.")
                          .arg(QDir::toNativeSeparators(mathima_.fakelos));
    deixeShmeiwseis(shmeiwseis);
    ananewshProblhmatwn();
    enhmerwshTitlou();
    enhmerwshKatastashs();
    txtTitlos->setFocus();
}

// Only proposes a path. One taken from the title may already exist; apouhkeyshWs asks before it is
// replaced. With classes Α and Β in the folder and no class in the title, the proposal is "Τάξη
// Γ.txt", and when all six names are taken the letter is left for the teacher to fill in.
QString Epimeleia::protashOnomatos() const
{
    if (!mathima_.arxeioTajhs.isEmpty())
        return mathima_.arxeioTajhs;
    const QDir fakelos(mathima_.fakelos);
    // The class the title names ("Ορθογραφία Γ΄" is "Τάξη Γ.txt"), else the first free letter.
    const QString tajh = tajhTitlou(mathima_.titlos());
    if (!tajh.isEmpty())
        return fakelos.filePath(QStringLiteral("Τάξη %1.txt").arg(tajh));
    for (const char* gramma : {"Α", "Β", "Γ", "Δ", "Ε", "ΣΤ"}) {
        const QString onoma = QStringLiteral("Τάξη %1.txt").arg(QString::fromUtf8(gramma));
        if (!fakelos.exists(onoma))
            return fakelos.filePath(onoma);
    }
    return fakelos.filePath(QStringLiteral("Τάξη .txt"));
}

bool Epimeleia::apouhkeysh()
{
    if (mathima_.arxeioTajhs.isEmpty())
        return apouhkeyshWs();
    return grapse(mathima_.arxeioTajhs);
}

// Each question comes before the first byte is written, so a no at any of them leaves the files
// and the lesson alone.
bool Epimeleia::apouhkeyshWs()
{
    QString diadromh = seams_.apouhkeyshWs(this, protashOnomatos());
    if (diadromh.isEmpty())
        return false;
    QFileInfo info(diadromh);
    // Only a name with no suffix at all gets one: "Τάξη Γ" becomes "Τάξη Γ.txt". info is built
    // again because the questions below must be about the name that will be written.
    if (info.suffix().isEmpty()) {
        diadromh += QStringLiteral(".txt");
        info = QFileInfo(diadromh);
    }
    const QString titlos = QStringLiteral("Αποθήκευση ως");
    if (!onomaTajhs(info.fileName())
        && !seams_.erwthsh(this, titlos,
                           QStringLiteral("Η άσκηση δείχνει μόνο αρχεία με όνομα «Τάξη….txt» (π.χ. «Τάξη Γ.txt»), οπότε "
                                          "οι μαθητές δεν θα βρουν το «%1». Να αποθηκευτεί με αυτό το όνομα;")
                               .arg(info.fileName()),
                           QStringLiteral("Αποθήκευση")))
        return false;
    // Saving over the lesson's own file is a plain save, so it is not asked about as a
    // replacement.
    const bool idio = !mathima_.arxeioTajhs.isEmpty()
        && QFileInfo(mathima_.arxeioTajhs).absoluteFilePath() == info.absoluteFilePath();
    if (info.exists() && !idio
        && !seams_.erwthsh(this, titlos,
                           QStringLiteral("Το «%1» υπάρχει ήδη. Να αντικατασταθεί από αυτό το μάθημα;").arg(info.fileName()),
                           QStringLiteral("Αντικατάσταση")))
        return false;
    const QString kanones = QDir(info.absolutePath()).filePath(QStringLiteral("kanones.txt"));
    // Saving writes the rules beside the class, and in another folder that file may serve other
    // classes. The bytes are compared, so a folder that already has the same rules raises no
    // question.
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(mathima_.fakelos) && QFileInfo::exists(kanones)) {
        const auto dikoiMas = mathima_.bytesKanonwn();
        const auto ekei = readFileBytes(kanones);
        if (dikoiMas && ekei && *dikoiMas != *ekei
            && !seams_.erwthsh(this, titlos,
                               QStringLiteral("Ο φάκελος «%1» έχει δικό του «kanones.txt», που το μοιράζονται όλες οι "
                                              "τάξεις του. Οι κανόνες αυτού του μαθήματος θα γραφτούν στη θέση του "
                                              "και οι αριθμοί τους θα ισχύουν για όλες. Να αντικατασταθεί;")
                                   .arg(QDir::toNativeSeparators(info.absolutePath())),
                               QStringLiteral("Αντικατάσταση")))
            return false;
    }
    if (!grapse(info.absoluteFilePath()))
        return false;
    // The lesson may now lie in another folder with other classes, so the uses counted for the old
    // one no longer hold.
    ypologismosXrhsewn();
    ananewshProblhmatwn();
    return true;
}

// True only when the lesson has been written, here or under another name: after a failure the
// answer is that of apouhkeyshWs, which comes back to this method with the new path.
bool Epimeleia::grapse(const QString& diadromh)
{
    // The list of the last analysis when it is of the lesson as it is;
    // otherwise only its errors, found without the whole analysis, which
    // follows after the pause as ever.
    const bool trexousa = !xronometro_->isActive() && analysh_[0] == mathima_.ekdoshTajhs()
        && analysh_[1] == mathima_.ekdoshKanonwn();
    QStringList sfalmata;
    // Only errors hold up a save; problems of lesser weight are passed over without a question.
    for (const ProblhmaEpimeleias& p : trexousa ? problhmata_ : sfalmataMathimatos(mathima_))
        if (p.barythta == Barythta::Sfalma)
            sfalmata << QStringLiteral("• ") + p.keimeno;
    if (!sfalmata.isEmpty()) {
        const qsizetype n = sfalmata.size();
        if (n > 5) {
            sfalmata = sfalmata.mid(0, 5);
            sfalmata << QStringLiteral("• … και άλλα %1").arg(n - 5);
        }
        const QString keimeno =
            QStringLiteral("Το μάθημα έχει %1 που θα φανούν στην άσκηση:\n\n%2\n\nΝα αποθηκευτεί όπως είναι;")
                .arg(n == 1 ? QStringLiteral("ένα σφάλμα") : QStringLiteral("%1 σφάλματα").arg(n),
                     sfalmata.join(u'\n'));
        if (!seams_.erwthsh(this, QStringLiteral("Αποθήκευση με σφάλματα"), keimeno, QStringLiteral("Αποθήκευση")))
            return false;
    }
    QString error;
    if (!mathima_.apouhkeysh(diadromh, *seams_.grafeas, &error)) {
        // The error's wording decides here. When it says that something had already been saved,
        // the sentence that the old files stayed as they were would be untrue and is left out, so
        // this phrase and the message that carries it must change together.
        if (!error.contains(QStringLiteral("είχε ήδη αποθηκευτεί")))
            error += QStringLiteral("\n\nΤα αρχεία που υπήρχαν έμειναν όπως ήταν.");
        // A folder the teacher may not write in (the samples in Program
        // Files, a locked stick) is the common case: another place is one
        // answer away.
        if (seams_.erwthsh(this, QStringLiteral("Η αποθήκευση απέτυχε"),
                           error + QStringLiteral("\n\nΝα αποθηκευτεί σε άλλο φάκελο ή με άλλο όνομα;"),
                           QStringLiteral("Αποθήκευση ως…")))
            return apouhkeyshWs();
        return false;
    }
    // The stack's clean mark and kwdKatharo_ are the two halves of exeiAllages. With one set and
    // not the other, a lesson just saved would still count as changed.
    stoiba_->setClean();
    kwdKatharo_ = mathima_.kwdTajhs;
    // The notice speaks of the files as they are now: what the old file held
    // that the table could not show is gone with it.
    QStringList shmeiwseis;
    if (!onomaTajhs(QFileInfo(diadromh).fileName()))
        shmeiwseis << shmeiwshOnomatosTajhs();
    deixeShmeiwseis(shmeiwseis);
    enhmerwshTitlou();
    statusBar()->showMessage(QStringLiteral("Αποθηκεύτηκε: %1").arg(QDir::toNativeSeparators(diadromh)), 6000);
    return true;
}

// Before Windows-1253 is accepted, both tables are written out in memory as a trial and the
// results thrown away. UTF-8 needs no trial, as it has a form for every character.
void Epimeleia::allaghKwdikopoihshs(bool utf8)
{
    const auto nea = utf8 ? KwdikopoihshEggrafhs::Utf8 : KwdikopoihshEggrafhs::Windows1253;
    if (!utf8) {
        QString giati;
        const bool tajh = kanonikhTajh(mathima_.titlos(), mathima_.pinakas(EidosPinaka::Lejeis), nea, &giati).has_value();
        // Tried only when the words have passed, so giati keeps the reason of the table that
        // failed first.
        const bool kanones = tajh && kanonikoiKanones(mathima_.pinakas(EidosPinaka::Kanones), nea, &giati).has_value();
        if (!tajh || !kanones) {
            // Puts the menu's mark back on UTF-8, since the lesson's encoding has not been
            // changed.
            actUtf8->setChecked(true);
            seams_.mhnyma(this, QStringLiteral("Αποθήκευση σε Windows-1253"),
                          QStringLiteral("Το μάθημα έχει χαρακτήρες που δεν γράφονται στην ελληνική κωδικοσελίδα "
                                         "Windows-1253, οπότε μένει σε UTF-8.\n\n%1").arg(giati));
            return;
        }
    }
    // This does not go through the undo stack; exeiAllages notices it by comparing with
    // kwdKatharo_.
    mathima_.oriseKwdikopoihsh(nea);
}

bool Epimeleia::sthLista() const
{
    // Delete, Ctrl+C and Ctrl+V act on the table's rows, not from the lists beside it.
    const QWidget* estiash = QApplication::focusWidget();
    // focusWidget is null when no widget of the program has the focus, and the table's actions
    // then go ahead. The second list is known by its object name, so renaming it would break this
    // test.
    return estiash && (estiash == lstProblhmata || estiash->objectName() == u"lstProtaseis");
}

EidosPinaka Epimeleia::trexwnPinakas() const
{
    return tabPinakes->currentIndex() == 1 ? EidosPinaka::Kanones : EidosPinaka::Lejeis;
}

QTableView* Epimeleia::trexwnPinakasView() const
{
    return trexwnPinakas() == EidosPinaka::Kanones ? tblKanones : tblLejeis;
}

// Gives row numbers from 1, rising and without repeats, and falls back on the current row when
// nothing is selected. Callers lean on the order: first() and last() are the ends of the choice.
QList<int> Epimeleia::epilegmenesGrammes() const
{
    QTableView* t = trexwnPinakasView();
    QList<int> grammes;
    // The selection lists cells, so a row with three selected cells comes three times. Sorting has
    // to come before unique, which drops only equal neighbours: 4, 4, 2 becomes 2, 4.
    for (const QModelIndex& i : t->selectionModel()->selectedIndexes())
        grammes << i.row() + 1;
    if (grammes.isEmpty() && t->currentIndex().isValid())
        grammes << t->currentIndex().row() + 1;
    std::sort(grammes.begin(), grammes.end());
    grammes.erase(std::unique(grammes.begin(), grammes.end()), grammes.end());
    return grammes;
}

// Rows count from 1, and a range that runs past the table is cut: with 10 rows, 5 from row 8
// selects rows 8 to 10. A prwth below 1 or an empty table leaves the selection alone, which
// diagrafh relies on after the last row has gone.
void Epimeleia::epilogh(EidosPinaka p, int prwth, int plhuos)
{
    tabPinakes->setCurrentIndex(p == EidosPinaka::Kanones ? 1 : 0);
    QTableView* t = p == EidosPinaka::Kanones ? tblKanones : tblLejeis;
    const int n = t->model()->rowCount();
    if (n == 0 || prwth < 1)
        return;
    prwth = std::min(prwth, n);
    const int teleytaia = std::min(prwth + plhuos - 1, n);
    // With no current cell the column is -1, and the first column is taken instead.
    const int sthlh = std::max(t->currentIndex().column(), 0);
    t->setCurrentIndex(t->model()->index(prwth - 1, sthlh));
    // Comes after setCurrentIndex, which changes the selection itself and would undo the block.
    t->selectionModel()->select(QItemSelection(t->model()->index(prwth - 1, 0), t->model()->index(teleytaia - 1, 2)),
                                QItemSelectionModel::ClearAndSelect);
    t->scrollTo(t->model()->index(prwth - 1, sthlh));
    t->setFocus();
}

void Epimeleia::neaGrammh()
{
    const EidosPinaka p = trexwnPinakas();
    QTableView* t = trexwnPinakasView();
    const int plhuos = mathima_.plhuos(p);
    // plhuos stands at the limit when this is reached, so the message can name it as the limit.
    if (plhuos >= (p == EidosPinaka::Lejeis ? kMegistesLejeis : kMegistoiKanones)) {
        seams_.mhnyma(this, QStringLiteral("Νέα γραμμή"),
                      QStringLiteral("Το αρχείο χωράει έως %1.").arg(plhuosLejewn(plhuos, p)));
        return;
    }
    // Words go after the current row; rules only at the end, where a new
    // number changes no other.
    int uesh = plhuos + 1;
    if (p == EidosPinaka::Lejeis && t->currentIndex().isValid())
        uesh = t->currentIndex().row() + 2;
    // A new word starts with empty fields and rule 0, the value that stands for no rule; a new
    // rule is left wholly empty.
    GrammhPinaka nea{};
    if (p == EidosPinaka::Lejeis)
        nea[3] = QStringLiteral("0");
    ektelesh(eisagwghGrammwn(p, uesh, {nea}));
    t->setCurrentIndex(t->model()->index(uesh - 1, 0));
    t->scrollTo(t->currentIndex());
    t->setFocus();
    // The cell can be opened for typing only now, as the row is not in the model until the change
    // above has run.
    t->edit(t->currentIndex());
}

void Epimeleia::diagrafh()
{
    if (sthLista())
        return;
    const EidosPinaka p = trexwnPinakas();
    const QList<int> grammes = epilegmenesGrammes();
    if (grammes.isEmpty())
        return;
    if (p == EidosPinaka::Kanones) {
        QList<int> allazoun;
        // Removing a rule shifts the ones after it, so the check covers everything from the first
        // removed to the end. Removing rule 4 of 6 asks about 4, 5 and 6; removing rule 6 asks
        // about 6 alone.
        for (int k = grammes.first(); k <= mathima_.plhuos(p); ++k)
            allazoun << k;
        const QString giati = giatiOxiAllaghAriumwn(mathima_, xrhseis_, allazoun);
        if (!giati.isEmpty()) {
            seams_.mhnyma(this, QStringLiteral("Διαγραφή κανόνων"),
                          QStringLiteral("Δεν διαγράφεται: η διαγραφή θα άλλαζε τους αριθμούς των κανόνων από τον %1 "
                                         "και πέρα.\n\n%2\n\nΑλλάξτε πρώτα τον κανόνα αυτών των λέξεων· ένας κανόνας "
                                         "στο τέλος διαγράφεται όταν δεν τον χρησιμοποιεί καμία λέξη.")
                              .arg(grammes.first())
                              .arg(giati));
            return;
        }
    }
    ektelesh(diagrafhGrammwn(mathima_, p, grammes));
    // The selection lands on the row that moved up into the gap, or on the new last row when the
    // end was removed. plhuos is read after the change, so it is already the smaller number.
    epilogh(p, std::min(grammes.first(), mathima_.plhuos(p)), 1);
}

// Moves the whole stretch from the first to the last selected row, with any unselected rows
// between: rows 3 and 5 go as rows 3 to 5. bhma is expected to be -1 or 1, as the checks look just
// one row past the stretch.
void Epimeleia::metakinhsh(int bhma)
{
    const EidosPinaka p = trexwnPinakas();
    const QList<int> grammes = epilegmenesGrammes();
    if (grammes.isEmpty())
        return;
    const int prwth = grammes.first();
    const int plhuos = grammes.last() - prwth + 1;
    if ((bhma < 0 && prwth <= 1) || (bhma > 0 && grammes.last() >= mathima_.plhuos(p)))
        return;
    if (p == EidosPinaka::Kanones) {
        QList<int> allazoun;
        // The neighbour that changes places with the stretch gets a new number too. For rules 4
        // and 5, moving up asks about 3, 4 and 5, and moving down about 4, 5 and 6.
        for (int k = bhma < 0 ? prwth - 1 : prwth; k <= (bhma < 0 ? grammes.last() : grammes.last() + 1); ++k)
            allazoun << k;
        const QString giati = giatiOxiAllaghAriumwn(mathima_, xrhseis_, allazoun);
        if (!giati.isEmpty()) {
            seams_.mhnyma(this, QStringLiteral("Μετακίνηση κανόνων"),
                          QStringLiteral("Δεν μετακινείται: θα άλλαζαν οι αριθμοί των κανόνων.\n\n%1").arg(giati));
            return;
        }
    }
    ektelesh(metakinhshGrammwn(p, prwth, plhuos, bhma));
    epilogh(p, prwth + bhma, plhuos);
}

void Epimeleia::antigrafh()
{
    if (sthLista())
        return;
    const EidosPinaka p = trexwnPinakas();
    QList<GrammhPinaka> grammes;
    // Whole rows are copied even when single cells are selected, in the table's order and not in
    // the order they were clicked.
    for (const int g : epilegmenesGrammes())
        grammes << mathima_.pinakas(p)[g];
    if (grammes.isEmpty())
        return;
    QApplication::clipboard()->setText(seTSV(grammes));
    const int n = static_cast<int>(grammes.size());
    statusBar()->showMessage((n == 1 ? QStringLiteral("Αντιγράφηκε %1") : QStringLiteral("Αντιγράφηκαν %1"))
                                     .arg(plhuosLejewn(n, p))
                                 + QStringLiteral(", με στηλοθέτες ανάμεσα στα πεδία (για λογιστικό φύλλο)."),
                             5000);
}

void Epimeleia::eyresh(bool epomenh)
{
    const QString zhtoumeno = txtEyresh->text();
    lblEyresh->clear();
    if (zhtoumeno.isEmpty())
        return;
    const EidosPinaka p = trexwnPinakas();
    QTableView* t = trexwnPinakasView();
    const int n = mathima_.plhuos(p);
    if (n == 0) {
        lblEyresh->setText(QStringLiteral("δεν βρέθηκε"));
        return;
    }
    const int trexousa = t->currentIndex().isValid() ? t->currentIndex().row() + 1 : 0;
    // With epomenh false the current row is looked at first, so a search that still fits it stays
    // where it is; otherwise the search starts one row further on. No current row counts as row 0,
    // and both cases then begin at row 1.
    const int arxh = epomenh ? trexousa + 1 : std::max(trexousa, 1);
    for (int i = 0; i < n; ++i) {
        // Goes round the table once. With 5 rows and row 4 current, the next search visits 5, 1,
        // 2, 3 and last row 4 itself, so a lone match is found again.
        const int g = (arxh - 1 + i) % n + 1;
        for (int c = 1; c <= 3; ++c) {
            if (mathima_.pedio(p, g, c).contains(zhtoumeno, Qt::CaseInsensitive)) {
                t->setCurrentIndex(t->model()->index(g - 1, c - 1));
                t->scrollTo(t->currentIndex());
                // A row before the starting one means that the search has passed the end and begun
                // again from the top.
                if (g < arxh && epomenh)
                    lblEyresh->setText(QStringLiteral("από την αρχή"));
                return;
            }
        }
    }
    lblEyresh->setText(QStringLiteral("δεν βρέθηκε"));
}

void Epimeleia::dokimh()
{
    // Said first: the drill would ask for the limit word before it found out.
    const int lejeis = mathima_.plhuos(EidosPinaka::Lejeis);
    if (lejeis < 9) {
        seams_.mhnyma(this, QStringLiteral("Δοκιμή"),
                      QStringLiteral("Η άσκηση χρειάζεται τουλάχιστον 9 λέξεις για μία ερώτηση· το μάθημα έχει %1. "
                                     "Προσθέστε %2 ακόμη για να το δοκιμάσετε.")
                          .arg(plhuosLejewn(lejeis, EidosPinaka::Lejeis), plhuosLejewn(9 - lejeis, EidosPinaka::Lejeis)));
        return;
    }
    // The drill reads files: the lesson as it is now goes into a folder of its
    // own, which lives as long as the drill window.
    auto fakelos = std::make_shared<QTemporaryDir>();
    QString error;
    const auto tajh = mathima_.bytesTajhs(&error);
    // Tried only when the class file could be made, so that error still tells of the first
    // failure.
    const auto kanones = tajh ? mathima_.bytesKanonwn(&error) : std::nullopt;
    const QString diadromh = fakelos->filePath(QStringLiteral("Τάξη.txt"));
    SaveFileGrafeas grafeas;
    // The order of the tests is needed: tajh and kanones may be empty and are opened only after
    // both have been found to hold bytes.
    if (!fakelos->isValid() || !tajh || !kanones
        || !grafeas.grapse({{diadromh, *tajh}, {fakelos->filePath(QStringLiteral("kanones.txt")), *kanones}}, &error)) {
        seams_.mhnyma(this, QStringLiteral("Δοκιμή"), QStringLiteral("Η άσκηση δεν άνοιξε. %1").arg(error));
        return;
    }
    k_.ArxeioTajhs = diadromh;
    k_.ArxeioKanonvn = fakelos->filePath(QStringLiteral("kanones.txt"));
    // The counts in k_ outlive a single drill, so each try starts them again from zero.
    k_.Sostes = 0;
    k_.Lauh = 0;
    k_.AnamonhApanthshs = 0;

    // The closing action has to exist before the window, which takes it in its constructor. It
    // therefore holds a shared pointer that is filled in afterwards, and QPointer turns null when
    // the window is gone, so a late call does nothing.
    auto parathyro = std::make_shared<QPointer<Form2>>();
    DrillSeams seams = seams_.askhsh;
    // "ΤΕΛΟΣ" and closing the drill window end the try, not the program.
    seams.telos = [parathyro] {
        // deleteLater and not delete, since the call may come from the drill window's own code,
        // which must return before the window goes.
        if (*parathyro) {
            (*parathyro)->hide();
            (*parathyro)->deleteLater();
        }
    };
    auto* form2 = new Form2(k_, seams);
    *parathyro = form2;
    // A drill that does not load is deleted before destroyed is connected and before the editor is
    // disabled, so there is nothing to restore.
    if (!form2->Form_Load()) {
        delete form2;
        return;
    }
    form2->setWindowTitle(form2->windowTitle() + QStringLiteral(" — Δοκιμή"));
    // Fires whichever way the drill window is destroyed, and it is what gives the editor back to
    // the teacher.
    connect(form2, &QObject::destroyed, this, [this, fakelos] {
        setEnabled(true);
        activateWindow();
        raise();
    });
    // The editor rests while the drill is open, so a second try cannot start and overwrite the
    // paths and counts in k_.
    setEnabled(false);
    form2->showMaximized();
}

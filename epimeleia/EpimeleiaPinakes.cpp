// The editor's cell actions: clearing cells, sorting the words.
#include "Epimeleia.h"

#include "keimeno.h"

#include <QCollator>
#include <QItemSelectionModel>
#include <QLocale>
#include <QStatusBar>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>
#include <vector>

// Clears the selected cells, or the current cell when nothing is selected, as a single undo step.
// Cells that already hold their cleared value are left out, so clearing blank cells adds nothing
// to the undo stack.
void Epimeleia::katharismosKeliwn()
{
    if (sthLista())
        return;
    const EidosPinaka p = trexwnPinakas();
    QTableView* t = trexwnPinakasView();
    QModelIndexList kelia = t->selectionModel()->selectedIndexes();
    if (kelia.isEmpty() && t->currentIndex().isValid())
        kelia << t->currentIndex();
    // Index order is by row, then column, so the changes run from the top down.
    std::sort(kelia.begin(), kelia.end());
    std::vector<std::unique_ptr<Allagh>> allages;
    for (const QModelIndex& i : kelia) {
        const int grammh = i.row() + 1, sthlh = i.column() + 1;
        // A word's rule column holds a number: cleared, it is "no rule".
        const QString adeio = p == EidosPinaka::Lejeis && sthlh == 3 ? QStringLiteral("0") : QString();
        if (mathima_.pedio(p, grammh, sthlh) != adeio)
            allages.push_back(allaghPediou(mathima_, p, grammh, sthlh, adeio));
    }
    // The changes are gathered before the macro opens because its title needs their number and an
    // empty list must not open one.
    if (allages.empty())
        return;
    stoiba_->beginMacro(allages.size() == 1 ? QStringLiteral("Καθαρισμός κελιού")
                                            : QStringLiteral("Καθαρισμός %1 κελιών").arg(allages.size()));
    for (auto& a : allages)
        ektelesh(std::move(a));
    stoiba_->endMacro();
}

void Epimeleia::taxinomhsh(int sthlh)
{
    // The rules keep their order: their numbers are what the rows name.
    if (trexwnPinakas() != EidosPinaka::Lejeis) {
        seams_.mhnyma(this, QStringLiteral("Ταξινόμηση"),
                      QStringLiteral("Οι κανόνες δεν ταξινομούνται: θα άλλαζαν οι αριθμοί τους, που γράφουν οι λέξεις."));
        return;
    }
    const PinakasKeimenwn& pinakas = mathima_.pinakas(EidosPinaka::Lejeis);
    // Element 0 is skipped, as rows count from 1. The rows are copied because the deletion below
    // empties the table that pinakas refers to.
    QList<GrammhPinaka> grammes(pinakas.begin() + 1, pinakas.end());
    QCollator ellhnika{QLocale(QLocale::Greek, QLocale::Greece)};
    ellhnika.setCaseSensitivity(Qt::CaseInsensitive);
    QList<GrammhPinaka> taxinomhmenes = grammes;
    // Rows that compare equal keep their order, so sorting an already sorted table gives an equal
    // list and ends without an undo step.
    std::stable_sort(taxinomhmenes.begin(), taxinomhmenes.end(), [&](const GrammhPinaka& a, const GrammhPinaka& b) {
        // Rule numbers compare as numbers: as text, 10 would come before 9.
        if (sthlh == 3)
            return numberFromText(a[3]) < numberFromText(b[3]);
        return ellhnika.compare(a[sthlh], b[sthlh]) < 0;
    });
    if (taxinomhmenes == grammes)
        return;
    const int n = static_cast<int>(grammes.size());
    QList<int> oles;
    for (int g = 1; g <= n; ++g)
        oles << g;
    // One step to undo: the rows out, the same rows in their new order.
    stoiba_->beginMacro(QStringLiteral("Ταξινόμηση"));
    ektelesh(diagrafhGrammwn(mathima_, EidosPinaka::Lejeis, oles));
    ektelesh(eisagwghGrammwn(EidosPinaka::Lejeis, 1, std::move(taxinomhmenes)));
    stoiba_->endMacro();
    epilogh(EidosPinaka::Lejeis, 1, 1);
}

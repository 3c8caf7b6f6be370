/*
 * Adds keyboard and screen reader behaviour to existing views by event filters, without
 * subclassing them. One filter lets Tab out of a table at its ends, the other gives a list a
 * current entry as the focus comes in. prosbashPinaka also listens to the table's model, to
 * announce an edited cell once it has been left. Each filter is a child of its view and goes with
 * it; the table must have its model before the call, as the connection is made to that model.
 */
#include "ProsbashPinaka.h"

#include "accessible.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

namespace {

class Plhktrologio : public QObject {
public:
    explicit Plhktrologio(QTableView* pinakas) : QObject(pinakas), t_(pinakas) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != t_ || event->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return false;
        // Shift+Tab can come as Backtab or as Tab with Shift held; both count as backwards.
        const bool mprosta = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
        if (k->modifiers() & Qt::ControlModifier)
            return fyge(mprosta);
        const QModelIndex trexon = t_->currentIndex();
        const QAbstractItemModel* m = t_->model();
        if (!m || m->rowCount() == 0)
            return fyge(mprosta);
        // In a table of 10 rows and 3 columns, Tab leaves from row 9, column 2, and Shift+Tab from
        // row 0, column 0. Elsewhere the key goes on to the table, which moves between its cells.
        const bool prwto = trexon.isValid() && trexon.row() == 0 && trexon.column() == 0;
        const bool teleytaio = trexon.isValid() && trexon.row() == m->rowCount() - 1
                               && trexon.column() == m->columnCount() - 1;
        if ((mprosta && teleytaio) || (!mprosta && prwto))
            return fyge(mprosta);
        return false;
    }

private:
    // The focus to the next control outside the table that Tab would reach.
    bool fyge(bool mprosta)
    {
        QWidget* w = t_;
        for (;;) {
            w = mprosta ? w->nextInFocusChain() : w->previousInFocusChain();
            // The focus chain is a ring. Back at the table, no other control can take the focus,
            // so the key is swallowed and the focus stays.
            if (!w || w == t_)
                return true;
            // The table's own children, such as its viewport or an open editor, are in the chain
            // too and would keep the focus inside.
            if (t_->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (w->window() != t_->window())
                continue;
            w->setFocus(mprosta ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }

    QTableView* t_;
};

class Eisodos : public QObject {
public:
    explicit Eisodos(QAbstractItemView* lista) : QObject(lista), l_(lista) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the event before the view does, so the entry is current by the time the
        // view handles the focus.
        if (watched == l_ && event->type() == QEvent::FocusIn && l_->model() && !l_->currentIndex().isValid()
            && l_->model()->rowCount(l_->rootIndex()) > 0)
            l_->selectionModel()->setCurrentIndex(l_->model()->index(0, 0, l_->rootIndex()), QItemSelectionModel::NoUpdate);
        return false;
    }

private:
    QAbstractItemView* l_;
};

} // namespace

void trexonSthnEisodo(QAbstractItemView* lista)
{
    lista->installEventFilter(new Eisodos(lista));
}

void prosbashPinaka(QTableView* pinakas)
{
    pinakas->installEventFilter(new Plhktrologio(pinakas));
    QObject::connect(pinakas->model(), &QAbstractItemModel::dataChanged, pinakas,
                     [pinakas](const QModelIndex& apo, const QModelIndex& ews) {
                         // The editor of the cell has the focus while it commits.
                         QWidget* estiash = QApplication::focusWidget();
                         // Only a change to the current cell alone, with the focus in the table,
                         // counts as the user's edit here; changes to several cells or made from
                         // another control are not announced.
                         if (apo != ews || apo != pinakas->currentIndex()
                             || (estiash != pinakas && !pinakas->isAncestorOf(estiash)))
                             return;
                         // Committed with Enter, the cell takes the focus back and
                         // is read anew; with Tab the focus has moved on by now.
                         const QPersistentModelIndex keli(apo);
                         // (Tab opens the next cell's editor.)
                         QTimer::singleShot(0, pinakas, [pinakas, keli] {
                             QWidget* twra = QApplication::focusWidget();
                             if (keli.isValid() && pinakas->currentIndex() != keli
                                 && (twra == pinakas || pinakas->isAncestorOf(twra)))
                                 announce(pinakas->window(), keli.data(Qt::AccessibleTextRole).toString());
                         });
                     });
}

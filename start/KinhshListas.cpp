/*
 * Watches the list's key presses and, only while no row is current, turns End or PageDown into a
 * jump to the last enabled row.
 */
#include "KinhshListas.h"

#include <QKeyEvent>
#include <QListWidget>

KinhshListas::KinhshListas(QListWidget* lista) : QObject(lista), lista_(lista)
{
    lista->installEventFilter(this);
}

bool KinhshListas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lista_ || event->type() != QEvent::KeyPress || lista_->currentIndex().isValid())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_End && key != Qt::Key_PageDown)
        return false; // any other move starts at the first class, as Qt does
    // With no enabled row, or an empty list, the loop finds nothing and the key goes on to the
    // list.
    for (int row = lista_->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = lista_->item(row);
        if (item->flags() & Qt::ItemIsEnabled) {
            lista_->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

#pragma once

#include <QStyledItemDelegate>

// Draws the item that has the keyboard focus in a list or tree with a
// frame that stands out on a selected and on a plain row alike: the
// style's dotted focus line is hard to see, on a classroom screen above all.
class PlaisioEstiashs : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

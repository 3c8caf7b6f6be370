#include "PlaisioEstiashs.h"

#include <QPainter>

void PlaisioEstiashs::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain = option;
    const bool focus = option.state & QStyle::State_HasFocus;
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (!focus)
        return;
    // Two pixels of text colour inside one of the base colour: seen on the
    // highlight and on the white of the list.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    painter->setPen(QPen(option.palette.color(QPalette::Base), 1));
    painter->drawRect(r);
    painter->setPen(QPen(option.palette.color(QPalette::Text), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawRect(QRectF(r).adjusted(1.5, 1.5, -0.5, -0.5));
    painter->restore();
}

/*
 * Gives a folder icon that stays sharp at large sizes. The engine holds the style's own icon and,
 * at each paint, compares its largest picture with the device pixels wanted; beyond a slight
 * enlargement it draws a folder from paths instead. The same open or closed flag picks the style's
 * icon and the shape of the drawn front.
 */
#include "FolderIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace {

class FolderIconEngine : public QIconEngine {
public:
    explicit FolderIconEngine(bool open)
        : open_(open),
          style_(QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon))
    {
    }

    // Built anew instead of copied, so the clone asks the application's style of that moment for
    // its icon.
    QIconEngine* clone() const override { return new FolderIconEngine(open_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Stays 0 when the style names no sizes, and the folder is then drawn.
        int largest = 0;
        for (const QSize& s : style_.availableSizes(mode, state))
            largest = std::max(largest, s.width());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        // Up to a quarter of enlargement is accepted. With a largest picture of 32, a 20-pixel
        // square at ratio 2 needs 40 and uses the style; one of 24 needs 48 and is drawn.
        if (largest > 0 && std::min(rect.width(), rect.height()) * ratio <= largest * 1.25) {
            style_.paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        drawFolder(painter, rect, mode);
    }

private:
    void drawFolder(QPainter* painter, const QRect& rect, QIcon::Mode mode) const
    {
        // A 64 by 64 square leaves a box of 56 by 48, wider than tall, with a margin that also
        // takes the outline's outer half.
        const QRectF box = QRectF(rect).adjusted(rect.width() / 16.0, rect.height() / 8.0, -rect.width() / 16.0,
                                                 -rect.height() / 8.0);
        const qreal w = box.width(), h = box.height(), round = w / 12;
        QColor line(0x2F, 0x6D, 0xB0), back(0x8C, 0xB8, 0xE6), front(0xB9, 0xD6, 0xF4);
        if (mode == QIcon::Disabled) {
            // Disabled keeps hue and brightness with a quarter of the saturation; the other modes
            // share the full colours.
            for (QColor* c : {&line, &back, &front})
                *c = QColor::fromHsv(c->hsvHue(), c->hsvSaturation() / 4, c->value());
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(line, std::max<qreal>(1, w / 16)));
        // The back with its tab.
        QPainterPath backPath;
        backPath.addRoundedRect(QRectF(box.left(), box.top(), w * 0.45, h * 0.3), round, round);
        backPath.addRoundedRect(QRectF(box.left(), box.top() + h * 0.15, w, h * 0.85), round, round);
        painter->setBrush(back);
        // The tab and the body overlap. Merging them removes the inner edges and keeps the path's
        // odd-even filling from leaving a hole there.
        painter->drawPath(backPath.simplified());
        // The front: flat when closed, tilted open.
        QPainterPath frontPath;
        if (open_) {
            frontPath.moveTo(box.left() + w * 0.18, box.top() + h * 0.4);
            // Runs 2% past the box, which the side margin absorbs.
            frontPath.lineTo(box.right() + w * 0.02, box.top() + h * 0.4);
            frontPath.lineTo(box.right() - w * 0.12, box.bottom());
            frontPath.lineTo(box.left(), box.bottom());
            frontPath.closeSubpath();
        } else {
            frontPath.addRoundedRect(QRectF(box.left(), box.top() + h * 0.32, w, h * 0.68), round, round);
        }
        painter->setBrush(front);
        painter->drawPath(frontPath);
        painter->restore();
    }

    bool open_;
    QIcon style_;
};

} // namespace

QIcon folderIcon(bool open)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new FolderIconEngine(open));
}

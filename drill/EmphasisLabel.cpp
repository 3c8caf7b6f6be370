#include "EmphasisLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

EmphasisLabel::EmphasisLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void EmphasisLabel::setEmphasisedText(const QString& text, const TextRanges& ranges)
{
    emphasisedText_ = text;
    emphasis_ = ranges;
    setText(text);
    // setText() skips the repaint when the text is unchanged.
    update();
}

TextRanges EmphasisLabel::emphasis() const
{
    if (text() != emphasisedText_)
        return {};
    return emphasis_;
}

QString EmphasisLabel::richText() const
{
    const TextRanges ranges = emphasis();
    if (ranges.isEmpty())
        return {};
    return emphasisedRichText(text(), ranges);
}

QSize EmphasisLabel::neededSize(const QString& text, const TextRanges& ranges) const
{
    QTextDocument document;
    layOut(document, text, ranges);
    if (!wordWrap())
        document.setTextWidth(-1);
    return QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
}

// The box QLabel lays its text out in: inside the frame and margin, with the
// indent it adds beside a frame.
QRect EmphasisLabel::textRect() const
{
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int m = indent();
    if (m < 0 && frameWidth() > 0)
        m = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (m > 0) {
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + m);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - m);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + m);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - m);
    }
    return box;
}

void EmphasisLabel::layOut(QTextDocument& document, const QString& text, const TextRanges& ranges) const
{
    const QRect box = textRect();
    const auto setUp = [&](QTextDocument& d, const TextRanges& marked) {
        d.setDefaultFont(font());
        d.setDocumentMargin(0);
        QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask));
        option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        option.setTextDirection(layoutDirection());
        d.setDefaultTextOption(option);
        d.setHtml(emphasisedRichText(text, marked));
        d.setTextWidth(box.width());
    };
    setUp(document, ranges);
    if (ranges.isEmpty() || (document.idealWidth() <= box.width() && document.size().height() <= box.height()))
        return;

    // Bold letters are wider: where they would cut off more of the text than
    // the box cuts off plain, the emphasis is the underline alone.
    QTextDocument plain;
    setUp(plain, {});
    if (document.idealWidth() <= std::max<qreal>(box.width(), plain.idealWidth())
        && document.size().height() <= std::max<qreal>(box.height(), plain.size().height()))
        return;
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat regular;
    regular.setFontWeight(font().weight());
    all.mergeCharFormat(regular);
}

void EmphasisLabel::paintEvent(QPaintEvent* event)
{
    const TextRanges ranges = emphasis();
    if (ranges.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event); // the border only

    QTextDocument document;
    layOut(document, text(), ranges);
    const QRect box = textRect();
    QPointF origin = box.topLeft();
    const qreal free = box.height() - document.size().height();
    if (alignment() & Qt::AlignBottom)
        origin.ry() += free;
    else if (alignment() & Qt::AlignVCenter)
        origin.ry() += free / 2;

    QPainter painter(this);
    painter.setClipRect(box); // what does not fit is cut off
    painter.translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(box).translated(-origin);
    document.documentLayout()->draw(&painter, context);
}

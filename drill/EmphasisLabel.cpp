#include "EmphasisLabel.h"

#include "DesignScale.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// The ranges of a text on its middle-elided form: the parts in the kept
// head and tail move with them; a marked part that was cut away marks the
// ellipsis.
TextRanges elidedRanges(const TextRanges& ranges, const QString& text, const QString& elided)
{
    // Qt elides with "…", or with "..." in a font without it.
    qsizetype dot = elided.indexOf(QChar(0x2026));
    qsizetype dots = 1;
    if (dot < 0) {
        dot = elided.indexOf(QLatin1String("..."));
        dots = 3;
    }
    if (dot < 0)
        return ranges;
    const qsizetype head = dot;
    const qsizetype tail = elided.size() - dot - dots;
    const qsizetype tailStart = text.size() - tail;
    const qsizetype shift = dot + dots - tailStart;
    TextRanges out;
    const auto add = [&out](qsizetype start, qsizetype end) {
        if (end <= start)
            return;
        if (!out.isEmpty() && out.last().start + out.last().length >= start)
            out.last().length = std::max(out.last().length, end - out.last().start);
        else
            out.append({start, end - start});
    };
    for (const TextRange& r : ranges) {
        const qsizetype end = r.start + r.length;
        add(r.start, std::min(end, head));
        if (r.start < tailStart && end > head)
            add(dot, dot + dots);
        add(std::max(r.start, tailStart) + shift, end + shift);
    }
    return out;
}

} // namespace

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

void EmphasisLabel::setFitting(double smallest)
{
    smallest_ = smallest;
    update();
}

int EmphasisLabel::fittingRoom() const
{
    // As much room at the right as the indent leaves at the left, and a
    // pixel at least for antialiasing and the overhang of bold letters.
    return textRect().width() - std::max(1, indent());
}

EmphasisLabel::Drawn EmphasisLabel::drawnAs(const QString& text) const
{
    Drawn drawn{font(), text};
    if (smallest_ <= 0 || text.isEmpty())
        return drawn;
    // The smallest size is the design's, at the window's factor.
    const double smallest = smallest_ * designFactor(this);
    const int room = fittingRoom();
    const auto width = [&](double points) {
        QFont f = font();
        f.setPointSizeF(points);
        return QFontMetricsF(f, this).horizontalAdvance(text);
    };
    if (width(font().pointSizeF()) <= room)
        return drawn;
    // The largest quarter point below the design size that fits.
    int low = int(std::ceil(smallest * 4)), high = int(std::ceil(font().pointSizeF() * 4)) - 1, best = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (width(middle / 4.0) <= room) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    drawn.font.setPointSizeF(best >= 0 ? best / 4.0 : smallest);
    if (best < 0) {
        drawn.text = QFontMetrics(drawn.font, this).elidedText(text, Qt::ElideMiddle, room);
        drawn.elided = drawn.text != text;
    }
    return drawn;
}

QSize EmphasisLabel::neededSize(const QString& text, const TextRanges& ranges) const
{
    QTextDocument document;
    layOut(document, text, ranges, font());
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

void EmphasisLabel::layOut(QTextDocument& document, const QString& text, const TextRanges& ranges,
                           const QFont& font, bool oneLine) const
{
    const QRect box = textRect();
    const auto setUp = [&](QTextDocument& d, const TextRanges& marked) {
        d.setDefaultFont(font);
        d.setDocumentMargin(0);
        QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask));
        option.setWrapMode(wordWrap() && !oneLine ? QTextOption::WordWrap : QTextOption::ManualWrap);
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
    regular.setFontWeight(font.weight());
    all.mergeCharFormat(regular);
}

bool EmphasisLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && drawnAs(text()).elided) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void EmphasisLabel::paintEvent(QPaintEvent* event)
{
    const Drawn drawn = drawnAs(text());
    const bool fitted = drawn.font.pointSizeF() != font().pointSizeF() || drawn.elided;
    TextRanges ranges = emphasis();
    if (ranges.isEmpty() && !fitted) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event); // the border only
    const QRect box = textRect();
    QPainter painter(this);
    painter.setClipRect(box); // what does not fit is cut off
    // A smaller text stands on the line's own baseline.
    const qreal lower = fitted ? QFontMetricsF(font(), this).ascent() - QFontMetricsF(drawn.font, this).ascent() : 0;

    if (ranges.isEmpty()) {
        painter.setFont(drawn.font);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QRectF(box).translated(0, lower), int(alignment() & Qt::AlignHorizontal_Mask) | Qt::TextSingleLine,
                         drawn.text);
        return;
    }
    if (drawn.elided)
        ranges = elidedRanges(ranges, text(), drawn.text);

    QTextDocument document;
    // A fitted text is one line, measured so: the document's own measure
    // may differ by a pixel and wrap it below the box.
    layOut(document, drawn.text, ranges, drawn.font, fitted);
    QPointF origin = box.topLeft() + QPointF(0, lower);
    const qreal free = box.height() - document.size().height();
    if (alignment() & Qt::AlignBottom)
        origin.ry() += free;
    else if (alignment() & Qt::AlignVCenter)
        origin.ry() += free / 2;

    painter.translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(box).translated(-origin);
    document.documentLayout()->draw(&painter, context);
}

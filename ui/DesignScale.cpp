#include "DesignScale.h"

#include "twips.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

const char kTwips[] = "designTwips";
const char kPoints[] = "designPoints";
const char kLines[] = "designLines";

// Below this a window is too small to lay anything out in; its controls
// then run past its edges rather than shrink to nothing.
constexpr double kSmallestFactor = 0.25;

// A line or margin the design has stays at least a pixel; lines and margins
// take no more than their share, so that a framed text keeps the room the
// design gives it.
int scaledDown(int design, double factor)
{
    if (design <= 0)
        return design;
    return std::max(1, int(std::floor(design * factor)));
}

int scaled(int design, double factor)
{
    if (design <= 0)
        return design;
    return std::max(1, int(std::lround(design * factor)));
}

} // namespace

DesignScale::DesignScale(QWidget* window, const QSize& client) : QObject(window), window_(window), client_(client)
{
    window->installEventFilter(this);
}

double DesignScale::fitting(const QSize& available, const QSize& extent)
{
    if (extent.isEmpty() || available.isEmpty())
        return 1;
    const double across = double(available.width()) * kTwipsAnaPixel / extent.width();
    const double down = double(available.height()) * kTwipsAnaPixel / extent.height();
    return std::max(kSmallestFactor, std::min(across, down));
}

bool DesignScale::designSizeOnly()
{
    return qEnvironmentVariableIntValue("VRES_DESIGN_SIZE") == 1;
}

DesignScale* DesignScale::of(const QWidget* control)
{
    if (!control)
        return nullptr;
    return control->window()->findChild<DesignScale*>(QString(), Qt::FindDirectChildrenOnly);
}

QSize DesignScale::extent() const
{
    QRect all(QPoint(0, 0), client_);
    for (QObject* child : window_->children()) {
        const QVariant twips = child->property(kTwips);
        if (twips.isValid())
            all |= twips.toRect();
    }
    // Nothing lies left of or above the window's corner.
    return QSize(all.right() + 1, all.bottom() + 1);
}

QSize DesignScale::normalSize() const
{
    const QSize design = designSizeOnly() ? client_ : extent();
    return QSize(twips(design.width()), twips(design.height()));
}

void DesignScale::relayout()
{
    const double before = factor_;
    if (designSizeOnly()) {
        factor_ = 1;
        origin_ = QPoint();
    } else {
        const QSize twipsTaken = extent();
        factor_ = fitting(window_->size(), twipsTaken);
        const QSize taken(twips(twipsTaken.width(), factor_), twips(twipsTaken.height(), factor_));
        origin_ = QPoint(std::max(0, (window_->width() - taken.width()) / 2),
                         std::max(0, (window_->height() - taken.height()) / 2));
    }
    for (QWidget* control : window_->findChildren<QWidget*>()) {
        if (control->property(kTwips).isValid())
            place(control);
    }
    fitFramedText();
    if (factor_ != before)
        emit factorChanged(factor_);
    emit laidOut();
}

void DesignScale::place(QWidget* control) const
{
    placeBox(control);
    placeLines(control);
}

void DesignScale::placeBox(QWidget* control) const
{
    // Edges are rounded where they lie in the window, so that rows of
    // different frames line up as they do in the design.
    QPoint above;
    for (const QWidget* p = control->parentWidget(); p && p != window_; p = p->parentWidget())
        above += p->property(kTwips).toRect().topLeft();
    const QRect box = twipsRect(control->property(kTwips).toRect().translated(above), factor_);
    QPoint shift = -QPoint(twips(above.x(), factor_), twips(above.y(), factor_));
    if (control->parentWidget() == window_)
        shift += origin_;
    control->setGeometry(box.translated(shift));

    const double points = designPoints(control);
    if (points > 0 && control->font().pointSizeF() != points * factor_) {
        QFont font = control->font();
        font.setPointSizeF(points * factor_);
        control->setFont(font);
    }
}

void DesignScale::placeLines(QWidget* control) const
{
    auto* frame = qobject_cast<QFrame*>(control);
    if (!frame)
        return;
    auto* label = qobject_cast<QLabel*>(control);
    QVariantList lines = control->property(kLines).toList();
    if (lines.isEmpty()) {
        lines = {frame->lineWidth(), frame->midLineWidth(), label ? label->margin() : 0, label ? label->indent() : -1};
        control->setProperty(kLines, lines);
    }
    frame->setLineWidth(scaledDown(lines[0].toInt(), factor_));
    frame->setMidLineWidth(scaledDown(lines[1].toInt(), factor_));
    if (!label)
        return;
    label->setMargin(scaledDown(lines[2].toInt(), factor_));
    // -1 is the label's own indent, which follows its font.
    label->setIndent(scaled(lines[3].toInt(), factor_));

    // On a screen scaled by a fraction below one and a half a line of one
    // pixel covers a device row or two only in part, and where a box's edge
    // falls between device rows Qt clips its bottom or right line away
    // (seen at 1.125, 1.25 and 1.375). The frame is drawn a pixel inside the
    // box there. The design's own places fall on whole device rows.
    if (label->frameShape() == QFrame::NoFrame)
        return;
    const qreal ratio = label->devicePixelRatioF();
    const bool inside = !designSizeOnly() && ratio != std::floor(ratio) && label->lineWidth() * ratio < 1.5;
    label->setFrameRect(inside ? label->rect().adjusted(0, 0, -1, -1) : label->rect());
}

// A frame's line and margin do not shrink below a pixel, and boxes are
// rounded to whole pixels: where a framed line of text would then lose its
// descenders, its letters are made a little smaller instead, by quarter
// points, and so are those of every box of that size and font in the
// design, so that rows alike show text alike.
void DesignScale::fitFramedText() const
{
    if (factor_ == 1)
        return;
    QHash<QString, double> sizes;
    QList<QPair<QLabel*, QString>> framed;
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        const double points = designPoints(label);
        if (points <= 0 || label->frameShape() == QFrame::NoFrame || !label->property(kTwips).isValid())
            continue;
        const QFont& design = label->font();
        const QString kind = QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(label->property(kTwips).toRect().height())
                                 .arg(points)
                                 .arg(design.families().join(u','))
                                 .arg(design.bold())
                                 .arg(design.italic());
        framed.append({label, kind});
        // A device pixel to spare for where the line's baseline is rounded to.
        const qreal room = label->contentsRect().height() - 2 * label->margin() - 1 / label->devicePixelRatioF();
        QFont font = design;
        double size = points * factor_;
        font.setPointSizeF(size);
        const auto tall = [&] {
            const QFontMetricsF metrics(font, label);
            return metrics.ascent() + metrics.descent();
        };
        while (size > 1 && tall() > room) {
            size -= 0.25;
            font.setPointSizeF(size);
        }
        sizes[kind] = std::min(sizes.value(kind, size), size);
    }
    for (const auto& [label, kind] : framed) {
        if (label->font().pointSizeF() != sizes[kind]) {
            QFont font = label->font();
            font.setPointSizeF(sizes[kind]);
            label->setFont(font);
        }
    }
}

bool DesignScale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Resize) {
            relayout();
        } else if (event->type() == QEvent::Show && !screenWatched_ && window_->windowHandle()) {
            // A window moved to a screen of another pixel ratio keeps its
            // size in pixels of the layout, but its pictures are drawn anew.
            screenWatched_ = true;
            connect(window_->windowHandle(), &QWindow::screenChanged, this, [this] {
                relayout();
                window_->update();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void setDesignGeometry(QWidget* control, const QRect& twips)
{
    control->setProperty(kTwips, twips);
    if (const DesignScale* scale = DesignScale::of(control))
        scale->placeBox(control);
    else
        control->setGeometry(twipsRect(twips, 1.0));
}

void setDesignPoints(QWidget* control, double points)
{
    control->setProperty(kPoints, points);
    QFont font = control->font();
    font.setPointSizeF(points * designFactor(control));
    control->setFont(font);
}

double designPoints(const QWidget* control)
{
    return control->property(kPoints).toDouble();
}

double designFactor(const QWidget* control)
{
    const DesignScale* scale = DesignScale::of(control);
    return scale ? scale->factor() : 1;
}

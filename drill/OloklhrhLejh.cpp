/*
 * Shows an elided word whole while its button has the focus. An event filter turns focus in into
 * deije and focus out into krypse, and a new layout runs deije again for a box already on show.
 * One label serves all the words, made at the first elided one and refilled each time. The two
 * arrays match by index: a button's place is also its word's.
 */
#include "OloklhrhLejh.h"

#include "DesignScale.h"
#include "EmphasisLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Smaller than this a pupil would not read the word whole either (at the
// design size; at the window's factor on screen).
constexpr double kMikroterhGrammatoseira = 9;

} // namespace

// The first button owns this object, so it must not be null. The box belongs to the window
// instead.
OloklhrhLejh::OloklhrhLejh(const std::array<QPushButton*, 9>& koumpia, const std::array<EmphasisLabel*, 9>& lejeis)
    : QObject(koumpia[0]), koumpia_(koumpia), lejeis_(lejeis)
{
    for (QPushButton* koumpi : koumpia_)
        koumpi->installEventFilter(this);
    // The box is placed from the word's: it follows the window's layout.
    if (const DesignScale* scale = DesignScale::of(koumpia_[0])) {
        connect(scale, &DesignScale::laidOut, this, [this] {
            if (!koutiOrato())
                return;
            for (int i = 0; i < int(koumpia_.size()); ++i) {
                if (koumpia_[i]->hasFocus())
                    deije(i);
            }
        });
    }
}

QLabel* OloklhrhLejh::koutiOrato() const
{
    return kouti_ && kouti_->isVisible() ? kouti_ : nullptr;
}

bool OloklhrhLejh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < int(koumpia_.size()); ++i) {
            if (watched != koumpia_[i])
                continue;
            if (event->type() == QEvent::FocusIn)
                deije(i);
            else
                krypse();
        }
    }
    // The event is only observed: the button must still get it to handle its own focus.
    return false;
}

void OloklhrhLejh::deije(int thesh)
{
    EmphasisLabel* lejh = lejeis_[thesh];
    QWidget* parathyro = lejh->window();
    // This also takes down a box that a new layout has made needless, as the word now fits.
    if (!lejh->isVisible() || !lejh->drawnAs(lejh->text()).elided) {
        krypse();
        return;
    }
    if (!kouti_) {
        kouti_ = new QLabel(parathyro);
        kouti_->setObjectName(QStringLiteral("OloklhrhLejh"));
        kouti_->setTextFormat(Qt::PlainText);
        kouti_->setFrameShape(QFrame::Box);
        kouti_->setAutoFillBackground(true);
        // Clicks pass through to whatever the box covers.
        kouti_->setAttribute(Qt::WA_TransparentForMouseEvents);
        kouti_->setAccessibleDescription(QStringLiteral("Ολόκληρη η λέξη"));
        QPalette palette = kouti_->palette();
        palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE0));
        kouti_->setPalette(palette);
    }
    const QString keimeno = lejh->text();
    QPalette palette = kouti_->palette();
    palette.setColor(QPalette::WindowText, lejh->palette().color(QPalette::WindowText));
    kouti_->setPalette(palette);
    kouti_->setText(keimeno);
    kouti_->setAccessibleName(keimeno);
    kouti_->setIndent(lejh->indent());
    kouti_->setMargin(lejh->margin());

    // From the word's box to the window's right edge, at the word's size,
    // or smaller where even that room is too narrow.
    const QPoint arxh = lejh->mapTo(parathyro, QPoint(0, 0));
    // Frame, indent and margin of both sides: width 120, contents 116, indent 4 and margin 2 give
    // 4 + 8 + 4 = 16.
    const int perithorio = lejh->width() - lejh->contentsRect().width() + 2 * lejh->indent() + 2 * lejh->margin();
    const int xwros = parathyro->width() - arxh.x() - 2;
    QFont font = lejh->font();
    auto platos = [&](const QFont& f) { return QFontMetrics(f, kouti_).horizontalAdvance(keimeno) + perithorio + 2; };
    const double mikroterh = kMikroterhGrammatoseira * designFactor(lejh);
    // Quarter-point steps, never below the limit: at factor 1, 10 pt can shrink to 9. A font sized
    // in pixels reports -1 here and keeps its size.
    while (platos(font) > xwros && font.pointSizeF() - 0.25 >= mikroterh)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    kouti_->setFont(font);
    kouti_->setWordWrap(platos(font) > xwros);
    // At least as wide as the word's label, unless the room is less. The height depends on the
    // font, text and wrapping set above.
    const int width = std::min(std::max(platos(font), lejh->width()), xwros);
    const int height = std::max(lejh->height(), kouti_->heightForWidth(width));
    kouti_->setGeometry(arxh.x(), arxh.y(), width, height);
    kouti_->raise();
    kouti_->show();
}

void OloklhrhLejh::krypse()
{
    if (kouti_)
        kouti_->hide();
}

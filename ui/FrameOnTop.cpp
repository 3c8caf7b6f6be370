#include "FrameOnTop.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QPainter>

namespace {

// QFrame::drawFrame is protected; a pointer to it taken through a subclass
// may be called on any frame.
struct FrameDrawing : QFrame {
    static void draw(QFrame* frame, QPainter* painter) { (frame->*&FrameDrawing::drawFrame)(painter); }
};

} // namespace

FrameOnTop::FrameOnTop(QAbstractScrollArea* area) : QWidget(area), area_(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area->rect());
    area->installEventFilter(this);
    // The scroll area raises its scroll bars whenever it lays them out.
    for (QObject* child : area->children())
        watch(child);
    raise();
}

void FrameOnTop::watch(QObject* child)
{
    if (child != this && child->isWidgetType())
        child->installEventFilter(this);
}

bool FrameOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(area_->rect());
            break;
        case QEvent::ChildAdded:
            watch(static_cast<QChildEvent*>(event)->child());
            raise();
            break;
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
            update();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::ZOrderChange) {
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void FrameOnTop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FrameDrawing::draw(area_, &painter);
}

#include "FylakasApanthshs.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {

// The keys that press a focused button.
bool energopoiei(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

FylakasApanthshs::FylakasApanthshs(Rologi rologi, QObject* parent) : QObject(parent), rologi_(std::move(rologi))
{
}

void FylakasApanthshs::fylaje(QWidget* koumpi, bool apanthsh)
{
    koumpi->installEventFilter(this);
    if (apanthsh)
        apanthseis_.insert(koumpi);
}

void FylakasApanthshs::neaErwthsh()
{
    moirasma_ = rologi_();
    moirasthke_ = true;
}

bool FylakasApanthshs::epanalhpsh(const QKeyEvent* event)
{
    const int key = event->key();
    return event->isAutoRepeat() && (energopoiei(key) || (key >= Qt::Key_1 && key <= Qt::Key_9));
}

bool FylakasApanthshs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (epanalhpsh(key))
        return true;
    // Space presses on its release: its press is kept back, and the release
    // finds the button not down.
    return event->type() == QEvent::KeyPress && moirasthke_ && energopoiei(key->key())
           && apanthseis_.contains(watched) && rologi_() - moirasma_ < kNekrosXronos;
}

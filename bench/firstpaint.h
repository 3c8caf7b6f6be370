#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

// Watches for the first paint of a top-level window and, once that frame is
// done, prints the time since main() began and the steady-clock time (which
// the parent process shares), then quits. The frame is done when the event
// loop comes back after the first paint event: the whole window is painted
// and flushed in that one pass.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::chrono::steady_clock::time_point mainStart, QObject* parent = nullptr)
        : QObject(parent), mainStart_(mainStart)
    {
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || seen_ || !object->isWidgetType()
            || !static_cast<QWidget*>(object)->isWindow())
            return false;
        seen_ = true;
        QTimer::singleShot(0, this, [this] {
            const auto now = std::chrono::steady_clock::now();
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now - mainStart_).count();
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
            std::printf("main_to_paint_us=%lld paint_steady_ns=%lld\n", static_cast<long long>(us),
                        static_cast<long long>(ns));
            std::fflush(stdout);
            // exit(), not quit(): quit() first asks every window to close,
            // and a window may ask the user first.
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    std::chrono::steady_clock::time_point mainStart_;
    bool seen_ = false;
};

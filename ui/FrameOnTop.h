#pragma once

#include <QWidget>

class QAbstractScrollArea;

// Draws a scroll area's frame once more, above its viewport and scroll bars.
// On a screen scaled by a fraction (1.5×) Qt rounds the children's rectangles
// outwards, and the viewport or a scroll bar then covers the frame's bottom
// line, so that a list seems to run off into the window.
class FrameOnTop : public QWidget {
    Q_OBJECT

public:
    explicit FrameOnTop(QAbstractScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void watch(QObject* child);

    QAbstractScrollArea* area_;
};

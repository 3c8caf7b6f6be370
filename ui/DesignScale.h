#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The windows are laid out in twips for a small screen. A window's
// DesignScale places that layout at one factor: the largest at which every
// control of it fits the window (below 1 only where even the design size
// does not fit), centred, with fonts, frame lines and text margins at the
// same factor. It lays the window out again whenever the window's size or
// screen changes.
//
// Controls take part through setDesignGeometry and setDesignPoints; their
// frame lines, label margins and indents as they are at the first layout
// that meets them count as the design's.
//
// With VRES_DESIGN_SIZE=1 in the environment the factor is always 1 and the
// layout stays at the window's top-left corner, as designed.
class DesignScale : public QObject {
    Q_OBJECT

public:
    // `client`: the window's design size in twips.
    DesignScale(QWidget* window, const QSize& client);

    // The largest factor at which `extent` twips fit `available` pixels.
    static double fitting(const QSize& available, const QSize& extent);
    static bool designSizeOnly();
    // The scale of the window that `control` lies in; null when it has none.
    static DesignScale* of(const QWidget* control);

    double factor() const { return factor_; }
    // Where the layout's top-left corner lies in the window.
    QPoint origin() const { return origin_; }
    // The twips the layout takes: the design size and every control placed
    // on the window itself.
    QSize extent() const;
    // The window's size at factor 1: the design size, or with
    // VRES_DESIGN_SIZE=1 unset the whole extent.
    QSize normalSize() const;

    // Places every control again, at the factor for the window's size now.
    void relayout();

signals:
    void factorChanged(double factor);
    // Every control has been placed again (the factor or only the window's
    // size changed): what is placed from the controls follows them here.
    void laidOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void setDesignGeometry(QWidget* control, const QRect& twips);
    void place(QWidget* control) const;
    void placeBox(QWidget* control) const;
    void placeLines(QWidget* control) const;
    void fitFramedText() const;

    QWidget* window_;
    QSize client_;
    double factor_ = 1;
    QPoint origin_;
    bool screenWatched_ = false;
};

// A control's box in the design, in twips from its parent's top-left
// corner: the control is placed there at its window's factor, now and at
// every new layout.
void setDesignGeometry(QWidget* control, const QRect& twips);
// The design size of a control's font, in points: the font takes it at its
// window's factor, now and at every new layout.
void setDesignPoints(QWidget* control, double points);
// The design size of a control's font; 0 when none was given.
double designPoints(const QWidget* control);
// The factor of the window a control lies in: 1 where it has no scale.
double designFactor(const QWidget* control);

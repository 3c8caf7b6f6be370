#pragma once

#include "diafora.h"

#include <QLabel>

class QTextDocument;

// A label that can show runs of its text emphasised (underlined and bold, in
// the label's own colour and font) while text() stays the plain text. The
// text is placed, wrapped and cut off inside the box as QLabel places its
// own plain text; where bold letters would cut off more than the plain text
// loses, the emphasis is the underline alone. Any later setText() drops the
// emphasis.
//
// With fitting on, a text too wide for one line of the box is drawn at the
// largest smaller size (in quarter points) at which it fits, on the line's
// own baseline; where it does not fit even at the smallest size, it is drawn
// at that size elided in the middle, so that both ends show, and whole in
// its tooltip. The label's font and text() stay as they are.
class EmphasisLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString richText READ richText)

public:
    explicit EmphasisLabel(QWidget* parent = nullptr);

    void setEmphasisedText(const QString& text, const TextRanges& ranges);
    // The ranges painted: empty when nothing is emphasised or the text has
    // changed since.
    TextRanges emphasis() const;
    // The emphasis as rich text; empty when nothing is emphasised.
    QString richText() const;
    // The box the text is laid out in, and the size the text with those
    // ranges emphasised takes there as painted (wrapped at the box's width).
    QRect textRect() const;
    QSize neededSize(const QString& text, const TextRanges& ranges) const;

    // Fitting down to `smallest` points at the design size (at the window's
    // factor on screen); 0 turns it off.
    void setFitting(double smallest);
    // The pixels a fitted text may take.
    int fittingRoom() const;
    // What a text is drawn as: its font and its letters.
    struct Drawn {
        QFont font;
        QString text;
        bool elided = false;
    };
    Drawn drawnAs(const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut(QTextDocument& document, const QString& text, const TextRanges& ranges, const QFont& font,
                bool oneLine = false) const;

    QString emphasisedText_; // the text that emphasis_ belongs to
    TextRanges emphasis_;
    double smallest_ = 0;
};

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut(QTextDocument& document, const QString& text, const TextRanges& ranges) const;

    QString emphasisedText_; // the text that emphasis_ belongs to
    TextRanges emphasis_;
};

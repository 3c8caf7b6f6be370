#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The two faces of the window layouts, mapped to fonts with Greek letters.
enum class Gramatoseira { SansSerif, Arial };

struct FontChoice {
    Gramatoseira face = Gramatoseira::SansSerif;
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

QFont designFont(const FontChoice& choice);
// The font of a control laid out by its window's DesignScale: the design
// font, at the window's factor.
void setDesignFont(QWidget* control, const FontChoice& choice);

// One label row of a window layout. Positions in twips, relative to the
// parent; the window's DesignScale places them.
struct LabelRow {
    const char* name;
    QString text;
    std::optional<QColor> textColour;  // none: the palette's button text
    std::optional<QColor> backColour;  // none: no box of its own
    FontChoice font;
    Qt::Alignment align = Qt::AlignLeft;
    bool border = false;
    int left, top, width, height;
    bool visible = true;
};

// Pixels between a framed label's border and its text at the aligned side.
constexpr int kBoxPadding = 3;

// A fixed-size label: text from the top of its box, wrapped at word
// boundaries, cut off beyond its box.
QLabel* makeLabel(QWidget* parent, const LabelRow& row);
// The same setup on a label of a kind of its own.
void applyLabelRow(QLabel* label, const LabelRow& row);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const FontChoice& font,
                        int left, int top, int width, int height);
// A frame without caption, with the standard frame border; its children are
// placed relative to it and clipped to it.
QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height);

// Sets the text colour of a label (used when words are coloured after an answer).
void setTextColour(QLabel* label, const QColor& colour);
QColor textColour(const QLabel* label);

/*
 * Builds a window's labels, buttons and frames from twip measurements and font descriptions. The
 * make functions create a child that its parent then owns and deletes, and set its geometry
 * through twipsRect; labels and buttons take their font from designFont. Label setup is kept apart
 * from creation, so applyLabelSpec also serves a label constructed elsewhere.
 */
#include "elegxos.h"

#include "twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// Qt takes the first listed family that is installed, so the two faces differ only where
// Liberation Sans is absent.
QFont designFont(const FontSpec& spec)
{
    QFont font;
    if (spec.face == Gramatoseira::Arial)
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    else // a sans face with Greek letters and narrow metrics
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

void applyLabelSpec(QLabel* label, const LabelSpec& spec)
{
    label->setText(spec.text);
    label->setObjectName(QString::fromLatin1(spec.name));
    label->setGeometry(twipsRect(spec.left, spec.top, spec.width, spec.height));
    label->setFont(designFont(spec.font));
    // QLabel centres text vertically by default; the top flag starts it at the upper edge instead.
    label->setAlignment(spec.align | Qt::AlignTop);
    label->setWordWrap(true);
    if (spec.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    // palette() gives read access only, so colours are changed in a copy that takes effect at
    // setPalette.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, spec.textColour.value_or(palette.color(QPalette::ButtonText)));
    if (spec.backColour) {
        palette.setColor(QPalette::Window, *spec.backColour);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    label->setVisible(spec.visible);
}

QLabel* makeLabel(QWidget* parent, const LabelSpec& spec)
{
    auto* label = new QLabel(parent);
    // Markup in the text shows literally. applyLabelSpec leaves the format alone, so a label
    // passed to it directly keeps its own.
    label->setTextFormat(Qt::PlainText);
    applyLabelSpec(label, spec);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const FontSpec& font,
                        int left, int top, int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipsRect(left, top, width, height));
    button->setFont(designFont(font));
    // Return and Enter press the focused button.
    button->setAutoDefault(true);
    return button;
}

QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(twipsRect(left, top, width, height));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

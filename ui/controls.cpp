#include "controls.h"

#include "DesignScale.h"
#include "accessible.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

QFont designFont(const FontChoice& choice)
{
    QFont font;
    if (choice.face == Gramatoseira::Arial)
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    else // a sans face with Greek letters and narrow metrics
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(choice.points);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    return font;
}

void setDesignFont(QWidget* control, const FontChoice& choice)
{
    control->setFont(designFont(choice));
    setDesignPoints(control, choice.points);
}

void applyLabelRow(QLabel* label, const LabelRow& row)
{
    useProgramAccessible(label, QAccessible::StaticText);
    label->setText(row.text);
    label->setObjectName(QString::fromLatin1(row.name));
    setDesignGeometry(label, QRect(row.left, row.top, row.width, row.height));
    setDesignFont(label, row.font);
    // Text from the top of the box; no vertical flag, so that the indent
    // Qt gives a framed label stays at the sides: at the top it would push a
    // line of 18 pt so far down that a 33 px box cuts its descenders.
    label->setAlignment(row.align);
    label->setWordWrap(true);
    if (row.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        // A row between the frame and the accents above a capital, and
        // kBoxPadding in all at the aligned side.
        label->setMargin(1);
        label->setIndent(kBoxPadding - 1);
    }
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, row.textColour.value_or(palette.color(QPalette::ButtonText)));
    if (row.backColour) {
        palette.setColor(QPalette::Window, *row.backColour);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    label->setVisible(row.visible);
}

QLabel* makeLabel(QWidget* parent, const LabelRow& row)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    applyLabelRow(label, row);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const FontChoice& font,
                        int left, int top, int width, int height)
{
    auto* button = new QPushButton(parent);
    useProgramAccessible(button, QAccessible::PushButton);
    button->setText(text);
    button->setObjectName(QString::fromLatin1(name));
    setDesignGeometry(button, QRect(left, top, width, height));
    setDesignFont(button, font);
    // Return and Enter press the focused button.
    button->setAutoDefault(true);
    return button;
}

QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* frame = new QFrame(parent);
    useProgramAccessible(frame, QAccessible::Grouping);
    frame->setObjectName(QString::fromLatin1(name));
    setDesignGeometry(frame, QRect(left, top, width, height));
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

#include "seams.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString realPrompt(QWidget* parent, const QString& prompt, const QString& title)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    // Qt has no Greek translation of its own buttons.
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Άκυρο"));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setWordWrap(true);
    dialog.setMinimumWidth(420);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void realMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

DrillSeams DrillSeams::withDefaults() const
{
    DrillSeams seams = *this;
    if (!seams.erwthshOriou)
        seams.erwthshOriou = realPrompt;
    if (!seams.mhnyma)
        seams.mhnyma = realMessage;
    if (!seams.hxos)
        seams.hxos = [] { QApplication::beep(); };
    if (!seams.telos)
        seams.telos = [] { QCoreApplication::exit(0); };
    return seams;
}

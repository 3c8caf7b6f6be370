#include "fyllomethths.h"

#include <QDir>
#include <QFontDatabase>

void etoimasiaSelidas()
{
    if constexpr (kStonFyllomethth) {
        // Qt's page has DejaVu Sans only; the windows are laid out in
        // Liberation Sans, whose widths the checker measures.
        const QDir fonts(QStringLiteral("/fonts"));
        for (const QString& font : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(fonts.filePath(font));
        QDir::setCurrent(fakelosSelidas());
    }
}

#ifdef Q_OS_WASM
#include <emscripten.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

QJsonObject thesh(const QWidget* w, const QRect& rect)
{
    const QPoint p = w->mapToGlobal(rect.topLeft());
    return {{"x", p.x()}, {"y", p.y()}, {"w", rect.width()}, {"h", rect.height()}};
}

} // namespace

// What the browser tests read of the windows, which the page draws on one
// canvas: every control showing that has a name or a text, with its place
// on the canvas in CSS pixels, its text, whether it is enabled and has the
// focus; a list's rows and a combo box's entries too. JSON, valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vres_parathyra()
{
    static QByteArray json;
    QJsonArray controls;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : std::as_const(widgets)) {
            // A dialog is a window of its own, not its parent's.
            if (!w->isVisible() || w->window() != window)
                continue;
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                text = edit->text();
            else if (w->isWindow())
                text = w->windowTitle();
            const bool edit = qobject_cast<QLineEdit*>(w);
            if (w->objectName().isEmpty() && text.isEmpty() && !edit)
                continue;
            QJsonObject control = thesh(w, w->rect());
            control["name"] = w->objectName();
            control["class"] = QString::fromLatin1(w->metaObject()->className());
            control["text"] = text;
            control["enabled"] = w->isEnabled();
            control["focus"] = w->hasFocus();
            control["window"] = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
            if (auto* list = qobject_cast<QListWidget*>(w)) {
                QJsonArray rows;
                for (int i = 0; i < list->count(); ++i) {
                    QJsonObject row = thesh(list->viewport(), list->visualItemRect(list->item(i)));
                    row["text"] = list->item(i)->text();
                    row["selected"] = list->item(i)->isSelected();
                    rows.append(row);
                }
                control["rows"] = rows;
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                QJsonArray entries;
                for (int i = 0; i < combo->count(); ++i)
                    entries.append(combo->itemText(i));
                control["entries"] = entries;
                control["text"] = combo->currentText();
            }
            controls.append(control);
        }
    }
    json = QJsonDocument(controls).toJson(QJsonDocument::Compact);
    return json.constData();
}
#endif

// The browser edition's own parts of the page, built there only.
#include "selida.h"

#include <emscripten.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
            } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
                QJsonArray rows;
                for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                    const QRect rect = tree->visualItemRect(*it);
                    if (rect.isEmpty())
                        continue; // under a closed folder
                    QJsonObject row = thesh(tree->viewport(), rect);
                    row["text"] = (*it)->text(0);
                    row["open"] = (*it)->font(0).bold();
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
// Qt 6.4 takes the keyboard's keys on its canvas, which a tablet's or a
// phone's on-screen keyboard does not type into. While a text field has the
// focus, a text input of the page's own lies over it, invisible: a tap there
// brings up the on-screen keyboard, and what is typed, deleted or changed
// there (by key, by word suggestion or by a physical keyboard) goes to the
// text field as key presses. Its text mirrors the field's from the moment
// it takes the focus.

EM_JS(void, vres_pedio_anoigma, (int x, int y, int w, int h, const char* keimenoUtf8), {
    var canvas = document.getElementById('qtcanvas');
    var pedio = document.getElementById('vres-pedio');
    if (!pedio) {
        pedio = document.createElement('input');
        pedio.id = 'vres-pedio';
        pedio.type = 'text';
        pedio.setAttribute('autocomplete', 'off');
        pedio.setAttribute('autocapitalize', 'none');
        pedio.setAttribute('spellcheck', 'false');
        pedio.setAttribute('aria-hidden', 'true');
        // 16px: a smaller text makes phones zoom into the page.
        pedio.style.cssText = 'position:fixed;opacity:0;border:0;padding:0;margin:0;font-size:16px;'
            + 'background:transparent;color:transparent;caret-color:transparent;z-index:1';
        var stalthike = '';
        pedio.addEventListener('input', function() {
            var neo = pedio.value;
            var koino = 0;
            while (koino < stalthike.length && koino < neo.length && stalthike[koino] === neo[koino])
                ++koino;
            for (var i = stalthike.length; i > koino; --i)
                _vres_plhktrologio(-1);
            for (var ch of neo.slice(koino))
                _vres_plhktrologio(ch.codePointAt(0));
            stalthike = neo;
        });
        var eidika = { Enter: -2, Tab: -3, Escape: -4, Backspace: -1 };
        pedio.addEventListener('keydown', function(e) {
            if (e.isComposing || !(e.key in eidika))
                return;
            // Backspace in an empty mirror has nothing to delete there: the
            // field may still hold text typed before.
            if (e.key === 'Backspace' && pedio.value.length > 0)
                return;
            e.preventDefault();
            _vres_plhktrologio(eidika[e.key]);
        });
        pedio.vresOrise = function(keimeno) { pedio.value = keimeno; stalthike = keimeno; };
        document.body.appendChild(pedio);
    }
    var rect = canvas.getBoundingClientRect();
    pedio.style.left = (rect.left + x) + 'px';
    pedio.style.top = (rect.top + y) + 'px';
    pedio.style.width = w + 'px';
    pedio.style.height = h + 'px';
    pedio.style.display = 'block';
    pedio.vresOrise(UTF8ToString(keimenoUtf8));
    pedio.focus({ preventScroll: true });
});

EM_JS(void, vres_pedio_kleisimo, (), {
    var pedio = document.getElementById('vres-pedio');
    if (!pedio || pedio.style.display === 'none')
        return;
    var eixe = document.activeElement === pedio;
    pedio.style.display = 'none';
    pedio.blur();
    // The keys go to Qt's canvas again.
    var canvas = document.getElementById('qtcanvas');
    if (eixe && canvas)
        canvas.focus({ preventScroll: true });
});

// A key from the page's text input: a character, or -1 Backspace, -2 Enter,
// -3 Tab, -4 Escape; to the widget with the focus, as a key press would go.
extern "C" EMSCRIPTEN_KEEPALIVE void vres_plhktrologio(int kwdikos)
{
    QWidget* pros = QApplication::focusWidget();
    if (!pros)
        return;
    int key = Qt::Key_unknown;
    QString text;
    switch (kwdikos) {
    case -1: key = Qt::Key_Backspace; break;
    case -2: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case -3: key = Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case -4: key = Qt::Key_Escape; break;
    default: {
        const char32_t c = char32_t(kwdikos);
        text = QString::fromUcs4(&c, 1);
        if (c >= U'0' && c <= U'9')
            key = Qt::Key_0 + int(c - U'0');
        else if (c < 128)
            key = QChar(char16_t(c)).toUpper().unicode();
        break;
    }
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(pros, &press);
    // The press may have moved the focus (Tab, Enter closing a dialog).
    if (QWidget* meta = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(meta, &release);
    }
}

EM_JS(void, vres_pedio_thesh, (int x, int y, int w, int h), {
    var pedio = document.getElementById('vres-pedio');
    var canvas = document.getElementById('qtcanvas');
    if (!pedio || !canvas || pedio.style.display === 'none')
        return;
    var rect = canvas.getBoundingClientRect();
    pedio.style.left = (rect.left + x) + 'px';
    pedio.style.top = (rect.top + y) + 'px';
    pedio.style.width = w + 'px';
    pedio.style.height = h + 'px';
});

namespace {

// Keeps the page's text input over the field while the field's window moves
// or is laid out again (the page resized, a tablet turned).
class ThesiPediou final : public QObject {
public:
    using QObject::QObject;
    QPointer<QLineEdit> pedio;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (pedio && (type == QEvent::Move || type == QEvent::Resize)
            && (watched == pedio || watched == pedio->window())) {
            // After the layout the event starts.
            QMetaObject::invokeMethod(this, [this] {
                if (!pedio || !pedio->hasFocus())
                    return;
                const QPoint p = pedio->mapToGlobal(QPoint(0, 0));
                vres_pedio_thesh(p.x(), p.y(), pedio->width(), pedio->height());
            }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void pedioGiaPlhktrologio()
{
    auto* thesh = new ThesiPediou(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [thesh](QWidget*, QWidget* now) {
        if (thesh->pedio) {
            thesh->pedio->removeEventFilter(thesh);
            thesh->pedio->window()->removeEventFilter(thesh);
        }
        auto* pedio = qobject_cast<QLineEdit*>(now);
        if (!pedio || pedio->isReadOnly()) {
            thesh->pedio = nullptr;
            vres_pedio_kleisimo();
            return;
        }
        thesh->pedio = pedio;
        pedio->installEventFilter(thesh);
        pedio->window()->installEventFilter(thesh);
        const QPoint p = pedio->mapToGlobal(QPoint(0, 0));
        vres_pedio_anoigma(p.x(), p.y(), pedio->width(), pedio->height(), pedio->text().toUtf8().constData());
    });
}

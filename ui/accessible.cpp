#include "accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeView>

#include <utility>

namespace {

const char* const kRolos = "vres_accessibleRole";
const char* const kMhDiauesimo = "vres_accessibleUnavailable";
// A name, description or state changed while the control was hidden.
const char* const kNeoOnoma = "vres_accessibleNameChanged";
const char* const kNeaPerigrafh = "vres_accessibleDescriptionChanged";
const char* const kNeaKatastash = "vres_accessibleStateChanged";

// "&&" is a shown ampersand, a single "&" marks the shortcut letter.
QString withoutMnemonic(const QString& text)
{
    QString s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        s += text[i];
    }
    return s;
}

// The characters of `s` from `startOffset` to `endOffset` (-1: to the end), offsets held inside it.
QString apospasma(const QString& s, int startOffset, int endOffset)
{
    startOffset = qBound(0, startOffset, int(s.size()));
    endOffset = endOffset < 0 ? int(s.size()) : qBound(startOffset, endOffset, int(s.size()));
    return s.mid(startOffset, endOffset - startOffset);
}

// A text to read: no selection, no caret, no places on screen.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    virtual QString content() const = 0;

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override { return apospasma(content(), startOffset, endOffset); }
    int characterCount() const override { return int(content().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
};

class Control : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (accessibleUnavailable(widget()))
            s.disabled = true;
        return s;
    }

    // Hidden controls are left out: a screen reader meets a control first
    // when it is shown (see notice() below).
    QList<QWidget*> shownChildren() const
    {
        QList<QWidget*> shown;
        for (QObject* child : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && !w->isHidden())
                shown << w;
        }
        return shown;
    }
    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = shownChildren();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(shownChildren().indexOf(child->object())) : -1;
    }
};

class Button : public Control {
public:
    using Control::Control;

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = Control::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = withoutMnemonic(button()->text());
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = Control::state();
        s.focusable = button()->focusPolicy() != Qt::NoFocus;
        s.defaultButton = button()->isDefault();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + Control::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
        else
            Control::doAction(action);
    }
};

// A label's name is what it shows; its description says what it is.
class Label : public Control, public ReadOnlyText {
public:
    using Control::Control;

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    QString shown() const
    {
        const QString s = label()->text();
        if (label()->textFormat() == Qt::RichText
            || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(s))) {
            QTextDocument document;
            document.setHtml(s);
            return document.toPlainText();
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = Control::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = shown();
        // An empty box is read as such, not skipped.
        if (t == QAccessible::Name && s.isEmpty())
            s = QStringLiteral("κενό");
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return Control::interface_cast(t);
    }

    QString content() const override { return shown(); }
    using ReadOnlyText::text;
};

// A list to choose from, named by what it is (Qt names a combo box by its
// entry on Linux); the entry is its value and its text, the popup list its
// child, as with Qt's own.
class Combo : public Control, public ReadOnlyText {
public:
    using Control::Control;

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString entry() const { return combo()->currentText(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return entry();
        QString s = Control::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = entry();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = Control::state();
        s.focusable = true;
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + Control::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            Control::doAction(action);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return Control::interface_cast(t);
    }

    QString content() const override { return entry(); }
    using ReadOnlyText::text;
};

// A line of text to edit. Qt's own tells a screen reader that each
// character has text attributes running from it to itself; a screen reader
// that builds the line from those runs drops its last letter. Here one run
// covers the whole text.
class LineEdit : public Control, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    using Control::Control;

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QString content() const { return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return content();
        QString s = Control::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = edit()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            Control::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = Control::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.focusable = true;
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return Control::interface_cast(t);
    }

    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override { return apospasma(content(), startOffset, endOffset); }
    int characterCount() const override { return int(content().size()); }
    // Where a character is drawn, as the field lays out its text from the left.
    QRect characterRect(int offset) const override
    {
        const QString s = content();
        if (offset < 0 || offset >= s.size())
            return QRect();
        const QFontMetrics fm(edit()->font());
        const QRect inside = edit()->contentsRect();
        const int x = inside.left() + edit()->textMargins().left() + 2 + fm.horizontalAdvance(s.left(offset));
        const QRect r(x, inside.top() + (inside.height() - fm.height()) / 2, fm.horizontalAdvance(s.at(offset)), fm.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        const QFont f = edit()->font();
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;").arg(f.family()).arg(f.pointSizeF());
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        const QString s = edit()->text();
        startOffset = qBound(0, startOffset, int(s.size()));
        endOffset = qBound(startOffset, endOffset, int(s.size()));
        edit()->setText(s.left(startOffset) + text + s.mid(endOffset));
        edit()->setCursorPosition(startOffset + int(text.size()));
    }
};

// The application's name for assistive technology, without a display name
// (Qt would add that to every window caption, the dialogs' too).
class Application : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return applicationName();
        return QAccessibleApplication::text(t);
    }

    static QString& applicationName()
    {
        static QString name;
        return name;
    }
};

bool ours(const QObject* object)
{
    return object && object->isWidgetType() && object->property(kRolos).isValid();
}

void forward(QAccessibleEvent* event);

// Qt's bridge tells a screen reader only that a control starts or stops
// "showing", never that it became "visible"; a screen reader that met a
// control while it was hidden, and keeps what it read, never sees it as
// visible and leaves it out of its review. So no notice goes out about a
// hidden control of the program (but that it was hidden or is gone); once
// it is shown, a name, description or availability changed meanwhile is told.
void notice(QAccessibleEvent* event)
{
    QObject* object = event->object();
    const QAccessible::Event type = event->type();
    // An item view tells that its current item has the focus also when the
    // keyboard is elsewhere (the folder tree follows the drive list): a
    // screen reader would then say the focus is where the keys are not.
    if (type == QAccessible::Focus && qobject_cast<QAbstractItemView*>(object)
        && static_cast<QWidget*>(object)->window()->focusWidget() != object)
        return;
    // A list or table that takes the focus with a current entry tells the
    // entry, after its own focus would have been told: a screen reader then
    // reads the list and not what is in it.
    if (type == QAccessible::Focus && event->child() < 0 && !qobject_cast<QTreeView*>(object)) {
        if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->currentIndex().isValid()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
            const QModelIndex current = view->currentIndex();
            if (QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr) {
                QAccessibleEvent told(cell, QAccessible::Focus);
                forward(&told);
                return;
            }
        }
    }
    // A notice is shown only for the moment it is said: its name goes out at once.
    const bool notice = ours(object) && object->property(kRolos).toInt() == int(QAccessible::Notification);
    if (ours(object) && !notice && !static_cast<QWidget*>(object)->isVisible()) {
        if (type == QAccessible::NameChanged)
            object->setProperty(kNeoOnoma, true);
        else if (type == QAccessible::DescriptionChanged)
            object->setProperty(kNeaPerigrafh, true);
        else if (type == QAccessible::StateChanged)
            object->setProperty(kNeaKatastash, true);
        if (type != QAccessible::ObjectHide && type != QAccessible::ObjectDestroyed)
            return;
    }
    forward(event);
    if (ours(object) && type == QAccessible::ObjectShow) {
        for (const auto& [flag, again] : {std::pair{kNeoOnoma, QAccessible::NameChanged},
                                          std::pair{kNeaPerigrafh, QAccessible::DescriptionChanged}}) {
            if (!object->property(flag).toBool())
                continue;
            object->setProperty(flag, QVariant());
            QAccessibleEvent told(object, again);
            forward(&told);
        }
        if (object->property(kNeaKatastash).toBool()) {
            object->setProperty(kNeaKatastash, QVariant());
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent told(object, changed);
            forward(&told);
        }
    }
}

void forward(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(notice);
}

QAccessibleInterface* programAccessible(const QString& /*className*/, QObject* object)
{
    if (object == QCoreApplication::instance() && !Application::applicationName().isEmpty())
        return new Application;
    if (!object->isWidgetType())
        return nullptr;
    const QVariant rolos = object->property(kRolos);
    if (!rolos.isValid())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const auto role = static_cast<QAccessible::Role>(rolos.toInt());
    if (qobject_cast<QPushButton*>(widget))
        return new Button(widget, role);
    if (qobject_cast<QComboBox*>(widget))
        return new Combo(widget, role);
    if (qobject_cast<QLineEdit*>(widget))
        return new LineEdit(widget, role);
    if (qobject_cast<QLabel*>(widget) && role == QAccessible::StaticText)
        return new Label(widget, role);
    return new Control(widget, role);
}

void installProgramAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(programAccessible);
        QAccessible::installUpdateHandler(notice);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void useProgramAccessible(QWidget* control, QAccessible::Role role)
{
    installProgramAccessible();
    control->setProperty(kRolos, int(role));
    // An interface Qt made already (a dialog builds its field and asks for
    // it), or one of another role, gives way to the program's own.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (iface && (!dynamic_cast<Control*>(iface) || iface->role() != role))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void setAccessibleApplicationName(const QString& name)
{
    installProgramAccessible();
    Application::applicationName() = name;
}

void setAccessibleUnavailable(QWidget* control, bool unavailable)
{
    if (accessibleUnavailable(control) == unavailable)
        return;
    control->setProperty(kMhDiauesimo, unavailable);
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

bool accessibleUnavailable(const QWidget* control)
{
    return control->property(kMhDiauesimo).toBool();
}

void announce(QWidget* window, const QString& text)
{
    const QString onoma = QStringLiteral("vres_announcement");
    auto* notice = window->findChild<QLabel*>(onoma, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QLabel(window);
        notice->setObjectName(onoma);
        useProgramAccessible(notice, QAccessible::Notification);
        notice->setGeometry(0, 0, 1, 1);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->hide();
    }
    // A screen reader speaks a notice as it appears; hidden again at once,
    // it is no object of the window's review, nor shown again with it.
    notice->setAccessibleName(text);
    notice->show();
    notice->hide();
}


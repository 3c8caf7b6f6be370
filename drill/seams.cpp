#include "seams.h"

#include "DesignScale.h"
#include "MistakeSound.h"
#include "accessible.h"
#include "controls.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Pupils read these: larger than the desktop's default text, and as much
// larger again as the window they belong to is laid out.
QFont dialogFont(const QWidget* parent)
{
    QFont font = designFont(FontChoice{Gramatoseira::SansSerif, 12});
    font.setPointSizeF(font.pointSizeF() * designFactor(parent));
    return font;
}

// Enter held down from the key that opened a dialog (on a class, on "OK",
// at the prompt before) would answer it with its repeats, unread: the
// prompt would give no limit word, a message would go unseen. A dialog
// takes only an Enter pressed anew.
class XwrisEpanalhpseis : public QObject {
public:
    explicit XwrisEpanalhpseis(QDialog* dialog) : QObject(dialog)
    {
        dialog->installEventFilter(this);
        for (QWidget* child : dialog->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    }
};

// What a screen reader calls the dialog's buttons: "OK" stays on screen,
// as the pupils know it, and is read in Greek.
void ellhnikaOnomata(QDialog* dialog)
{
    for (QDialogButtonBox* koumpia : dialog->findChildren<QDialogButtonBox*>())
        koumpia->setAccessibleName(QStringLiteral("Κουμπιά"));
    for (QPushButton* koumpi : dialog->findChildren<QPushButton*>()) {
        if (koumpi->text() == u"OK")
            koumpi->setAccessibleName(QStringLiteral("Εντάξει"));
    }
}

// A screen reader says "<ENTER>" as "less than ENTER greater than": the
// prompt as it is meant, for the ear; the screen keeps its text.
QString proforikh(const QString& keimeno)
{
    QString s = keimeno;
    s.replace(QStringLiteral("<ENTER>"), QStringLiteral("Enter"));
    s.replace(QStringLiteral(" ."), QStringLiteral("."));
    return s.simplified();
}

} // namespace

std::unique_ptr<QInputDialog> makeLimitPrompt(QWidget* parent, const QString& prompt, const QString& title)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setFont(dialogFont(parent));
    dialog->setWindowTitle(title);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(prompt);
    // The field exists once the prompt is set. The typed word is read back whole by a screen reader (see accessible.h).
    for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
        useProgramAccessible(line, QAccessible::EditableText);
    dialog->setTextValue(QString());
    // Qt has no Greek translation of its own buttons.
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QStringLiteral("Άκυρο"));
    // The dialog's layout sizes it from its contents: the long prompt wraps
    // at this width, at the window's factor, and never wider than the screen
    // less the dialog's margins and frame.
    int platos = int(std::lround(520 * designFactor(parent)));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        platos = std::min(platos, screen->availableSize().width() - 80);
    // "<ENTER>" in the prompt is text, not a tag.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMinimumWidth(platos);
        label->setAccessibleName(proforikh(prompt));
    }
    // The field takes the focus and is named by the prompt.
    for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
        line->setAccessibleName(proforikh(prompt));
    ellhnikaOnomata(dialog.get());
    new XwrisEpanalhpseis(dialog.get());
    return dialog;
}

std::optional<QString> limitPromptAnswer(const QInputDialog& dialog, int result)
{
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& title, const QString& text)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setFont(dialogFont(parent));
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    ellhnikaOnomata(box.get());
    new XwrisEpanalhpseis(box.get());
    return box;
}

namespace {

std::optional<QString> realPrompt(QWidget* parent, const QString& prompt, const QString& title)
{
    const auto dialog = makeLimitPrompt(parent, prompt, title);
    const int result = dialog->exec();
    return limitPromptAnswer(*dialog, result);
}

void realMessage(QWidget* parent, const QString& title, const QString& text)
{
    makeMessageBox(parent, title, text)->exec();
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
        seams.hxos = mistakeSound();
    if (!seams.telos)
        seams.telos = [] { QCoreApplication::exit(0); };
    if (!seams.rologi)
        seams.rologi = [] {
            using namespace std::chrono;
            return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    return seams;
}

/*
 * Fills in the dialogs and services an EpimeleiaSeams lacks. withDefaults copies the object and
 * gives each empty callback a lambda that runs a modal Qt dialog and returns once the user has
 * answered. The message boxes live on the stack, while the three file pickers share a path:
 * dialogos builds a dialog with Greek labels, the lambda sets its mode, and epilogh runs it, reads
 * the choice and deletes it. The dictionary opener and the file writer get defaults the same way.
 */
#include "EpimeleiaSeams.h"

#include "Lejiko.h"
#include "eggrafh.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Qt has no Greek translation of its own: every button text is set here.
QFileDialog* dialogos(QWidget* parent, const QString& titlos, const QString& fakelos)
{
    auto* d = new QFileDialog(parent, titlos, fakelos);
    // epilogh still reads the selection after exec returns and then deletes the dialog itself, so
    // closing must not destroy it.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // Qt's own dialog, so that its texts can be set; the desktop's may be English.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setNameFilters({QStringLiteral("Αρχεία τάξεων (Τάξη*.txt)"), QStringLiteral("Αρχεία κειμένου (*.txt)"),
                       QStringLiteral("Όλα τα αρχεία (*)")});
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Φάκελος:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Όνομα αρχείου:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Τύπος αρχείων:"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Άκυρο"));
    return d;
}

// Takes ownership of d: the dialog is gone on return, whether the user accepted or cancelled. An
// empty string stands for both Cancel and an empty selection.
QString epilogh(QFileDialog* d)
{
    // exec has to run first; the && keeps the selection from counting when the dialog was
    // rejected, since a file may be highlighted even then.
    const bool ok = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
    const QString path = ok ? d->selectedFiles().first() : QString();
    delete d;
    return path;
}

} // namespace

// Works on a copy, so the caller's object keeps its empty members. Members already set are left
// alone, which lets a test replace one dialog and take the rest from here. askhsh is passed on as
// it stands.
EpimeleiaSeams EpimeleiaSeams::withDefaults() const
{
    EpimeleiaSeams s = *this;
    if (!s.mhnyma) {
        s.mhnyma = [](QWidget* parent, const QString& title, const QString& text) {
            QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
            // Plain text keeps a "<" or "&" in the message literal; by default Qt guesses and may
            // render it as rich text.
            box.setTextFormat(Qt::PlainText);
            QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box.setDefaultButton(ok);
            box.setEscapeButton(ok);
            box.exec();
        };
    }
    if (!s.erwthsh) {
        s.erwthsh = [](QWidget* parent, const QString& title, const QString& text, const QString& nai) {
            QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
            box.setTextFormat(Qt::PlainText);
            QPushButton* yes = box.addButton(nai, QMessageBox::AcceptRole);
            QPushButton* no = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
            // Enter lands on the refusing button, as do Escape and closing the window, so only a
            // deliberate choice of the other one returns true.
            box.setDefaultButton(no);
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes;
        };
    }
    if (!s.allagesXwrisApouhkeysh) {
        s.allagesXwrisApouhkeysh = [](QWidget* parent, const QString& text) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Αλλαγές χωρίς αποθήκευση"), text,
                            QMessageBox::NoButton, parent);
            box.setTextFormat(Qt::PlainText);
            QPushButton* save = box.addButton(QStringLiteral("Αποθήκευση"), QMessageBox::AcceptRole);
            QPushButton* discard = box.addButton(QStringLiteral("Χωρίς αποθήκευση"), QMessageBox::DestructiveRole);
            QPushButton* cancel = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
            // Enter saves, the choice that loses nothing, while Escape or closing the window
            // counts as cancel.
            box.setDefaultButton(save);
            box.setEscapeButton(cancel);
            box.exec();
            if (box.clickedButton() == save)
                return Apanthsh::Apouhkeysh;
            if (box.clickedButton() == discard)
                return Apanthsh::Aporripsh;
            // Whatever is neither save nor discard ends here, so an unclear answer never throws
            // changes away.
            return Apanthsh::Akyro;
        };
    }
    if (!s.anoigmaArxeiou) {
        s.anoigmaArxeiou = [](QWidget* parent, const QString& fakelos) {
            QFileDialog* d = dialogos(parent, QStringLiteral("Άνοιγμα μαθήματος"), fakelos);
            d->setFileMode(QFileDialog::ExistingFile);
            d->setAcceptMode(QFileDialog::AcceptOpen);
            d->setLabelText(QFileDialog::Accept, QStringLiteral("Άνοιγμα"));
            return epilogh(d);
        };
    }
    if (!s.apouhkeyshWs) {
        s.apouhkeyshWs = [](QWidget* parent, const QString& protash) {
            // The proposed path is split in two: for "/a/b/x.txt" the dialog opens in "/a/b" and
            // selectFile below puts "x.txt" in the name field.
            QFileDialog* d = dialogos(parent, QStringLiteral("Αποθήκευση μαθήματος ως"), QFileInfo(protash).absolutePath());
            d->setFileMode(QFileDialog::AnyFile);
            d->setAcceptMode(QFileDialog::AcceptSave);
            // Added only when the typed name has no suffix: "x" becomes "x.txt".
            d->setDefaultSuffix(QStringLiteral("txt"));
            d->selectFile(QFileInfo(protash).fileName());
            d->setLabelText(QFileDialog::Accept, QStringLiteral("Αποθήκευση"));
            return epilogh(d);
        };
    }
    if (!s.epiloghFakelou) {
        s.epiloghFakelou = [](QWidget* parent, const QString& fakelos) {
            QFileDialog* d = dialogos(parent, QStringLiteral("Ο φάκελος του νέου μαθήματος"), fakelos);
            d->setFileMode(QFileDialog::Directory);
            d->setOption(QFileDialog::ShowDirsOnly);
            d->setLabelText(QFileDialog::Accept, QStringLiteral("Επιλογή"));
            // Replaces the file name label from dialogos, since a directory is being picked here.
            d->setLabelText(QFileDialog::FileName, QStringLiteral("Φάκελος:"));
            return epilogh(d);
        };
    }
    // Stores only the opener; the dictionary is loaded when the callback is called, and anew on
    // each call.
    if (!s.lejiko)
        s.lejiko = [] { return Lejiko::anoigma(); };
    // Copies of the returned object share this one writer through the shared_ptr.
    if (!s.grafeas)
        s.grafeas = std::make_shared<SaveFileGrafeas>();
    return s;
}

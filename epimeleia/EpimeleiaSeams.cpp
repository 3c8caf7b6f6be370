/*
 * Supplies the real dialogs, printing, dictionary and file writer for whichever members a caller
 * left empty. withDefaults works on a copy, tests the members one by one and returns the copy, so
 * replacements already set are kept. The three file-dialog members share one helper, which runs
 * the dialog, takes its path and deletes it.
 */
#include "EpimeleiaSeams.h"

#include "DialogosArxeiwn.h"
#include "DialogosEktypwshs.h"
#include "Lejiko.h"
#include "eggrafh.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Takes ownership of d, which must come from new and must not be used afterwards. Cancel and an
// accepted dialog without a file both give an empty string.
QString epilogh(QFileDialog* d)
{
    const bool ok = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
    // The path has to be read before the dialog is deleted.
    const QString path = ok ? d->selectedFiles().first() : QString();
    delete d;
    return path;
}

} // namespace

EpimeleiaSeams EpimeleiaSeams::withDefaults() const
{
    EpimeleiaSeams s = *this;
    if (!s.mhnyma) {
        s.mhnyma = [](QWidget* parent, const QString& title, const QString& text) {
            QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
            // Without this the box guesses the format, and text that looks like HTML would be
            // rendered instead of shown as written.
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
            // Enter and Escape both land on the refusing button, so a yes takes a deliberate
            // choice.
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
            box.setDefaultButton(save);
            box.setEscapeButton(cancel);
            box.exec();
            if (box.clickedButton() == save)
                return Apanthsh::Apouhkeysh;
            if (box.clickedButton() == discard)
                return Apanthsh::Aporripsh;
            // Whatever is not one of the two explicit choices counts as cancel, so closing the box
            // neither saves nor discards.
            return Apanthsh::Akyro;
        };
    }
    if (!s.anoigmaArxeiou) {
        s.anoigmaArxeiou = [](QWidget* parent, const QString& fakelos) {
            return epilogh(dialogosArxeiwn(parent, EidosDialogou::Anoigma, fakelos));
        };
    }
    if (!s.apouhkeyshWs) {
        s.apouhkeyshWs = [](QWidget* parent, const QString& protash) {
            return epilogh(dialogosArxeiwn(parent, EidosDialogou::ApouhkeyshWs, protash));
        };
    }
    if (!s.epiloghFakelou) {
        s.epiloghFakelou = [](QWidget* parent, const QString& fakelos) {
            return epilogh(dialogosArxeiwn(parent, EidosDialogou::Fakelos, fakelos));
        };
    }
    if (!s.ektypwsh)
        s.ektypwsh = dialogosEktypwshs;
    if (!s.apouhkeyshPdf)
        s.apouhkeyshPdf = dialogosPdf;
    if (!s.anoigmaPdf)
        s.anoigmaPdf = [](const QString& diadromh) { QDesktopServices::openUrl(QUrl::fromLocalFile(diadromh)); };
    if (!s.lejiko)
        s.lejiko = [] { return Lejiko::anoigma(); };
    // Copies of the returned struct share this one writer, since the member is a shared_ptr.
    if (!s.grafeas)
        s.grafeas = std::make_shared<SaveFileGrafeas>();
    return s;
}

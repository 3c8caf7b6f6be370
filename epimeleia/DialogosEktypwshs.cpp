/*
 * Asks, in two modal dialogs, what to print and where the PDF goes. Both live on the stack and run
 * in exec(), so they are gone by the time the answer comes back as a plain value. Neither writes a
 * file: the caller gets a choice or a path, and an empty result stands for Cancel.
 */
#include "DialogosEktypwshs.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

std::optional<EpimeleiaSeams::Ektypwsh> dialogosEktypwshs(QWidget* parent, int lejeis)
{
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Εκτύπωση"));
    auto* diataxh = new QVBoxLayout(&d);
    // The labels, buttons and row made from here on without a parent become the dialog's through
    // its layout, and are deleted with it.
    diataxh->addWidget(new QLabel(QStringLiteral("Τι να γραφτεί σε PDF για εκτύπωση;")));
    auto* optKatalogos = new QRadioButton(QStringLiteral("Ο &κατάλογος των λέξεων (σωστή γραφή, λάθος γραφή, κανόνας)"));
    optKatalogos->setObjectName(QStringLiteral("optKatalogos"));
    auto* optFyllo = new QRadioButton(QStringLiteral("Ένα &φύλλο εργασίας με ερωτήσεις των εννέα λέξεων, σαν της άσκησης, "
                                                     "και μια σελίδα με τις απαντήσεις"));
    optFyllo->setObjectName(QStringLiteral("optFyllo"));
    auto* grammh = new QHBoxLayout;
    auto* lblErwthseis = new QLabel(QStringLiteral("Ε&ρωτήσεις:"));
    auto* spnErwthseis = new QSpinBox;
    spnErwthseis->setObjectName(QStringLiteral("spnErwthseis"));
    spnErwthseis->setRange(1, 100);
    spnErwthseis->setValue(8);
    lblErwthseis->setBuddy(spnErwthseis);
    grammh->addSpacing(24);
    grammh->addWidget(lblErwthseis);
    grammh->addWidget(spnErwthseis);
    grammh->addStretch(1);
    diataxh->addWidget(optKatalogos);
    diataxh->addWidget(optFyllo);
    diataxh->addLayout(grammh);
    // Eight words switch the worksheet off and show the reason below it; nine leave it open.
    if (lejeis < 9) {
        optFyllo->setEnabled(false);
        auto* giati = new QLabel(QStringLiteral("Για φύλλο εργασίας χρειάζονται τουλάχιστον 9 λέξεις· το μάθημα έχει %1.")
                                     .arg(lejeis));
        giati->setForegroundRole(QPalette::PlaceholderText);
        diataxh->addWidget(giati);
    }
    // toggled reports only a change, so the starting state is set by hand: the list chosen, and
    // the number box off until the worksheet is picked.
    optKatalogos->setChecked(true);
    spnErwthseis->setEnabled(false);
    QObject::connect(optFyllo, &QRadioButton::toggled, spnErwthseis, &QSpinBox::setEnabled);
    auto* koumpia = new QDialogButtonBox;
    QPushButton* ok = koumpia->addButton(QStringLiteral("Δημιουργία PDF…"), QDialogButtonBox::AcceptRole);
    koumpia->addButton(QStringLiteral("Άκυρο"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(koumpia, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(koumpia, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    diataxh->addWidget(koumpia);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The number goes along even when the list was chosen, so the first value has to be looked at
    // first.
    return EpimeleiaSeams::Ektypwsh{optFyllo->isChecked(), spnErwthseis->value()};
}

QString dialogosPdf(QWidget* parent, const QString& protash)
{
    // protash is a whole path: for /a/b.pdf the dialog opens in /a and, through selectFile below,
    // proposes b.pdf.
    QFileDialog d(parent, QStringLiteral("Αποθήκευση PDF"), QFileInfo(protash).absolutePath());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::AnyFile);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilters({QStringLiteral("PDF (*.pdf)")});
    // A name typed without a suffix gets this one: lista becomes lista.pdf.
    d.setDefaultSuffix(QStringLiteral("pdf"));
    d.selectFile(QFileInfo(protash).fileName());
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Φάκελος:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Όνομα αρχείου:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Τύπος αρχείων:"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Αποθήκευση"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Άκυρο"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

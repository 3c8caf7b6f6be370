/*
 * Lists proposed misspellings for one word and hands the picked one to whoever listens to epilogh.
 * deixe rebuilds the list from the lesson on each call, and the first word with a correct form
 * also starts the dictionary load if nothing has yet. When the load is done, a queued call runs
 * lejikoEtoimo on the panel's own thread, which stores the dictionary and has deixe show the same
 * row again, now with the dictionary's marks.
 */
#include "PanelProtasewn.h"

#include "Lejiko.h"
#include "ModeloPinaka.h"
#include "ProsbashPinaka.h"
#include "keimeno.h"
#include "mathima.h"
#include "protaseis.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

PanelProtasewn::PanelProtasewn(Mathima& m, FtiaxeLejiko lejiko, QWidget* parent)
    : QGroupBox(QStringLiteral("Προτάσεις λάθους"), parent), m_(m)
{
    setObjectName(QStringLiteral("fraProtaseis"));
    auto* diataxh = new QVBoxLayout(this);
    diataxh->setContentsMargins(8, 6, 8, 8);
    lblLejh = new QLabel;
    lblLejh->setObjectName(QStringLiteral("lblProtaseisLejh"));
    lblLejh->setWordWrap(true);
    // Plain text, so that a word holding characters such as < or & shows as it was typed.
    lblLejh->setTextFormat(Qt::PlainText);
    lstProtaseis = new QListWidget;
    lstProtaseis->setObjectName(QStringLiteral("lstProtaseis"));
    lstProtaseis->setAlternatingRowColors(true);
    lstProtaseis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstProtaseis->setTextElideMode(Qt::ElideRight);
    lstProtaseis->setSpacing(1);
    // Measured in the panel's font, so the least width grows with larger text.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    lblLejiko = new QLabel;
    lblLejiko->setObjectName(QStringLiteral("lblLejiko"));
    lblLejiko->setWordWrap(true);
    lblLejiko->setTextFormat(Qt::PlainText);
    auto* odhgia = new QLabel(QStringLiteral("Ένα κλικ βάζει την πρόταση ως λάθος γραφή της λέξης· αν η λέξη "
                                             "δεν έχει κανόνα, βάζει και τον κανόνα της πρότασης."));
    odhgia->setWordWrap(true);
    odhgia->setForegroundRole(QPalette::PlaceholderText);
    diataxh->addWidget(lblLejh);
    diataxh->addWidget(lstProtaseis, 1);
    diataxh->addWidget(lblLejiko);
    diataxh->addWidget(odhgia);
    trexonSthnEisodo(lstProtaseis);
    connect(lstProtaseis, &QListWidget::itemClicked, this, &PanelProtasewn::efarmogh);
    connect(lstProtaseis, &QListWidget::itemActivated, this, &PanelProtasewn::efarmogh);

    ftiaxeLejiko_ = std::move(lejiko);
    // True before anything runs: any word that reaches the dictionary note has had its load
    // started by deixe, so the note about loading is right. Without a loader it stays false.
    fortwnetai_ = static_cast<bool>(ftiaxeLejiko_);
    deixe(0);
}

void PanelProtasewn::fortwseLejiko()
{
    if (!ftiaxeLejiko_)
        return;
    // Taking the loader out leaves the member empty, so a second call returns above and the
    // dictionary is loaded once at most.
    auto lejiko = std::exchange(ftiaxeLejiko_, nullptr);
    // Half a second of reading, not to be waited for.
    fortwsh_ = std::async(std::launch::async, [this, lejiko] {
        auto l = lejiko();
        // Queued, because this runs on the worker and the widgets belong to the panel's thread. By
        // the time the call is delivered, fortwsh_ has been assigned. Should the worker not have
        // returned yet, get() in lejikoEtoimo waits for it.
        QMetaObject::invokeMethod(this, [this] { lejikoEtoimo(); }, Qt::QueuedConnection);
        return l;
    });
}

PanelProtasewn::~PanelProtasewn()
{
    // The worker uses the panel's address, so the panel must not go before the worker ends. A call
    // still queued is dropped with the QObject.
    if (fortwsh_.valid())
        fortwsh_.wait();
}

void PanelProtasewn::perimeneLejiko()
{
    // Starts the load if no one has, then takes the result directly, with no need for the event
    // loop to deliver the queued call.
    fortwseLejiko();
    if (fortwsh_.valid()) {
        fortwsh_.wait();
        lejikoEtoimo();
    }
}

void PanelProtasewn::lejikoEtoimo()
{
    // get() leaves the future invalid. The queued call that arrives after perimeneLejiko therefore
    // stops here instead of taking the result a second time.
    if (!fortwsh_.valid())
        return;
    // A loader that gives null leaves lejiko_ null; with fortwnetai_ false as well, deixe then
    // says that there is no dictionary. Both are set before the refresh, which reads them.
    lejiko_ = fortwsh_.get();
    fortwnetai_ = false;
    ananewsh();
}

void PanelProtasewn::deixe(int grammh)
{
    // ananewsh comes back with the remembered row, which may be gone since: row 8 of 7 words
    // counts as no row.
    if (grammh < 0 || grammh > m_.plhuos(EidosPinaka::Lejeis))
        grammh = 0;
    grammh_ = grammh;
    lstProtaseis->clear();
    const QString swsth = grammh > 0 ? m_.pedio(EidosPinaka::Lejeis, grammh, 1).trimmed() : QString();
    if (swsth.isEmpty()) {
        lblLejh->setText(grammh > 0 ? QStringLiteral("Γράψτε πρώτα τη σωστή γραφή της λέξης %1.").arg(grammh)
                                    : QStringLiteral("Επιλέξτε μια λέξη για να δείτε λάθη που θα έκανε ένας μαθητής."));
        lblLejiko->setVisible(false);
        lstProtaseis->setAccessibleName(lblLejh->text());
        // Without a correct form there is nothing to propose for, and the dictionary is not loaded
        // on its account.
        return;
    }
    fortwseLejiko();
    lblLejh->setText(QStringLiteral("Για τη λέξη %2, «%1»:").arg(swsth).arg(grammh));
    // The heading is read with the first entry, as the list's name.
    lstProtaseis->setAccessibleName(lblLejh->text());
    const QString lauos = m_.pedio(EidosPinaka::Lejeis, grammh, 2);
    const QList<ProtashLauous> protaseis =
        protaseisLauous(swsth, m_.pinakas(EidosPinaka::Kanones), m_.pinakas(EidosPinaka::Lejeis));
    for (const ProtashLauous& p : protaseis) {
        // The form, and below it what it confuses and the rule it breaks.
        QString keimeno = p.lejh + QStringLiteral("\n    ") + p.eidos;
        if (p.kanonas > 0)
            keimeno += QStringLiteral(" · κανόνας %1").arg(p.kanonas);
        // False for every proposal until the dictionary is there; the refresh from lejikoEtoimo
        // then adds the marks.
        const bool yparxei = lejiko_ && lejiko_->yparxei(p.lejh);
        if (yparxei)
            keimeno += QStringLiteral(" · υπάρχει ως λέξη");
        auto* item = new QListWidgetItem(keimeno, lstProtaseis);
        // The bare form and its rule are kept apart from the visible text, which also carries
        // notes. efarmogh reads only these two.
        item->setData(Qt::UserRole, p.lejh);
        item->setData(Qt::UserRole + 1, p.kanonas);
        QStringList symboulh;
        if (p.kanonas > 0)
            symboulh << ModeloPinaka::syntomosKanonas(m_, p.kanonas);
        if (yparxei)
            symboulh << QStringLiteral("Το «%1» είναι κι αυτό ελληνική λέξη: βάλτε το ως λάθος γραφή μόνο αν "
                                       "το θέλετε έτσι.")
                            .arg(p.lejh);
        item->setToolTip(symboulh.join(u'\n'));
        if (yparxei)
            item->setForeground(QColor(0x8a, 0x5a, 0x00));
        // The misspelling that the row already has is shown in bold. The comparison is exact,
        // spaces included.
        if (p.lejh == lauos) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    // This entry gets no UserRole data, which is how efarmogh knows to ignore a click on it.
    if (protaseis.isEmpty())
        lstProtaseis->addItem(QStringLiteral("Καμία πρόταση για αυτή τη λέξη."));

    if (lejiko_) {
        // Each word of the correct form, as a teacher may write two.
        QStringList agnwstes;
        for (const QString& l : swsth.split(u' ', Qt::SkipEmptyParts))
            if (!lejiko_->yparxei(l))
                agnwstes << QStringLiteral("«%1»").arg(l);
        if (agnwstes.size() == 1)
            lblLejiko->setText(QStringLiteral("Η λέξη %1 δεν υπάρχει στο λεξικό: μήπως έχει τυπογραφικό λάθος;")
                                   .arg(agnwstes.first()));
        else
            lblLejiko->setText(agnwstes.isEmpty()
                                   ? QString()
                                   : QStringLiteral("Οι λέξεις %1 δεν υπάρχουν στο λεξικό: μήπως έχουν τυπογραφικό "
                                                    "λάθος;")
                                         .arg(agnwstes.join(QStringLiteral(", "))));
        lblLejiko->setStyleSheet(QStringLiteral("color: #9a4a00;"));
        lblLejiko->setVisible(!agnwstes.isEmpty());
    } else {
        lblLejiko->setStyleSheet(QString());
        lblLejiko->setForegroundRole(QPalette::PlaceholderText);
        // A build without hunspell (the Windows one) has no dictionary to install.
        lblLejiko->setText(fortwnetai_ ? QStringLiteral("Το ελληνικό λεξικό φορτώνεται…")
                               : Lejiko::yposthrizetai()
                               ? QStringLiteral("Χωρίς ελληνικό λεξικό (hunspell-el) οι προτάσεις δεν "
                                                "ελέγχονται για ομόηχες λέξεις.")
                               : QStringLiteral("Αυτή η έκδοση δεν έχει ελληνικό λεξικό: οι προτάσεις δεν "
                                                "ελέγχονται για ομόηχες λέξεις."));
        lblLejiko->setVisible(true);
    }
}

void PanelProtasewn::estiash()
{
    lstProtaseis->setFocus(Qt::ShortcutFocusReason);
    // The focus filter may already have made the first entry current. A list that had the focus
    // before gets no new focus event, and after a refill it has no current entry, so it is set
    // here.
    if (!lstProtaseis->currentItem() && lstProtaseis->count() > 0)
        lstProtaseis->setCurrentRow(0);
}

void PanelProtasewn::efarmogh(QListWidgetItem* item)
{
    if (!item || grammh_ == 0 || !item->data(Qt::UserRole).isValid())
        return;
    // The form and the rule are copied out before the signal goes, so a receiver may refresh the
    // panel, which deletes the item.
    emit epilogh(grammh_, item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toInt());
}

// The notice above the editor's table and what it offers: taking the quotes
// off fields, reading the file one row a line.
#include "Epimeleia.h"

#include "ModeloPinaka.h"
#include "mathima.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

// Builds the notice frame with its label and four buttons, all of it hidden until
// ananewshShmeiwsewn decides what applies. The undo stack must exist by now, because the last
// connection listens to it.
void Epimeleia::ftiaxeShmeiwseis()
{
    // Created without a parent, so the layout that receives it has to take it over.
    auto* plaisio = new QFrame;
    fraShmeiwseis = plaisio;
    plaisio->setObjectName(QStringLiteral("fraShmeiwseis"));
    // The object name in the selector keeps the border on this frame alone: QLabel is itself a
    // QFrame and would get one too.
    plaisio->setStyleSheet(QStringLiteral("QFrame#fraShmeiwseis { background: #fff4d6; border: 1px solid #e0c070; "
                                          "border-radius: 3px; } QFrame#fraShmeiwseis QLabel { color: #3d3000; }"));
    // Never squeezed below its text by the tables under it.
    plaisio->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* diataxh = new QVBoxLayout(plaisio);
    diataxh->setContentsMargins(8, 6, 8, 6);
    diataxh->setSpacing(6);
    lblShmeiwseis = new QLabel;
    lblShmeiwseis->setObjectName(QStringLiteral("lblShmeiwseis"));
    lblShmeiwseis->setWordWrap(true);
    lblShmeiwseis->setTextFormat(Qt::PlainText);
    diataxh->addWidget(lblShmeiwseis);
    auto* koumpia = new QHBoxLayout;
    koumpia->setContentsMargins(0, 0, 0, 0);
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // member and adds it to the row.
    auto koumpi = [&](QPushButton*& k, const char* onoma, const QString& keimeno, const QString& symboulh) {
        k = new QPushButton(keimeno);
        k->setObjectName(QString::fromLatin1(onoma));
        k->setToolTip(symboulh);
        k->setAutoDefault(true);
        k->hide();
        koumpia->addWidget(k);
    };
    koumpi(cmdEisagwgika, "cmdEisagwgika", QStringLiteral("Αφαίρεση εισαγωγικών"),
           QStringLiteral("Βγάζει τα εισαγωγικά γύρω από τα πεδία («\"σπίτι\"» γίνεται «σπίτι»)· αναιρείται με Ctrl+Z"));
    koumpi(cmdAnaGrammh, "cmdAnaGrammh", QStringLiteral("Ανάγνωση γραμμή προς γραμμή"),
           QStringLiteral("Κάθε γραμμή του αρχείου γίνεται μία λέξη· όσα πεδία λείπουν μένουν κενά"));
    koumpi(cmdKrathsh, "cmdKrathsh", QStringLiteral("Κράτηση"),
           QStringLiteral("Κρατά τις λέξεις όπως διαβάστηκαν γραμμή προς γραμμή"));
    koumpi(cmdEpanafora, "cmdEpanafora", QStringLiteral("Επαναφορά"),
           QStringLiteral("Οι λέξεις ξανά όπως τις διαβάζει η άσκηση"));
    koumpia->addStretch(1);
    diataxh->addLayout(koumpia);
    plaisio->hide();

    connect(cmdEisagwgika, &QPushButton::clicked, this, &Epimeleia::afaireshEisagwgikwn);
    connect(cmdAnaGrammh, &QPushButton::clicked, this, &Epimeleia::anagnwshAnaGrammhs);
    connect(cmdKrathsh, &QPushButton::clicked, this, [this] {
        // Keeping the words changes nothing on the undo stack. It only forgets the two stack
        // positions and the stored reading, so the notice goes back to its ordinary form and the
        // reading is no longer offered.
        metaAnaGrammh_ = prinAnaGrammh_ = -1;
        anaGrammh_.reset();
        ananewshShmeiwsewn();
        tblLejeis->setFocus();
    });
    connect(cmdEpanafora, &QPushButton::clicked, this, [this] {
        // Goes back only while the stack still stands right after the reading. Moving the index
        // undoes that one macro, and the indexChanged handler below then clears the marks.
        if (metaAnaGrammh_ >= 0 && stoiba_->index() == metaAnaGrammh_)
            stoiba_->setIndex(prinAnaGrammh_);
        tblLejeis->setFocus();
    });
    // Any other edit after the reading takes it as it is.
    connect(stoiba_, &QUndoStack::indexChanged, this, [this](int index) {
        if (metaAnaGrammh_ >= 0 && index != metaAnaGrammh_) {
            // With the reading made at position 4, the marks are 4 and 5. Undoing to 4 keeps the
            // stored reading, so it can be offered again; a further edit to 6 drops it.
            if (index != prinAnaGrammh_)
                anaGrammh_.reset();
            metaAnaGrammh_ = prinAnaGrammh_ = -1;
            ananewshShmeiwsewn();
        }
    });
}

// Starts the notice afresh for the given messages and file bytes. Empty bytes mean that no
// line-by-line reading is offered. The stack marks are cleared because they belong to an earlier
// reading.
void Epimeleia::deixeShmeiwseis(const QStringList& shmeiwseis, const QByteArray& bytes)
{
    shmeiwseis_ = shmeiwseis;
    anaGrammh_ = bytes.isEmpty() ? std::nullopt : anagnwshAnaGrammh(bytes);
    metaAnaGrammh_ = prinAnaGrammh_ = -1;
    ananewshShmeiwsewn();
}

// Rebuilds the whole notice from the stored messages, the reading's state and the words as they
// are now. It changes no words, so it can be repeated after an edit.
void Epimeleia::ananewshShmeiwsewn()
{
    QStringList grammes = shmeiwseis_;
    const bool anaGrammh = metaAnaGrammh_ >= 0;
    if (anaGrammh) {
        // While a reading waits to be kept or reverted, its message replaces the file's own
        // messages instead of joining them.
        grammes = {QStringLiteral("Οι λέξεις διαβάστηκαν γραμμή προς γραμμή: %1 αντί για %2. Όσα πεδία έλειπαν "
                                  "είναι κενά και φαίνονται στα Προβλήματα. Κρατήστε τις ή επαναφέρετέ τις όπως τις "
                                  "διαβάζει η άσκηση.")
                       .arg(anaGrammh_ ? anaGrammh_->size() : 0)
                       .arg(plhuosPrinAnaGrammh_)};
    } else if (anaGrammh_) {
        grammes << QStringLiteral("Οι γραμμές του αρχείου μοιάζουν να έχουν μία λέξη η καθεμία, αλλά όχι όλες με "
                                  "τρία κόμματα, οπότε η άσκηση διαβάζει τις λέξεις μετατοπισμένες. Δοκιμάστε την "
                                  "«Ανάγνωση γραμμή προς γραμμή».");
    }
    // Fields in quotes, as a spreadsheet's CSV leaves them.
    int meEisagwgika = 0;
    QString paradeigma;
    const PinakasKeimenwn& p = mathima_.pinakas(EidosPinaka::Lejeis);
    for (qsizetype r = 1; r < p.size(); ++r) {
        bool grammh = false;
        for (int c = 1; c <= 3; ++c) {
            // The leading :: is needed because the local counter of the same name hides the
            // function.
            if (::meEisagwgika(p[r][c])) {
                grammh = true;
                if (paradeigma.isEmpty())
                    paradeigma = p[r][c];
            }
        }
        // The bool adds 0 or 1, so a word with two quoted fields counts once.
        meEisagwgika += grammh;
    }
    if (meEisagwgika > 0)
        grammes << QStringLiteral("ΠΡΟΣΟΧΗ: %1 σε εισαγωγικά (π.χ. «%2»): οι μαθητές θα δουν τα εισαγωγικά, γιατί "
                                  "στο αρχείο της τάξης τα πεδία γράφονται χωρίς αυτά.")
                       .arg(meEisagwgika == 1 ? QStringLiteral("μία λέξη έχει πεδία")
                                              : QStringLiteral("%1 λέξεις έχουν πεδία").arg(meEisagwgika),
                            paradeigma);
    cmdEisagwgika->setVisible(meEisagwgika > 0);
    // Offered only while a reading is stored and not yet applied; once applied, the keep and
    // revert buttons take its place.
    cmdAnaGrammh->setVisible(anaGrammh_.has_value() && !anaGrammh);
    cmdKrathsh->setVisible(anaGrammh);
    cmdEpanafora->setVisible(anaGrammh);
    lblShmeiwseis->setText(grammes.join(u'\n'));
    lblShmeiwseis->setVisible(!grammes.isEmpty());
    fraShmeiwseis->setVisible(!grammes.isEmpty());
}

void Epimeleia::afaireshEisagwgikwn()
{
    // A copy, so the loop goes on reading the old values while ektelesh changes the lesson.
    const PinakasKeimenwn p = mathima_.pinakas(EidosPinaka::Lejeis);
    stoiba_->beginMacro(QStringLiteral("Αφαίρεση εισαγωγικών"));
    int allages = 0;
    for (int r = 1; r < static_cast<int>(p.size()); ++r)
        for (int c = 1; c <= 3; ++c)
            if (::meEisagwgika(p[r][c])) {
                ektelesh(allaghPediou(mathima_, EidosPinaka::Lejeis, r, c, xwrisEisagwgika(p[r][c])));
                // Counts fields, whereas the notice counts words: one word with two quoted fields
                // is reported as 2 here.
                ++allages;
            }
    stoiba_->endMacro();
    ananewshProblhmatwn();
    statusBar()->showMessage(QStringLiteral("Βγήκαν τα εισαγωγικά από %1.")
                                 .arg(allages == 1 ? QStringLiteral("1 πεδίο") : QStringLiteral("%1 πεδία").arg(allages)),
                             6000);
}

// Replaces all the words with the stored line-by-line reading, as one undo step, and remembers the
// stack position on both sides of it so that it can be reverted.
void Epimeleia::anagnwshAnaGrammhs()
{
    if (!anaGrammh_)
        return;
    // The word count and the position must be taken before the macro, which changes both.
    plhuosPrinAnaGrammh_ = mathima_.plhuos(EidosPinaka::Lejeis);
    prinAnaGrammh_ = stoiba_->index();
    stoiba_->beginMacro(QStringLiteral("Ανάγνωση γραμμή προς γραμμή"));
    // With no words there is nothing to delete, and only the insertion runs.
    if (plhuosPrinAnaGrammh_ > 0) {
        QList<int> oles;
        for (int r = 1; r <= plhuosPrinAnaGrammh_; ++r)
            oles << r;
        ektelesh(diagrafhGrammwn(mathima_, EidosPinaka::Lejeis, oles));
    }
    ektelesh(eisagwghGrammwn(EidosPinaka::Lejeis, 1, *anaGrammh_));
    stoiba_->endMacro();
    // Set only after endMacro. Until then the mark is -1, so the indexChanged handler ignores the
    // step that the reading itself adds.
    metaAnaGrammh_ = stoiba_->index();
    ananewshProblhmatwn();
    tblLejeis->setCurrentIndex(tblLejeis->model()->index(0, 0));
    cmdKrathsh->setFocus();
}

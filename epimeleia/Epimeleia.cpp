/*
 * Builds the lesson editor's window and keeps it in step with one lesson, mathima_, which the
 * tables, the title field and the proposals share. Their edits become Allagh objects that
 * ektelesh() pushes on the undo stack, whose redo applies them to the lesson. The lesson's signals
 * then refresh the window title and the status line and start a short timer; when it runs out,
 * ananewshProblhmatwn() analyses the lesson again, announces what changed and shows the problems.
 * Icons and the panel's fortwseLejiko() wait until the first frame is painted.
 */
#include "Epimeleia.h"

#include "EpikyrwshPediou.h"
#include "ModeloPinaka.h"
#include "ModeloProblhmatwn.h"
#include "PanelProtasewn.h"
#include "PedioDelegate.h"
#include "ProsbashPinaka.h"
#include "accessible.h"
#include "keimeno.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QListWidget>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// An edit of the lesson library on Qt's undo stack.
class EntolhAllaghs final : public QUndoCommand {
public:
    // The description is read for the base class before allagh_ takes the pointer over; bases are
    // initialised before members, so the pointer is still there. The lesson is held by reference
    // and has to outlive the stack's commands.
    EntolhAllaghs(Mathima& m, std::unique_ptr<Allagh> allagh)
        : QUndoCommand(allagh->perigrafh()), m_(m), allagh_(std::move(allagh))
    {
    }
    void redo() override { allagh_->efarmogh(m_); }
    void undo() override { allagh_->anairesh(m_); }

private:
    Mathima& m_;
    std::unique_ptr<Allagh> allagh_;
};

// The pause after the last change before the problems are looked for again.
constexpr int kPaushProblhmatwn = 60;

} // namespace

Epimeleia::Epimeleia(Katastash& k, EpimeleiaSeams seams, QWidget* parent)
    : QMainWindow(parent), k_(k), seams_(seams.withDefaults())
{
    setObjectName(QStringLiteral("Epimeleia"));
    // Made before ftiaxeEnergeies(), which takes the undo and redo actions from it. The two table
    // models likewise have to exist before ftiaxePlaisio() gives them to the views.
    stoiba_ = new QUndoStack(this);
    xronometro_ = new QTimer(this);
    // Each change starts the timer anew, so a burst of edits is analysed once: changes at 0, 40
    // and 80 ms lead to one analysis at about 140.
    xronometro_->setSingleShot(true);
    xronometro_->setInterval(kPaushProblhmatwn);
    connect(xronometro_, &QTimer::timeout, this, &Epimeleia::ananewshProblhmatwn);

    // The models get this function instead of writing to the lesson themselves, so that an edit
    // made in a cell can be undone like the others.
    auto ektelesh = [this](std::unique_ptr<Allagh> a) { this->ektelesh(std::move(a)); };
    modeloLejewn_ = new ModeloPinaka(mathima_, EidosPinaka::Lejeis, ektelesh, this);
    modeloKanonwn_ = new ModeloPinaka(mathima_, EidosPinaka::Kanones, ektelesh, this);

    ftiaxeEnergeies();
    ftiaxePlaisio();

    connect(&mathima_, &Mathima::allaxe, this, [this] {
        xronometro_->start();
        enhmerwshTitlou();
        enhmerwshKatastashs();
    });
    // The text is set only when it differs: setText() moves the cursor to the end and drops the
    // field's own undo history, which would disturb someone typing there.
    connect(&mathima_, &Mathima::titlosAllaxe, this, [this] {
        if (txtTitlos->text() != mathima_.titlos())
            txtTitlos->setText(mathima_.titlos());
    });
    // The whole lesson has been replaced, so the next analysis is not compared with the last one;
    // otherwise the old lesson's problems would be announced as solved and the new one's as just
    // made.
    connect(&mathima_, &Mathima::allaxanOla, this, [this] {
        txtTitlos->setText(mathima_.titlos());
        prwthAnalysh_ = true;
    });

    // Comes last, since the handlers connected above write to the title field, the tabs and the
    // status label, which must all exist by then.
    neoMathima(QDir::currentPath());
    resize(1100, 760);
}

Epimeleia::~Epimeleia()
{
    // The fields' validators and handlers use the lesson, which as a member
    // goes before QWidget deletes the children: the children go first. The
    // undo stack, deleted with them, says it is clean again if it was not:
    // the window's handlers would run on a lesson already gone.
    xronometro_->stop();
    disconnect(stoiba_, nullptr, this, nullptr);
    delete centralWidget();
}

void Epimeleia::ektelesh(std::unique_ptr<Allagh> allagh)
{
    // push() calls redo() at once, so the change is applied here and must not have been applied
    // before. The stack owns the command from now on. A null change is passed over and leaves no
    // undo step.
    if (allagh)
        stoiba_->push(new EntolhAllaghs(mathima_, std::move(allagh)));
}

void Epimeleia::ftiaxeEnergeies()
{
    // Sets the member through the reference and gives the action to the window as parent, which
    // deletes it. A slot may take the checked state or leave it out: of those below only the one
    // of actUtf8 takes it.
    auto energeia = [this](QAction*& a, const char* onoma, const QString& keimeno, const QKeySequence& plhktra,
                           auto slot) {
        a = new QAction(keimeno, this);
        a->setObjectName(QString::fromLatin1(onoma));
        if (!plhktra.isEmpty())
            a->setShortcut(plhktra);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Unsaved work is settled before a folder is asked for. Backing out of either question leaves
    // the present lesson open; the same order holds for opening a file.
    energeia(actNeo, "actNeo", QStringLiteral("&Νέο μάθημα…"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        if (!rwthseGiaAllages())
            return;
        const QString fakelos = seams_.epiloghFakelou(this, mathima_.fakelos);
        if (!fakelos.isEmpty())
            neoMathima(fakelos);
    });
    energeia(actAnoigma, "actAnoigma", QStringLiteral("Ά&νοιγμα…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        if (!rwthseGiaAllages())
            return;
        const QString diadromh = seams_.anoigmaArxeiou(this, mathima_.fakelos);
        if (!diadromh.isEmpty())
            anoigma(diadromh);
    });
    energeia(actApouhkeysh, "actApouhkeysh", QStringLiteral("&Αποθήκευση"), QKeySequence(Qt::CTRL | Qt::Key_S),
             [this] { apouhkeysh(); });
    energeia(actApouhkeyshWs, "actApouhkeyshWs", QStringLiteral("Αποθήκευση &ως…"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { apouhkeyshWs(); });
    // The helper connects triggered, which comes from the user, and not toggled.
    // enhmerwshKatastashs() can therefore set the tick to match the lesson without starting
    // another change of encoding.
    energeia(actUtf8, "actUtf8", QStringLiteral("Αποθήκευση σε &UTF-8"), QKeySequence(),
             [this](bool utf8) { allaghKwdikopoihshs(utf8); });
    actUtf8->setCheckable(true);
    actUtf8->setToolTip(QStringLiteral("Η άσκηση διαβάζει και αρχεία UTF-8· χρειάζεται για χαρακτήρες που δεν "
                                       "έχει η ελληνική κωδικοσελίδα Windows-1253 (π.χ. πολυτονικά)"));
    energeia(actDokimh, "actDokimh", QStringLiteral("&Δοκιμή"), QKeySequence(Qt::Key_F5), [this] { dokimh(); });
    actDokimh->setToolTip(QStringLiteral("Ανοίγει την άσκηση με το μάθημα όπως είναι τώρα (F5)"));
    energeia(actEktypwsh, "actEktypwsh", QStringLiteral("Εκ&τύπωση…"), QKeySequence(Qt::CTRL | Qt::Key_P),
             [this] { ektypwsh(); });
    actEktypwsh->setToolTip(QStringLiteral("Ο κατάλογος των λέξεων ή ένα φύλλο εργασίας, σε PDF για εκτύπωση (Ctrl+P)"));
    energeia(actEjodos, "actEjodos", QStringLiteral("Έ&ξοδος"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    actAnairesh = stoiba_->createUndoAction(this, QStringLiteral("Αναίρεση"));
    actAnairesh->setObjectName(QStringLiteral("actAnairesh"));
    actAnairesh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actEpanalhpsh = stoiba_->createRedoAction(this, QStringLiteral("Επανάληψη"));
    actEpanalhpsh->setObjectName(QStringLiteral("actEpanalhpsh"));
    actEpanalhpsh->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // "Αναίρεση: Αλλαγή λέξης" rather than Qt's "Αναίρεση Αλλαγή λέξης"; these
    // run after the actions' own handlers, so their text is the one left.
    const auto meAllagh = [](QAction* a, const QString& prwto) {
        return [a, prwto](const QString& allagh) {
            a->setText(allagh.isEmpty() ? prwto : prwto + QStringLiteral(": ") + allagh);
        };
    };
    // The stack turns clean or not without the lesson changing, for one when a saved state is
    // marked, so the mark in the title bar needs this signal as well as the lesson's.
    connect(stoiba_, &QUndoStack::cleanChanged, this, [this] { enhmerwshTitlou(); });
    connect(stoiba_, &QUndoStack::undoTextChanged, actAnairesh, meAllagh(actAnairesh, QStringLiteral("Αναίρεση")));
    connect(stoiba_, &QUndoStack::redoTextChanged, actEpanalhpsh, meAllagh(actEpanalhpsh, QStringLiteral("Επανάληψη")));
    energeia(actAntigrafh, "actAntigrafh", QStringLiteral("&Αντιγραφή γραμμών"), QKeySequence(Qt::CTRL | Qt::Key_C),
             [this] { antigrafh(); });
    energeia(actEpikollhsh, "actEpikollhsh", QStringLiteral("&Επικόλληση"), QKeySequence(Qt::CTRL | Qt::Key_V),
             [this] { epikollhsh(); });
    // Delete clears cells, as in a spreadsheet; rows go with Ctrl+Delete.
    energeia(actDiagrafh, "actDiagrafh", QStringLiteral("&Διαγραφή γραμμών"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
             [this] { diagrafh(); });
    energeia(actKatharismos, "actKatharismos", QStringLiteral("&Καθαρισμός κελιών"), QKeySequence(Qt::Key_Delete),
             [this] { katharismosKeliwn(); });
    energeia(actEpikollhshNees, "actEpikollhshNees", QStringLiteral("Επικόλληση ως &νέες γραμμές"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), [this] { epikollhshNeesGrammes(); });
    energeia(actProteineOles, "actProteineOles", QStringLiteral("Πρότεινε λάθη για όλες"), QKeySequence(),
             [this] { protaseisGiaOles(); });
    actProteineOles->setToolTip(QStringLiteral("Βάζει μια λάθος γραφή σε κάθε λέξη που δεν έχει (ή στις επιλεγμένες)"));
    energeia(actApodoxh, "actApodoxh", QStringLiteral("&Αποδοχή προτάσεων"), QKeySequence(), [this] { apodoxhProtasewn(); });
    energeia(actProtaseis, "actProtaseis", QStringLiteral("&Προτάσεις λάθους για τη λέξη"), QKeySequence(Qt::Key_F6),
             [this] { panelProtasewn->estiash(); });
    const char* taxinomhseis[] = {"Ταξινόμηση κατά &σωστή γραφή", "Ταξινόμηση κατά &λάθος γραφή",
                                  "Ταξινόμηση κατά &κανόνα"};
    // The index runs 0..2 and the fields 1..3: c = 0 makes actTaxinomhsh1, which sorts by field 1.
    // c is captured by value because the loop is over when the action runs.
    for (int c = 0; c < 3; ++c)
        energeia(actTaxinomhsh[c], QStringLiteral("actTaxinomhsh%1").arg(c + 1).toLatin1().constData(),
                 QString::fromUtf8(taxinomhseis[c]), QKeySequence(), [this, c] { taxinomhsh(c + 1); });
    // The bar is shown first so that its field can take the focus. The old text is selected, so
    // typing replaces it and Enter looks for it again.
    energeia(actEyresh, "actEyresh", QStringLiteral("&Εύρεση…"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        fraEyresh->show();
        txtEyresh->setFocus();
        txtEyresh->selectAll();
    });
    energeia(actEyreshEpomeno, "actEyreshEpomeno", QStringLiteral("Εύρεση &επόμενου"), QKeySequence(Qt::Key_F3),
             [this] { eyresh(true); });
    energeia(actNeaLejh, "actNeaLejh", QStringLiteral("&Νέα λέξη"), QKeySequence(Qt::CTRL | Qt::Key_Return),
             [this] { neaGrammh(); });
    actNeaLejh->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_Insert)});
    energeia(actPanw, "actPanw", QStringLiteral("Μετακίνηση &πάνω"), QKeySequence(Qt::ALT | Qt::Key_Up),
             [this] { metakinhsh(-1); });
    energeia(actKatw, "actKatw", QStringLiteral("Μετακίνηση &κάτω"), QKeySequence(Qt::ALT | Qt::Key_Down),
             [this] { metakinhsh(+1); });
    energeia(actSxetika, "actSxetika", QStringLiteral("&Σχετικά"), QKeySequence(), [this] {
        seams_.mhnyma(this, QStringLiteral("Σχετικά"),
                      QStringLiteral("Βρες το λάθος — Επιμέλεια μαθημάτων\n\n"
                                     "Φτιάχνει και διορθώνει τα μαθήματα της άσκησης «Βρες το λάθος»: τις λέξεις "
                                     "κάθε τάξης με τη λάθος γραφή τους και τους κανόνες ορθογραφίας του φακέλου. "
                                     "Τα αρχεία γράφονται στη μορφή που διαβάζει η άσκηση."));
    });

    eikonidio(actNeo, "document-new", QStyle::SP_FileIcon);
    eikonidio(actAnoigma, "document-open", QStyle::SP_DialogOpenButton);
    eikonidio(actApouhkeysh, "document-save", QStyle::SP_DialogSaveButton);
    eikonidio(actAnairesh, "edit-undo", QStyle::SP_ArrowBack);
    eikonidio(actEpanalhpsh, "edit-redo", QStyle::SP_ArrowForward);
    eikonidio(actNeaLejh, "list-add", QStyle::SP_FileDialogNewFolder);
    eikonidio(actDiagrafh, "list-remove", QStyle::SP_TrashIcon);
    eikonidio(actPanw, "go-up", QStyle::SP_ArrowUp);
    eikonidio(actKatw, "go-down", QStyle::SP_ArrowDown);
    eikonidio(actEyresh, "edit-find", QStyle::SP_FileDialogContentsView);
    eikonidio(actDokimh, "media-playback-start", QStyle::SP_MediaPlay);
    eikonidio(actEktypwsh, "document-print", QStyle::SP_FileIcon);
    eikonidio(actProteineOles, "tools-check-spelling", QStyle::SP_DialogApplyButton);

    QMenu* arxeio = menuBar()->addMenu(QStringLiteral("&Αρχείο"));
    arxeio->addActions({actNeo, actAnoigma, actApouhkeysh, actApouhkeyshWs});
    arxeio->addSeparator();
    arxeio->addAction(actUtf8);
    arxeio->addSeparator();
    arxeio->addAction(actDokimh);
    arxeio->addAction(actEktypwsh);
    arxeio->addSeparator();
    arxeio->addAction(actEjodos);
    QMenu* epejergasia = menuBar()->addMenu(QStringLiteral("&Επεξεργασία"));
    epejergasia->addActions({actAnairesh, actEpanalhpsh});
    epejergasia->addSeparator();
    epejergasia->addActions({actAntigrafh, actEpikollhsh, actEpikollhshNees, actKatharismos});
    epejergasia->addSeparator();
    epejergasia->addActions({actEyresh, actEyreshEpomeno});
    QMenu* grammes = menuBar()->addMenu(QStringLiteral("&Γραμμές"));
    grammes->addActions({actNeaLejh, actDiagrafh, actPanw, actKatw});
    grammes->addSeparator();
    grammes->addActions({actTaxinomhsh[0], actTaxinomhsh[1], actTaxinomhsh[2]});
    grammes->addSeparator();
    grammes->addActions({actProtaseis, actProteineOles, actApodoxh});
    QMenu* bohueia = menuBar()->addMenu(QStringLiteral("&Βοήθεια"));
    bohueia->addAction(actSxetika);

    QToolBar* ergaleia = addToolBar(QStringLiteral("Εργαλεία"));
    ergaleia->setObjectName(QStringLiteral("ergaleia"));
    ergaleia->setMovable(false);
    ergaleia->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ergaleia->addActions({actNeo, actAnoigma, actApouhkeysh});
    ergaleia->addSeparator();
    ergaleia->addActions({actAnairesh, actEpanalhpsh});
    ergaleia->addSeparator();
    ergaleia->addActions({actNeaLejh, actDiagrafh, actPanw, actKatw});
    ergaleia->addSeparator();
    ergaleia->addAction(actProteineOles);
    ergaleia->addSeparator();
    ergaleia->addAction(actEyresh);
    ergaleia->addSeparator();
    ergaleia->addAction(actDokimh);
    // Moving rows is the least used: icons only (their tooltips and names
    // say it), so that the bar fits the window's width.
    for (QAction* a : {actPanw, actKatw})
        if (auto* koumpi = qobject_cast<QToolButton*>(ergaleia->widgetForAction(a)))
            koumpi->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Short texts on the buttons; the menus say it whole.
    const std::pair<QAction*, const char*> syntoma[] = {
        {actNeo, "Νέο"}, {actAnoigma, "Άνοιγμα"}, {actApouhkeysh, "Αποθήκευση"},
        {actNeaLejh, "Νέα γραμμή"}, {actDiagrafh, "Διαγραφή"}, {actPanw, "Πάνω"}, {actKatw, "Κάτω"},
        {actEyresh, "Εύρεση"}, {actDokimh, "Δοκιμή"}, {actProteineOles, "Πρότεινε λάθη"}};
    for (const auto& [a, keimeno] : syntoma)
        a->setIconText(QString::fromUtf8(keimeno));
    // An icon text set by hand no longer follows the action's text. The bar keeps the one word,
    // and its width, while the menu goes on to "Αναίρεση: Αλλαγή λέξης".
    actAnairesh->setIconText(QStringLiteral("Αναίρεση"));
    actEpanalhpsh->setIconText(QStringLiteral("Επανάληψη"));
}

// Makes the view for either table; kanones picks the delegate's mode and the column widths. It has
// no parent yet: the tab widget takes it over in ftiaxePlaisio().
QTableView* Epimeleia::ftiaxePinaka(ModeloPinaka* modelo, const char* onoma, bool kanones)
{
    auto* t = new QTableView;
    t->setObjectName(QString::fromLatin1(onoma));
    t->setModel(modelo);
    t->setItemDelegate(new PedioDelegate(mathima_, kanones, t));
    // Cells are selected rather than whole rows, as the copying, pasting and clearing of cells
    // needs; the commands for rows work from the same selection.
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    t->setAlternatingRowColors(true);
    t->setWordWrap(false);
    t->setTabKeyNavigation(true);
    // Fixed row heights keep scrolling through 32,766 rows cheap.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 10);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int platos = t->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // Widths follow the font: a column of words is 16 letters M wide, the rules' first two are 30
    // and 22, and the last column takes whatever is left.
    t->setColumnWidth(0, platos * (kanones ? 30 : 16));
    t->setColumnWidth(1, platos * (kanones ? 22 : 16));
    // The model refuses a value by this signal. The reason shows in the status bar for eight
    // seconds and in a tooltip right under the cell, where the user is looking.
    connect(modelo, &ModeloPinaka::arnhsh, this, [this, t](const QModelIndex& index, const QString& giati) {
        const QString logos = logosMeOdhgia(giati);
        statusBar()->showMessage(logos, 8000);
        const QRect keli = t->visualRect(index);
        // visualRect() counts from the viewport, so the viewport has to map it; mapped by the
        // table the tooltip would be off by the size of the headers.
        QToolTip::showText(t->viewport()->mapToGlobal(keli.bottomLeft()), logos, t);
    });
    prosbashPinaka(t);
    return t;
}

void Epimeleia::ftiaxePlaisio()
{
    auto* kentro = new QWidget;
    auto* diataxh = new QVBoxLayout(kentro);
    diataxh->setContentsMargins(10, 8, 10, 6);
    diataxh->setSpacing(8);

    ftiaxeShmeiwseis();
    diataxh->addWidget(fraShmeiwseis);

    auto* grammhTitlou = new QHBoxLayout;
    auto* lblTitlos = new QLabel(QStringLiteral("&Τίτλος:"));
    txtTitlos = new QLineEdit;
    // Read whole by a screen reader (see accessible.h), which Qt's own does not.
    useProgramAccessible(txtTitlos, QAccessible::EditableText);
    txtTitlos->setObjectName(QStringLiteral("txtTitlos"));
    txtTitlos->setPlaceholderText(QStringLiteral("ο τίτλος που βλέπει ο μαθητής, π.χ. «Ορθογραφία Β΄ Δημοτικού»"));
    lblTitlos->setBuddy(txtTitlos);
    // The validator gets a function rather than the encoding itself, so after a switch to UTF-8
    // the next key typed is already judged by the new one.
    syndeseEpikyrwsh(txtTitlos, new EpikyrwshPediou([this] { return mathima_.kwdTajhs; }, true, txtTitlos));
    // Typing is gathered into one undo step, made when Enter is pressed or the field is left.
    // Leaving it unchanged pushes nothing. Form C joins a letter and a separate accent, so α
    // followed by U+0301 becomes the single ά, which Windows-1253 can hold.
    connect(txtTitlos, &QLineEdit::editingFinished, this, [this] {
        const QString neos = txtTitlos->text().normalized(QString::NormalizationForm_C);
        if (neos != mathima_.titlos())
            ektelesh(allaghTitlou(mathima_, neos));
    });
    grammhTitlou->addWidget(lblTitlos);
    grammhTitlou->addWidget(txtTitlos, 1);
    diataxh->addLayout(grammhTitlou);

    fraEyresh = new QWidget;
    fraEyresh->setObjectName(QStringLiteral("fraEyresh"));
    auto* grammhEyreshs = new QHBoxLayout(fraEyresh);
    grammhEyreshs->setContentsMargins(0, 0, 0, 0);
    auto* lblEyr = new QLabel(QStringLiteral("&Εύρεση:"));
    txtEyresh = new QLineEdit;
    useProgramAccessible(txtEyresh, QAccessible::EditableText);
    txtEyresh->setObjectName(QStringLiteral("txtEyresh"));
    txtEyresh->setPlaceholderText(QStringLiteral("λέξη ή μέρος λέξης"));
    lblEyr->setBuddy(txtEyresh);
    auto* cmdEpomeno = new QPushButton(QStringLiteral("Επόμενο"));
    cmdEpomeno->setObjectName(QStringLiteral("cmdEyreshEpomeno"));
    auto* cmdKleisimo = new QPushButton(QStringLiteral("Κλείσιμο"));
    cmdKleisimo->setObjectName(QStringLiteral("cmdEyreshKleisimo"));
    lblEyresh = new QLabel;
    lblEyresh->setObjectName(QStringLiteral("lblEyresh"));
    grammhEyreshs->addWidget(lblEyr);
    grammhEyreshs->addWidget(txtEyresh, 1);
    grammhEyreshs->addWidget(cmdEpomeno);
    grammhEyreshs->addWidget(cmdKleisimo);
    grammhEyreshs->addWidget(lblEyresh);
    connect(txtEyresh, &QLineEdit::textEdited, this, [this] { eyresh(false); });
    connect(txtEyresh, &QLineEdit::returnPressed, this, [this] { eyresh(true); });
    connect(cmdEpomeno, &QPushButton::clicked, this, [this] { eyresh(true); });
    // The focus goes to the table on show, since the field or button that had it is now hidden.
    connect(cmdKleisimo, &QPushButton::clicked, this, [this] {
        fraEyresh->hide();
        trexwnPinakasView()->setFocus();
    });
    fraEyresh->hide();
    diataxh->addWidget(fraEyresh);

    tblLejeis = ftiaxePinaka(modeloLejewn_, "tblLejeis", false);
    tblKanones = ftiaxePinaka(modeloKanonwn_, "tblKanones", true);
    tabPinakes = new QTabWidget;
    tabPinakes->setObjectName(QStringLiteral("tabPinakes"));
    tabPinakes->addTab(tblLejeis, QStringLiteral("Λέξεις"));
    tabPinakes->addTab(tblKanones, QStringLiteral("Κανόνες του φακέλου"));
    tabPinakes->setDocumentMode(true);
    connect(tabPinakes, &QTabWidget::currentChanged, this, [this] {
        actNeaLejh->setText(trexwnPinakas() == EidosPinaka::Lejeis ? QStringLiteral("&Νέα λέξη")
                                                                   : QStringLiteral("&Νέος κανόνας"));
        actNeaLejh->setIconText(QStringLiteral("Νέα γραμμή"));
    });

    fraProblhmata = new QGroupBox(QStringLiteral("Προβλήματα"));
    fraProblhmata->setObjectName(QStringLiteral("fraProblhmata"));
    auto* diataxhProblhmatwn = new QVBoxLayout(fraProblhmata);
    diataxhProblhmatwn->setContentsMargins(6, 4, 6, 6);
    modeloProblhmatwn_ = new ModeloProblhmatwn(this);
    lstProblhmata = new QListView;
    lstProblhmata->setObjectName(QStringLiteral("lstProblhmata"));
    lstProblhmata->setModel(modeloProblhmatwn_);
    // One line a problem, all of it in the tooltip: rows of one height are
    // laid out without measuring each text.
    lstProblhmata->setUniformItemSizes(true);
    lstProblhmata->setTextElideMode(Qt::ElideRight);
    lstProblhmata->setAlternatingRowColors(true);
    lstProblhmata->setIconSize(QSize(16, 16));
    lstProblhmata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstProblhmata->setAccessibleName(QStringLiteral("Προβλήματα"));
    trexonSthnEisodo(lstProblhmata);
    diataxhProblhmatwn->addWidget(lstProblhmata);
    // activated covers the Enter key and, on many desktops, takes a double click; clicked makes a
    // single one enough.
    connect(lstProblhmata, &QListView::activated, this, &Epimeleia::epiloghProblhmatos);
    connect(lstProblhmata, &QListView::clicked, this, &Epimeleia::epiloghProblhmatos);

    panelProtasewn = new PanelProtasewn(mathima_, seams_.lejiko);
    // Connected only after ftiaxePinaka() has set the model, because setModel() gives the view a
    // new selection model. View rows count from 0 and lesson rows from 1: row 4 asks for word 5,
    // and 0 means that no word is current.
    connect(tblLejeis->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& trexon) { panelProtasewn->deixe(trexon.isValid() ? trexon.row() + 1 : 0); });
    connect(panelProtasewn, &PanelProtasewn::epilogh, this, [this](int grammh, const QString& lauos, int kanonas) {
        // The proposal names its word by row number, and the lesson may have lost rows since it
        // was shown.
        if (grammh < 1 || grammh > mathima_.plhuos(EidosPinaka::Lejeis))
            return;
        // The misspelling and the rule undo together as one step. endMacro() has to be reached on
        // every path, or later edits would join this step too.
        stoiba_->beginMacro(QStringLiteral("Πρόταση λάθους"));
        if (mathima_.pedio(EidosPinaka::Lejeis, grammh, 2) != lauos)
            ektelesh(allaghPediou(mathima_, EidosPinaka::Lejeis, grammh, 2, lauos));
        // A rule is filled in only where field 3 reads as 0. With 4 proposed, an empty field
        // becomes 4, while a 2 the teacher chose stays.
        if (kanonas > 0 && numberFromText(mathima_.pedio(EidosPinaka::Lejeis, grammh, 3)) == 0)
            ektelesh(allaghPediou(mathima_, EidosPinaka::Lejeis, grammh, 3, QString::number(kanonas)));
        stoiba_->endMacro();
        panelProtasewn->ananewsh();
    });
    auto* orizontia = new QSplitter(Qt::Horizontal);
    orizontia->setObjectName(QStringLiteral("splOrizontia"));
    orizontia->addWidget(tabPinakes);
    orizontia->addWidget(panelProtasewn);
    orizontia->setStretchFactor(0, 3);
    orizontia->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing, which would hide it with no sign of where it
    // went.
    orizontia->setChildrenCollapsible(false);

    auto* katheta = new QSplitter(Qt::Vertical);
    katheta->setObjectName(QStringLiteral("splKatheta"));
    katheta->addWidget(orizontia);
    katheta->addWidget(fraProblhmata);
    katheta->setStretchFactor(0, 3);
    katheta->setStretchFactor(1, 1);
    katheta->setChildrenCollapsible(false);
    diataxh->addWidget(katheta, 1);
    setCentralWidget(kentro);
    // From the words' table Tab leaves to the proposals (Ctrl+Tab inside it).
    setTabOrder(tblLejeis, panelProtasewn->lista());

    // Added as a permanent widget, it stays at the right of the bar while a passing message, such
    // as a refused value, shows at the left.
    lblKatastash = new QLabel;
    lblKatastash->setObjectName(QStringLiteral("lblKatastash"));
    statusBar()->addPermanentWidget(lblKatastash);
}

void Epimeleia::eikonidio(QAction* a, const char* onoma, QStyle::StandardPixmap ektos)
{
    // Looking an icon up in the desktop's theme, and in the style when the
    // theme has none, takes a millisecond or two each; they are looked up
    // after the first frame. Until then an empty icon of the same size keeps
    // their place, so that nothing moves when they come.
    static const QIcon keno = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        return QIcon(p);
    }();
    a->setIcon(keno);
    // The action, the theme's name and the style's substitute are noted here and used once in
    // metaToPrwtoKare().
    eikonidiaArgotera_.append({a, onoma, ektos});
}

bool Epimeleia::event(QEvent* e)
{
    if (e->type() == QEvent::Paint && !prwtoKare_) {
        // Set before the timer is, so that later paints do not queue the work again.
        prwtoKare_ = true;
        // Once the frame is done: the event loop comes back after the paint.
        QTimer::singleShot(0, this, &Epimeleia::metaToPrwtoKare);
    }
    return QMainWindow::event(e);
}

void Epimeleia::metaToPrwtoKare()
{
    // The style's icon stands in where the desktop's theme has none by that name. The list is
    // emptied afterwards, as it has served its purpose.
    for (const auto& [a, onoma, ektos] : std::as_const(eikonidiaArgotera_))
        a->setIcon(QIcon::fromTheme(QString::fromLatin1(onoma), style()->standardIcon(ektos)));
    eikonidiaArgotera_.clear();
    // Its icon costs ten milliseconds of looking up; the find bar opens hidden.
    txtEyresh->setClearButtonEnabled(true);
    modeloProblhmatwn_->oriseEikonidia(style()->standardIcon(QStyle::SP_MessageBoxCritical),
                                       style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                       style()->standardIcon(QStyle::SP_DialogApplyButton));
    // Left until now, like the icons, so that the window's first appearance does not wait for it.
    panelProtasewn->fortwseLejiko();
}

void Epimeleia::enhmerwshTitlou()
{
    const QString onoma = mathima_.arxeioTajhs.isEmpty() ? QStringLiteral("Νέο μάθημα")
                                                         : QFileInfo(mathima_.arxeioTajhs).fileName();
    // Qt replaces [*] with an asterisk while the window is marked modified. The title has to hold
    // the mark before setWindowModified() is called.
    setWindowTitle(QStringLiteral("%1[*] — Βρες το λάθος — Επιμέλεια μαθημάτων").arg(onoma));
    setWindowModified(exeiAllages());
}

// Fills the status line, the tick of the UTF-8 action and the counts on the two tabs from the
// lesson itself, so they are right after an edit, an undo or another lesson alike.
void Epimeleia::enhmerwshKatastashs()
{
    const int lejeis = mathima_.plhuos(EidosPinaka::Lejeis);
    const int kanones = mathima_.plhuos(EidosPinaka::Kanones);
    const bool utf8 = mathima_.kwdTajhs == KwdikopoihshEggrafhs::Utf8;
    lblKatastash->setText(QStringLiteral("%1 · %2 · %3")
                              .arg(lejeis == 1 ? QStringLiteral("1 λέξη") : QStringLiteral("%1 λέξεις").arg(lejeis),
                                   kanones == 1 ? QStringLiteral("1 κανόνας")
                                                : QStringLiteral("%1 κανόνες").arg(kanones),
                                   utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1253 (Ελληνικά)")));
    actUtf8->setChecked(utf8);
    tabPinakes->setTabText(0, QStringLiteral("Λέξεις (%1)").arg(lejeis));
    tabPinakes->setTabText(1, QStringLiteral("Κανόνες του φακέλου (%1)").arg(kanones));
}

void Epimeleia::ananewshProblhmatwn()
{
    // A direct call does the work the timer was waiting for, so a pending run is dropped and the
    // analysis is not made twice.
    xronometro_->stop();
    QList<int> axrhstoi;
    // Kept before the member is replaced, since the announcement needs both lists. QList shares
    // its data, so this does not copy the problems.
    const QList<ProblhmaEpimeleias> prin = problhmata_;
    // One pass gives both the problems and, through axrhstoi, the numbers the rules' model is
    // handed below.
    problhmata_ = problhmataMathimatos(mathima_, xrhseis_, &axrhstoi);
    if (!prwthAnalysh_)
        peAllagesProblhmatwn(prin, problhmata_);
    // Cleared only after the test above, so one analysis of a new lesson passes in silence and the
    // next is compared with it.
    prwthAnalysh_ = false;
    modeloKanonwn_->oriseAxrhstous(axrhstoi);
    // The versions of the words and of the rules that this analysis saw, to tell later whether the
    // list shown still matches the lesson.
    analysh_[0] = mathima_.ekdoshTajhs();
    analysh_[1] = mathima_.ekdoshKanonwn();
    deixeProblhmata();
    panelProtasewn->ananewsh();
    ananewshShmeiwsewn();
}

namespace {

// A problem apart from where it is ("Λέξη 12: "), which an added row moves.
QString xwrisThesh(const ProblhmaEpimeleias& p)
{
    // "Λέξη 12: διπλή" has its mark at 7, so "διπλή" is left, with the severity's number in front;
    // the same words as error and as warning stay different. A mark at 24 or later counts as part
    // of the message, which is then kept whole.
    const qsizetype dyo = p.keimeno.indexOf(QStringLiteral(": "));
    return QString::number(int(p.barythta)) + (dyo > 0 && dyo < 24 ? p.keimeno.mid(dyo + 2) : p.keimeno);
}

// Spells out the first problem and only counts the rest, so that the spoken text stays short:
// three give the first and "(και 2 ακόμη)". The list must not be empty.
QString perilhpsh(const QString& arxh, const QList<const ProblhmaEpimeleias*>& lista)
{
    const ProblhmaEpimeleias& p = *lista.first();
    QString s = arxh + (p.barythta == Barythta::Sfalma ? QStringLiteral("σφάλμα, ") : QStringLiteral("προσοχή, "))
                + p.keimeno;
    if (lista.size() > 1)
        s += QStringLiteral(" (και %1 ακόμη)").arg(lista.size() - 1);
    return s;
}

} // namespace

// A problem an edit added or took away is said once, wherever the teacher is.
void Epimeleia::peAllagesProblhmatwn(const QList<ProblhmaEpimeleias>& prin, const QList<ProblhmaEpimeleias>& meta)
{
    // Both sides are compared by their text without the place, so inserting a row above a faulty
    // word announces nothing. Of two problems with equal text, the loss of one is not announced
    // either, since the other still matches.
    QStringList palia, nea;
    for (const ProblhmaEpimeleias& p : prin)
        palia << xwrisThesh(p);
    for (const ProblhmaEpimeleias& p : meta)
        nea << xwrisThesh(p);
    // Pointers into the two lists passed in, which outlive this call; nothing here changes those
    // lists while they are in use.
    QList<const ProblhmaEpimeleias*> prosthethkan, lythhkan;
    for (const ProblhmaEpimeleias& p : meta)
        if (!palia.contains(xwrisThesh(p)))
            prosthethkan << &p;
    for (const ProblhmaEpimeleias& p : prin)
        if (!nea.contains(xwrisThesh(p)))
            lythhkan << &p;
    // New and solved problems go out as one message, so that a second announcement does not cut
    // off the first.
    QStringList eidhsh;
    if (!prosthethkan.isEmpty())
        eidhsh << perilhpsh(QStringLiteral("Νέο πρόβλημα: "), prosthethkan);
    if (!lythhkan.isEmpty())
        eidhsh << perilhpsh(QStringLiteral("Λύθηκε: "), lythhkan);
    if (!eidhsh.isEmpty())
        announce(this, eidhsh.join(QStringLiteral(". ")));
}

void Epimeleia::deixeProblhmata()
{
    // The model is given the address of the member list, not of a temporary one, and has to be
    // told again each time the list is replaced.
    modeloProblhmatwn_->orise(&problhmata_);
    int sfalmata = 0;
    // The comparison adds 0 or 1. Whatever is not an error counts as a warning: five problems with
    // two errors read "2 σφάλματα, 3 προειδοποιήσεις".
    for (const ProblhmaEpimeleias& p : problhmata_)
        sfalmata += p.barythta == Barythta::Sfalma;
    const int prosoxes = static_cast<int>(problhmata_.size()) - sfalmata;
    if (problhmata_.isEmpty()) {
        fraProblhmata->setTitle(QStringLiteral("Προβλήματα"));
    } else {
        // Greek needs a form of its own for none, one and many, and the genders differ between the
        // two nouns; only the last form has a place for the number.
        auto plhuos = [](int n, const char* kanena, const char* ena, const char* polla) {
            return n == 0 ? QString::fromUtf8(kanena)
                          : n == 1 ? QString::fromUtf8(ena) : QString::fromUtf8(polla).arg(n);
        };
        fraProblhmata->setTitle(QStringLiteral("Προβλήματα: %1, %2")
                                    .arg(plhuos(sfalmata, "κανένα σφάλμα", "1 σφάλμα", "%1 σφάλματα"),
                                         plhuos(prosoxes, "καμία προειδοποίηση", "1 προειδοποίηση",
                                                "%1 προειδοποιήσεις")));
    }
}

void Epimeleia::epiloghProblhmatos(const QModelIndex& index)
{
    // Null for a row that stands for no problem, which a click can reach as well.
    const ProblhmaEpimeleias* p = modeloProblhmatwn_->problhma(index.row());
    if (!p)
        return;
    // Looked at before the row, because a problem of the title belongs to a field outside the
    // tables.
    if (p->titlos) {
        txtTitlos->setFocus();
        return;
    }
    // A row of 0 means the problem has no line to go to, so the selection stays. Otherwise the
    // first field of the line is chosen, whichever field is at fault.
    if (p->grammh > 0)
        epilogh(p->pinakas, p->grammh, 1);
}

void Epimeleia::closeEvent(QCloseEvent* event)
{
    // The menu's exit calls close() and so comes through here too; ignoring the event keeps the
    // window open with the work still in it.
    if (rwthseGiaAllages())
        event->accept();
    else
        event->ignore();
}

#include "Form2.h"

#include "DesignScale.h"
#include "EmphasisLabel.h"
#include "FylakasApanthshs.h"
#include "OloklhrhLejh.h"
#include "accessible.h"
#include "anagnwsh.h"
#include "diafora.h"
#include "controls.h"
#include "ekfwnhsh.h"
#include "grammata.h"
#include "katastash.h"
#include "moirasma.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString kKeimenoOriou = QStringLiteral(
    "Γράψε με μικρά την τελευταία λέξη για την καρτέλα που έμαθες. "
    "Αν θέλεις να επαναλάβεις όλες τις λέξεις της τάξης  πάτα <ENTER> .");
const QString kTitlosOriou = QStringLiteral("Όριο  Λεξικού");

const QString kTitlosMhEyreshs = QStringLiteral("ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ");
const QString kMhEyresh = QStringLiteral("Η λέξη που έδωσες δεν υπάρχει. Φόρτωσα όλες τις λέξεις της τάξης!");
const QString kTitlosSfalmatos = QStringLiteral("ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ");
const QString kSfalmaTajhs = QStringLiteral("Δεν μπόρεσα να ανοίξω το αρχείο της τάξης:");
const QString kTitlosLigwn = QStringLiteral("ΛΙΓΕΣ ΛΕΞΕΙΣ");
const QString kLigesLejeis = QStringLiteral(
    "Το αρχείο της τάξης δεν έχει αρκετές λέξεις: βρήκα %1, "
    "ενώ για μια ερώτηση χρειάζονται τουλάχιστον 9.");
const QString kTitlosKanonwn = QStringLiteral("ΚΑΝΟΝΕΣ");
const QString kXwrisKanones = QStringLiteral(
    "Δεν βρήκα το αρχείο των κανόνων «kanones.txt» στον φάκελο της τάξης. "
    "Η εξάσκηση θα γίνει χωρίς κανόνες.");
const QString kKanonesAdiavastoi = QStringLiteral(
    "Δεν μπόρεσα να διαβάσω το αρχείο των κανόνων «kanones.txt» στον φάκελο της τάξης: %1. "
    "Η εξάσκηση θα γίνει χωρίς κανόνες.");

// "δεν υπάρχει" -> "Δεν υπάρχει.": the reason as a sentence of its own.
QString protash(const QString& logos)
{
    if (logos.isEmpty())
        return logos;
    return logos.at(0).toUpper() + logos.mid(1) + u'.';
}

const QString kEpomenhErwthsh = QStringLiteral("Επόμενη ερώτηση");

constexpr int kLejeisErwthshs = 9;
// A word too long for its box is drawn smaller, down to this size.
constexpr double kMikroterhGrammatoseira = 9;

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

FontChoice sans(double points, bool bold = false, bool italic = false)
{
    return FontChoice{Gramatoseira::SansSerif, points, bold, italic};
}

QFrame* opaqueFrame(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    QFrame* frame = makeFrame(parent, name, left, top, width, height);
    // Frames hide what lies under them, the rule panel above all.
    frame->setAutoFillBackground(true);
    return frame;
}

QLabel* makePicture(QWidget* parent, int index, const QString& resource)
{
    auto* picture = new QLabel(parent);
    useProgramAccessible(picture, QAccessible::Graphic);
    picture->setObjectName(QStringLiteral("imgeikona1_%1").arg(index));
    picture->setProperty("Index", index);
    setDesignGeometry(picture, QRect(0, 600, 3015, 3375));
    picture->setPixmap(QPixmap(resource));
    picture->setScaledContents(true);
    picture->hide();
    return picture;
}

// The correct-spelling labels paint the mistake emphasised; apart from their
// class they are built as makeLabel builds every other label.
EmphasisLabel* makeEmphasisLabel(QWidget* parent, const LabelRow& row)
{
    auto* label = new EmphasisLabel(parent);
    applyLabelRow(label, row);
    return label;
}

// For labels whose text changes: a screen reader reads the text as the
// label's name, its description says what the label is.
void setContent(QLabel* label, const QString& text)
{
    label->setText(text);
}

} // namespace

Form2::Form2(Katastash& k, DrillSeams seams, QWidget* parent)
    : QWidget(parent, Qt::Window), k_(k), seams_(seams.withDefaults())
{
    useProgramAccessible(this, QAccessible::Client);
    setWindowTitle(QStringLiteral("Βρες το λάθος — Εξάσκηση στην ορθογραφία"));

    // The window's background is the button face, like its frames and labels.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    scale_ = new DesignScale(this, QSize(10830, 8370));
    ftiaxePlaisio();
    resize(scale_->normalSize());
    scale_->relayout();
}

Form2::~Form2() = default;

void Form2::ftiaxePlaisio()
{
    fraKanonas = opaqueFrame(this, "fraKanonas", 0, 0, 3375, 8535);
    fraKanonas->hide();
    lblkanona = makeLabel(fraKanonas, {"lblkanona", QStringLiteral("ΚΑΝΟΝΑΣ"), rgb(0x0000FF), {}, sans(13.5, true),
                                       Qt::AlignLeft, true, 120, 240, 1815, 495, false});
    lblKanonas = makeLabel(fraKanonas, {"lblKanonas", QString(), rgb(0x0000FF), rgb(0xFFFFFF), sans(18),
                                        Qt::AlignLeft, false, 120, 840, 3135, 2175, false});
    lblparadeigma1 = makeLabel(fraKanonas, {"lblparadeigma1", QStringLiteral("ΠΑΡΑΔΕΙΓΜΑΤΑ"), rgb(0x008000), {},
                                            sans(13.5), Qt::AlignLeft, true, 120, 3480, 2415, 375, false});
    lblParadeigma = makeLabel(fraKanonas, {"lblParadeigma", QString(), rgb(0x008000), rgb(0xFFFFC0), sans(13.5, true),
                                           Qt::AlignLeft, false, 120, 3960, 3135, 1455, false});
    lblEjairesh1 = makeLabel(fraKanonas, {"lblEjairesh1", QStringLiteral("ΕΞΑΙΡΕΣΕΙΣ"), rgb(0xFF0000), {},
                                          sans(13.5, true), Qt::AlignLeft, true, 120, 5640, 2295, 375, false});
    lblEjairesh = makeLabel(fraKanonas, {"lblEjairesh", QString(), rgb(0xFF0000), rgb(0xFFFFFF), sans(24, true),
                                         Qt::AlignLeft, false, 120, 6120, 3135, 2175, false});

    cmdArxikh = makeButton(this, "cmdArxikh", QStringLiteral("Αρχική Σελίδα"), sans(13.5), 1800, 7560, 2055, 615);
    cmdLista = makeButton(this, "cmdLista", QStringLiteral("ΕΠΟΜΕΝΟ"), sans(13.5, true), 5160, 7560, 1815, 615);

    fraBaumologia = opaqueFrame(this, "fraBaumologia", 120, 4080, 2895, 3375);
    lblSostes = makeLabel(fraBaumologia, {"lblSostes", QStringLiteral("ΣΩΣΤΕΣ"), {}, {}, sans(13.5, true),
                                          Qt::AlignHCenter, false, 240, 840, 1335, 495, true});
    lblLauos = makeLabel(fraBaumologia, {"lblLauos", QStringLiteral("ΛΑΘΟΣ"), {}, {}, sans(13.5, true),
                                         Qt::AlignHCenter, false, 120, 1800, 1575, 615, true});
    lblMetrhthsSostes = makeLabel(fraBaumologia, {"lblMetrhthsSostes", QStringLiteral("0"), rgb(0x00C000), {}, sans(24),
                                                  Qt::AlignHCenter, false, 1920, 720, 855, 615, true});
    lblMetrhthsLauos = makeLabel(fraBaumologia, {"lblMetrhthsLauos", QStringLiteral("0"), rgb(0xFF0000), {}, sans(24),
                                                 Qt::AlignHCenter, false, 1920, 1680, 735, 615, true});
    lblBaumologia = makeLabel(fraBaumologia, {"lblBaumologia", QStringLiteral("Βαθμολογία"), rgb(0xC000C0), {},
                                              sans(13.5, true), Qt::AlignLeft, true, 120, 2640, 1815, 495, true});
    lblBaumos = makeLabel(fraBaumologia, {"lblBaumos", QString(), {}, {}, sans(18, true), Qt::AlignHCenter, true,
                                          2040, 2640, 735, 495, true});

    cmdEnd = makeButton(this, "cmdEnd", QStringLiteral("ΤΕΛΟΣ"), sans(13.5, true), 240, 7560, 1215, 615);
    cmdEnd->setProperty("Index", 0);

    Frame2 = opaqueFrame(this, "Frame2", 4320, 600, 3015, 6735);
    const FontChoice arial{Gramatoseira::Arial, 14.25, true, false};
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        const QByteArray name = "Lejh_" + QByteArray::number(i);
        Lejh[i] = makeEmphasisLabel(Frame2, {name.constData(), QString(), {}, {}, arial, Qt::AlignLeft, true,
                                             120, 360 + 720 * i, 2775, 495, true});
        Lejh[i]->setFitting(kMikroterhGrammatoseira);
        Lejh[i]->setProperty("Index", i);
    }

    Frame1 = opaqueFrame(this, "Frame1", 3240, 600, 975, 6735);
    // The buttons say what they are; a screen reader would name their group
    // before button 1 at every question.
    useProgramAccessible(Frame1, QAccessible::Client);
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        const QByteArray name = "Command" + QByteArray::number(i + 1);
        Command[i] = makeButton(Frame1, name.constData(), QString::number(i + 1), sans(13.5),
                                240, 360 + 720 * i, 495, 495);
    }

    lblBres = makeLabel(this, {"lblBres", QStringLiteral("Βρες το λάθος"), rgb(0x0000FF), {}, sans(18),
                               Qt::AlignHCenter, true, 120, 2760, 3135, 495, false});
    lblTitlos = makeLabel(this, {"lblTitlos", QString(), rgb(0x00C000), rgb(0xFFFFFF), sans(12, true, true),
                                 Qt::AlignHCenter, true, 3480, 0, 7935, 495, false});
    imgeikona1[0] = makePicture(this, 0, QStringLiteral(":/eikones/eikona_sosto.jpg"));
    imgeikona1[1] = makePicture(this, 1, QStringLiteral(":/eikones/eikona_lathos.jpg"));
    lblAriumosLejeon = makeLabel(this, {"lblAriumosLejeon", QStringLiteral("ΛΕΞΕΙΣ"), palette().color(QPalette::Highlight),
                                        {}, sans(13.5, false, true), Qt::AlignLeft, false, 0, 0, 1215, 375, true});
    // At the window's very edge the italic Λ would lose its foot.
    lblAriumosLejeon->setIndent(2);
    lblMetrhths = makeLabel(this, {"lblMetrhths", QString(), rgb(0x800080), {}, sans(13.5, true), Qt::AlignRight, true,
                                   1440, 0, 855, 495, true});
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        const QByteArray name = "lblLauosLejh_" + QByteArray::number(i);
        lblLauosLejh[i] = makeEmphasisLabel(this, {name.constData(), QString(), rgb(0x004000), {}, sans(18),
                                                   Qt::AlignLeft, true, 7440, 960 + 720 * i, 2775, 495, false});
        lblLauosLejh[i]->setFitting(kMikroterhGrammatoseira);
        lblLauosLejh[i]->setProperty("Index", i);
    }

    fraKanonas->raise();

    connect(cmdLista, &QPushButton::clicked, this, &Form2::cmdLista_Click);
    connect(cmdArxikh, &QPushButton::clicked, this, &Form2::cmdArxikh_Click);
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(cmdEnd->property("Index").toInt()); });
    for (int i = 0; i < kLejeisErwthshs; ++i)
        connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i + 1); });

    // Only presses the pupil chose reach the buttons.
    fylakas_ = new FylakasApanthshs(seams_.rologi, this);
    for (QPushButton* koumpi : Command)
        fylakas_->fylaje(koumpi, true);
    for (QPushButton* koumpi : {cmdLista, cmdArxikh, cmdEnd})
        fylakas_->fylaje(koumpi, false);
    // A word elided in its box shows whole while its button has the focus.
    new OloklhrhLejh(Command, Lejh);

    // Tab runs down the answer buttons, then along the bottom row.
    QList<QWidget*> tabOrder(Command.begin(), Command.end());
    tabOrder << cmdLista << cmdArxikh << cmdEnd;
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    cmdLista->installEventFilter(this);
    cmdEnd->installEventFilter(this);
    onomataProsbashs();
}

// What a screen reader calls each control. Labels are named by what they
// show; their description says what they are.
void Form2::onomataProsbashs()
{
    const auto name = [](QWidget* control, const QString& onoma) { control->setAccessibleName(onoma); };
    const auto what = [](QWidget* control, const QString& ti) { control->setAccessibleDescription(ti); };
    const QString epikefalida = QStringLiteral("Επικεφαλίδα");
    name(fraKanonas, QStringLiteral("Κανόνας ορθογραφίας"));
    what(lblkanona, epikefalida);
    what(lblKanonas, QStringLiteral("Κανόνας"));
    what(lblparadeigma1, epikefalida);
    what(lblParadeigma, QStringLiteral("Παραδείγματα"));
    what(lblEjairesh1, epikefalida);
    what(lblEjairesh, QStringLiteral("Εξαιρέσεις"));

    name(cmdArxikh, QStringLiteral("Αρχική σελίδα"));
    name(cmdLista, kEpomenhErwthsh);
    name(cmdEnd, QStringLiteral("Τέλος"));

    name(fraBaumologia, QStringLiteral("Βαθμολογία"));
    what(lblSostes, epikefalida);
    what(lblLauos, epikefalida);
    what(lblMetrhthsSostes, QStringLiteral("Σωστές απαντήσεις"));
    what(lblMetrhthsLauos, QStringLiteral("Λάθος απαντήσεις"));
    what(lblBaumologia, epikefalida);
    what(lblBaumos, QStringLiteral("Βαθμός"));

    name(Frame2, QStringLiteral("Λέξεις της ερώτησης"));
    name(Frame1, QStringLiteral("Κουμπιά απάντησης"));
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        const int p = i + 1;
        what(Lejh[i], QStringLiteral("Λέξη %1").arg(p));
        what(lblLauosLejh[i], QStringLiteral("Σωστή γραφή %1").arg(p));
    }
    diauesimaKoumpia(false);

    what(lblBres, QStringLiteral("Οδηγία"));
    what(lblTitlos, QStringLiteral("Τίτλος τάξης"));
    name(imgeikona1[0], QStringLiteral("Εικόνα: σωστή απάντηση"));
    name(imgeikona1[1], QStringLiteral("Εικόνα: λάθος απάντηση"));
    what(lblAriumosLejeon, epikefalida);
    what(lblMetrhths, QStringLiteral("Πλήθος λέξεων"));
}

// The answer buttons keep their look and keys; a screen reader hears
// whether a question waits.
void Form2::diauesimaKoumpia(bool perimenei)
{
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        Command[i]->setAccessibleDescription(perigrafhKoumpiouApanthshs(i + 1, perimenei, prwthErwthsh_));
        setAccessibleUnavailable(Command[i], !perimenei);
    }
}

// "ΕΠΟΜΕΝΟ" says `twra` when the focus lands on it next; once the focus
// has left, only its name, with `meta` as its description, so that passing
// it again does not say it all again.
void Form2::eidhshEpomenou(const QString& twra, const QString& meta)
{
    cmdLista->setAccessibleDescription(QString());
    cmdLista->setAccessibleName(twra);
    epomenoPerigrafh_ = meta;
    epomenoMeNea_ = true;
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdLista && event->type() == QEvent::FocusOut && epomenoMeNea_) {
        epomenoMeNea_ = false;
        cmdLista->setAccessibleName(kEpomenhErwthsh);
        cmdLista->setAccessibleDescription(epomenoPerigrafh_);
    } else if (watched == cmdEnd && event->type() == QEvent::FocusIn) {
        // Under the rule panel "ΤΕΛΟΣ" is still reached with Tab: it shows
        // where Enter presses it.
        cmdEnd->raise();
    } else if (watched == cmdEnd && event->type() == QEvent::FocusOut) {
        fraKanonas->raise();
    }
    return QWidget::eventFilter(watched, event);
}

// The start-up runs while this window is still hidden: its dialogs belong
// to the window on screen.
QWidget* Form2::goneasDialogou()
{
    if (isVisible())
        return this;
    return QApplication::activeWindow();
}

bool Form2::Form_Load()
{
    const std::optional<QString> orio = seams_.erwthshOriou(goneasDialogou(), kKeimenoOriou, kTitlosOriou);
    // Άκυρο: back to the class choice, the class still selected.
    if (!orio)
        return false;
    // "δέντρο " is the word "δέντρο"; a pupil does not see a blank.
    k_.Orio = orio->trimmed();
    setContent(lblMetrhthsSostes, QStringLiteral("0"));
    setContent(lblMetrhthsLauos, QStringLiteral("0"));
    setContent(lblBaumos, QString());
    lblBaumos->show();
    k_.Pedio.clear();

    ApotelesmaTajhs tajh;
    FileError sfalma;
    if (!DiabasmaArxeiouTajhs(k_, tajh, &sfalma)) {
        seams_.mhnyma(goneasDialogou(), kTitlosSfalmatos,
                      kSfalmaTajhs + u'\n' + QDir::toNativeSeparators(k_.ArxeioTajhs) + u'\n'
                          + protash(describeFileError(sfalma)));
        return false;
    }
    setContent(lblTitlos, tajh.Titlos);
    lblTitlos->show();

    // Nine different words make one question; a shorter lesson is refused
    // (the not-found message would promise a drill that cannot start).
    const int oloklhromenes = oloklhromenesGrammes(k_);
    if (oloklhromenes < kLejeisErwthshs) {
        seams_.mhnyma(goneasDialogou(), kTitlosLigwn, kLigesLejeis.arg(oloklhromenes));
        return false;
    }
    if (tajh.MhnymaMhEyreshs)
        seams_.mhnyma(goneasDialogou(), kTitlosMhEyreshs, kMhEyresh);
    // The words in play: the complete rows, one fewer than the reader's row.
    setContent(lblMetrhths, QString::number(oloklhromenes));

    FileError sfalmaKanonwn;
    if (!DiabasmaArxeiouKanonvn(k_, &sfalmaKanonwn)) {
        // No rules: every rule number then lies beyond the table.
        k_.AriumosKanonvn = 0;
        k_.PinakasKanonvn = PinakasKeimenwn(1);
        // A rules file that is there but cannot be read (a folder, a FIFO,
        // no permission) is not called missing: the teacher would look for
        // the wrong fault.
        seams_.mhnyma(goneasDialogou(), kTitlosKanonwn,
                      sfalmaKanonwn.fault == FileFault::Missing
                          ? kXwrisKanones
                          : kKanonesAdiavastoi.arg(describeFileError(sfalmaKanonwn)));
    }

    // The opening says what a sighted pupil sees at once.
    eidhshEpomenou(onomaEpomenouStoAnoigma(tajh.Titlos, oloklhromenes), QString());
    // Enter on the fresh window deals the first question.
    cmdLista->setFocus();
    return true;
}

void Form2::cmdLista_Click()
{
    if (oloklhromenesGrammes(k_) < kLejeisErwthshs) // only a window that was never loaded
        return;
    jevacimo();
    fraKanonas->hide();
    cmdArxikh->show();
    lblBres->show();
    k_.AnamonhApanthshs = 1;
    imgeikona1[0]->hide();
    imgeikona1[1]->hide();
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        setContent(Lejh[i], QString());
        Lejh[i]->show();
        lblLauosLejh[i]->hide();
    }
    KlhrwshErwthshs(k_); // empties the nine slots (Mhdenismos), then draws
    const std::array<QString, 9> lejeis = LejeisErwthshs(k_);
    for (int i = 0; i < kLejeisErwthshs; ++i) {
        setContent(Lejh[i], lejeis[i]);
        Command[i]->setAccessibleName(onomaKoumpiouApanthshs(i + 1, lejeis[i]));
    }
    diauesimaKoumpia(true);
    prwthErwthsh_ = false;
    // Its plain name once the focus has left it: a change of the name of the
    // control with the focus would be said.
    epomenoPerigrafh_.clear();
    epomenoMeNea_ = true;
    // The focus leaves "ΕΠΟΜΕΝΟ" before it hides: else it would pass
    // through "Αρχική Σελίδα" on its way, and a screen reader say so.
    Command[0]->setFocus();
    if (epomenoMeNea_) { // it had no focus to leave
        epomenoMeNea_ = false;
        cmdLista->setAccessibleName(kEpomenhErwthsh);
        cmdLista->setAccessibleDescription(QString());
    }
    cmdLista->hide();
    fylakas_->neaErwthsh();
}

void Form2::jevacimo()
{
    for (k_.Deikths = 1; k_.Deikths <= kLejeisErwthshs; ++k_.Deikths)
        setTextColour(Lejh[k_.Deikths - 1], rgb(0x000000));
}

void Form2::Command_Click(int n)
{
    if (k_.AnamonhApanthshs != 1)
        return;
    k_.Apanthsh = n;
    Ajiologhsh();
}

void Form2::Ajiologhsh()
{
    lblBres->hide();
    ElegxosApanthshs();
    vacimo();
    if (k_.Apanthsh != k_.UeshLauous && k_.AriumosKanona != 0)
        EmfanisiKanona();
    setContent(lblBaumos, QString::number(YpologismosBaumoy(k_.Sostes, k_.Lauh)));
    setContent(lblMetrhthsSostes, QString::number(k_.Sostes));
    setContent(lblMetrhthsLauos, QString::number(k_.Lauh));
    // The correct spelling, with what the misspelled form got wrong emphasised.
    EmphasisLabel* swsth = lblLauosLejh[k_.UeshLauous - 1];
    const QString lauos = Lejh[k_.UeshLauous - 1]->text();
    swsth->setEmphasisedText(k_.SosthLejh, DiaforesLejhs(k_.SosthLejh, lauos));
    swsth->show();
    imgeikona1[k_.DeikthsEikonas]->show();
    diauesimaKoumpia(false);
    const bool swsta = k_.Apanthsh == k_.UeshLauous;
    QStringList kanonas;
    if (fraKanonas->isVisibleTo(this))
        kanonas = {lblKanonas->text(), lblParadeigma->text(), lblEjairesh->text()};
    const int baumos = YpologismosBaumoy(k_.Sostes, k_.Lauh);
    const QString apotelesma = ProtashApotelesmatos(swsta, k_.UeshLauous, k_.SosthLejh, lauos);
    eidhshEpomenou(onomaEpomenouMetaApanthsh(apotelesma, kanonas, k_.Sostes, k_.Lauh, baumos),
                   apotelesma + u' ' + baumologia(k_.Sostes, k_.Lauh, baumos));
    // The score, for a pupil leaving: the window and what it shows go.
    cmdEnd->setAccessibleDescription(baumologia(k_.Sostes, k_.Lauh, baumos));
    cmdArxikh->setAccessibleDescription(baumologia(k_.Sostes, k_.Lauh, baumos));
    cmdLista->show();
    cmdLista->setFocus();
}

void Form2::ElegxosApanthshs()
{
    if (::ElegxosApanthshs(k_))
        seams_.hxos();
}

void Form2::vacimo()
{
    for (k_.Deikths = 1; k_.Deikths <= kLejeisErwthshs; ++k_.Deikths)
        setTextColour(Lejh[k_.Deikths - 1], rgb(k_.Deikths == k_.UeshLauous ? 0xFF0000 : 0x008000));
}

void Form2::EmfanisiKanona()
{
    const int r = k_.AriumosKanona;
    // A rule number the rules file does not hold opens nothing.
    if (r < 1 || r > k_.AriumosKanonvn || r >= k_.PinakasKanonvn.size())
        return;
    const GrammhPinaka& kanonas = k_.PinakasKanonvn.at(r);

    cmdArxikh->hide();
    fraKanonas->show();
    const qsizetype L1 = kanonas[1].size();
    const qsizetype L3 = kanonas[3].size();
    setDesignPoints(lblKanonas, L1 <= 112 ? 14 : 12);
    setDesignPoints(lblEjairesh, L3 < 30 ? 18 : (L3 >= 60 ? 12 : 14));
    setContent(lblKanonas, kanonas[1]);
    setContent(lblParadeigma, kanonas[2]);
    setContent(lblEjairesh, kanonas[3]);
    lblKanonas->show();
    lblParadeigma->show();
    lblEjairesh->show();
    lblkanona->show();
    lblparadeigma1->show();
    lblEjairesh1->show();
}

void Form2::cmdEnd_Click(int /*Index*/)
{
    seams_.telos();
}

void Form2::cmdArxikh_Click()
{
    k_.Sostes = 0;
    k_.Lauh = 0;
    k_.AnamonhApanthshs = 0;
    // The start window shows itself first, so the program always has a window.
    emit epistrofhArxikh();
    hide();
    deleteLater();
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    const int n = event->key() - Qt::Key_0;
    // Shift is allowed for layouts that give the digits only with it.
    const Qt::KeyboardModifiers other = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (n < 1 || n > kLejeisErwthshs || other != Qt::NoModifier || FylakasApanthshs::epanalhpsh(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The button's own click, so the answer flag decides as for a mouse press.
    Command[n - 1]->click();
    event->accept();
}

void Form2::closeEvent(QCloseEvent* event)
{
    event->accept();
    seams_.telos();
}

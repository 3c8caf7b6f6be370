#pragma once

#include "eisagwgh.h"
#include "mathima.h"
#include "problhmata.h"
#include "EpimeleiaSeams.h"

#include <QMainWindow>
#include <QStyle>

#include <optional>

class ModeloPinaka;
class PanelProtasewn;
class QAction;
class QLabel;
class QPushButton;
class QLineEdit;
class QListView;
class QModelIndex;
class ModeloProblhmatwn;
class QGroupBox;
class QTabWidget;
class QTableView;
class QTimer;
class QUndoStack;
struct Katastash;

// The teachers' lesson editor: the title and the words of a class file and
// the rules of its folder in two tables, the checker's problems listed live
// below them, misspellings proposed beside them.
//
// Controls carry objectNames: txtTitlos, tblLejeis, tblKanones, lstProblhmata,
// txtEyresh; the actions act* (actApouhkeysh, actAnairesh, ...).
class Epimeleia : public QMainWindow {
    Q_OBJECT

public:
    // k: the program's lesson state, which the drill window of "Δοκιμή" uses.
    explicit Epimeleia(Katastash& k, EpimeleiaSeams seams = {}, QWidget* parent = nullptr);
    ~Epimeleia() override;

    Mathima& mathima() { return mathima_; }
    QUndoStack* stoiba() const { return stoiba_; }

    // Opens the class file (asking first about unsaved changes); false when
    // it was not opened.
    bool anoigma(const QString& diadromh);
    // A new lesson in the folder.
    void neoMathima(const QString& fakelos);
    // Ctrl+S: saves at the lesson's path, or asks for one. False when nothing was saved.
    bool apouhkeysh();
    bool apouhkeyshWs();
    // Whether the lesson differs from the one last opened or saved: an edit
    // undone back to that state is no change.
    bool exeiAllages() const;
    // Runs the problem analysis now instead of after the pause.
    void ananewshProblhmatwn();
    const QList<ProblhmaEpimeleias>& problhmata() const { return problhmata_; }
    PanelProtasewn* protaseis() const { return panelProtasewn; }
    // "Δοκιμή": the drill window on the lesson as it is now.
    void dokimh();
    // "Εκτύπωση…": the word list or a worksheet, as a PDF.
    void ektypwsh();

    // Puts an edit on the undo stack and applies it.
    void ektelesh(std::unique_ptr<Allagh> allagh);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* e) override;

private:
    void ftiaxeEnergeies();
    // The action's icon from the desktop's theme (the style's own without
    // one), set after the first frame.
    void eikonidio(QAction* a, const char* onoma, QStyle::StandardPixmap ektos);
    // What waits for the first frame: the icons, the Greek dictionary.
    void metaToPrwtoKare();
    void ftiaxePlaisio();
    QTableView* ftiaxePinaka(ModeloPinaka* modelo, const char* onoma, bool kanones);
    void enhmerwshTitlou();
    void enhmerwshKatastashs();
    // The notice above the table: what the file as it was holds that the
    // table cannot show, fields in quotes, a reading one row a line.
    void ftiaxeShmeiwseis();
    void deixeShmeiwseis(const QStringList& shmeiwseis, const QByteArray& bytes = {});
    void ananewshShmeiwsewn();
    void afaireshEisagwgikwn();
    void anagnwshAnaGrammhs();
    void deixeProblhmata();
    void peAllagesProblhmatwn(const QList<ProblhmaEpimeleias>& prin, const QList<ProblhmaEpimeleias>& meta);
    void epiloghProblhmatos(const QModelIndex& index);
    bool rwthseGiaAllages();
    bool grapse(const QString& diadromh);
    QString protashOnomatos() const;
    void ypologismosXrhsewn();

    bool sthLista() const;
    EidosPinaka trexwnPinakas() const;
    QTableView* trexwnPinakasView() const;
    QList<int> epilegmenesGrammes() const;
    void epilogh(EidosPinaka p, int prwth, int plhuos);
    void neaGrammh();
    void diagrafh();
    void metakinhsh(int bhma);
    void antigrafh();
    void epikollhsh();
    void eyresh(bool epomenh);
    void katharismosKeliwn();
    // Pasted or imported cells made ready for the table p from column
    // apoSthlh (0-based): a header row asked about, cells past the third
    // column told of in anafora, text the file cannot hold refused.
    bool keliaGiaPinaka(EidosPinaka p, Kelia& kelia, int apoSthlh, const QString& titlos, QString* anafora);
    void epikollhshNeesGrammes();
    // A .csv, .tsv or .kvtml word list into a new lesson.
    bool eisagwghLejewn(const QString& diadromh);
    void protaseisGiaOles();
    void apodoxhProtasewn();
    void taxinomhsh(int sthlh);
    void allaghKwdikopoihshs(bool utf8);

    Katastash& k_;
    EpimeleiaSeams seams_;
    Mathima mathima_;
    QUndoStack* stoiba_ = nullptr;
    XrhseisKanonwn xrhseis_;
    QList<ProblhmaEpimeleias> problhmata_;
    QTimer* xronometro_ = nullptr;
    // No problems were looked for in this lesson yet: the first finding is
    // not news to say.
    bool prwthAnalysh_ = true;
    // The encoding when the lesson was last opened or saved (it is no edit
    // on the undo stack).
    KwdikopoihshEggrafhs kwdKatharo_ = KwdikopoihshEggrafhs::Windows1253;
    // The lesson's versions when the problems were last looked for.
    quint64 analysh_[2] = {~quint64(0), ~quint64(0)};

    ModeloPinaka* modeloLejewn_ = nullptr;
    ModeloPinaka* modeloKanonwn_ = nullptr;
    QLineEdit* txtTitlos = nullptr;
    QWidget* fraShmeiwseis = nullptr;
    QLabel* lblShmeiwseis = nullptr;
    QPushButton* cmdEisagwgika = nullptr;
    QPushButton* cmdAnaGrammh = nullptr;
    QPushButton* cmdKrathsh = nullptr;
    QPushButton* cmdEpanafora = nullptr;
    QStringList shmeiwseis_;
    struct EikonidioArgotera {
        QAction* energeia;
        const char* onoma;
        QStyle::StandardPixmap ektos;
    };
    QList<EikonidioArgotera> eikonidiaArgotera_;
    bool prwtoKare_ = false;
    // The file's rows read one a line, while that is on offer; the undo
    // stack's index before and after it was taken, while it may be left.
    std::optional<QList<GrammhPinaka>> anaGrammh_;
    int prinAnaGrammh_ = -1;
    int metaAnaGrammh_ = -1;
    int plhuosPrinAnaGrammh_ = 0;
    QWidget* fraEyresh = nullptr;
    QLineEdit* txtEyresh = nullptr;
    QLabel* lblEyresh = nullptr;
    QTabWidget* tabPinakes = nullptr;
    QTableView* tblLejeis = nullptr;
    QTableView* tblKanones = nullptr;
    QGroupBox* fraProblhmata = nullptr;
    ModeloProblhmatwn* modeloProblhmatwn_ = nullptr;
    QListView* lstProblhmata = nullptr;
    PanelProtasewn* panelProtasewn = nullptr;
    QLabel* lblKatastash = nullptr;

    QAction* actNeo = nullptr;
    QAction* actAnoigma = nullptr;
    QAction* actApouhkeysh = nullptr;
    QAction* actApouhkeyshWs = nullptr;
    QAction* actUtf8 = nullptr;
    QAction* actDokimh = nullptr;
    QAction* actEktypwsh = nullptr;
    QAction* actEjodos = nullptr;
    QAction* actAnairesh = nullptr;
    QAction* actEpanalhpsh = nullptr;
    QAction* actAntigrafh = nullptr;
    QAction* actEpikollhsh = nullptr;
    QAction* actDiagrafh = nullptr;
    QAction* actKatharismos = nullptr;
    QAction* actEpikollhshNees = nullptr;
    QAction* actProteineOles = nullptr;
    QAction* actApodoxh = nullptr;
    QAction* actProtaseis = nullptr;
    QAction* actTaxinomhsh[3] = {};
    QAction* actEyresh = nullptr;
    QAction* actEyreshEpomeno = nullptr;
    QAction* actNeaLejh = nullptr;
    QAction* actPanw = nullptr;
    QAction* actKatw = nullptr;
    QAction* actSxetika = nullptr;
};

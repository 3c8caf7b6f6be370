#pragma once

#include "seams.h"

#include <QWidget>

#include <array>

class DesignScale;
class EmphasisLabel;
class FylakasApanthshs;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
struct Katastash;

// The drill window: nine words, one misspelled, the answer buttons, the
// score and the rule panel.
//
// Every control carries its layout name as objectName; elements of the
// control arrays are named "Lejh_3", "lblLauosLejh_0", "imgeikona1_1",
// "cmdEnd" and carry their element number in the dynamic property "Index".
class Form2 : public QWidget {
    Q_OBJECT

public:
    explicit Form2(Katastash& k, DrillSeams seams = {}, QWidget* parent = nullptr);
    ~Form2() override;

    // The lesson start-up: the limit-word prompt, both lesson files, the
    // messages. Runs before the window is shown; false when it must not be
    // shown (Άκυρο at the prompt, the class file could not be read, or has
    // too few words).
    bool Form_Load();

signals:
    // "Αρχική Σελίδα" was pressed: counters and answer flag are zeroed and
    // this window deletes itself once the click has been handled; the start
    // window shows itself again.
    void epistrofhArxikh();

public slots:
    // "ΕΠΟΜΕΝΟ": deals the next question.
    void cmdLista_Click();
    // Answer button n (1..9); acts only while a question waits.
    void Command_Click(int n);
    // "ΤΕΛΟΣ": ends the program at once. The element index is not used.
    void cmdEnd_Click(int Index);
    // "Αρχική Σελίδα": back to the start window.
    void cmdArxikh_Click();

protected:
    // Closing the window through its title bar ends the program, as "ΤΕΛΟΣ" does.
    void closeEvent(QCloseEvent* event) override;
    // The digit keys 1..9, main row or keypad, press the answer button of
    // that number; a held key does not.
    void keyPressEvent(QKeyEvent* event) override;
    // "ΕΠΟΜΕΝΟ" keeps its long news for the one focus move that brings it;
    // "ΤΕΛΟΣ" comes above the rule panel while it has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ftiaxePlaisio();
    void onomataProsbashs();
    void diauesimaKoumpia(bool perimenei);
    void eidhshEpomenou(const QString& twra, const QString& meta);
    QWidget* goneasDialogou();

    void jevacimo();
    void Ajiologhsh();
    void ElegxosApanthshs();
    void vacimo();
    void EmfanisiKanona();

    Katastash& k_;
    DrillSeams seams_;
    FylakasApanthshs* fylakas_ = nullptr;
    DesignScale* scale_ = nullptr;

    QFrame* fraKanonas = nullptr;
    QPushButton* cmdArxikh = nullptr;
    QPushButton* cmdLista = nullptr;
    QFrame* fraBaumologia = nullptr;
    QPushButton* cmdEnd = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* lblBres = nullptr;
    QLabel* lblTitlos = nullptr;
    std::array<QLabel*, 2> imgeikona1{};
    QLabel* lblAriumosLejeon = nullptr;
    QLabel* lblMetrhths = nullptr;
    std::array<EmphasisLabel*, 9> lblLauosLejh{};

    QLabel* lblkanona = nullptr;
    QLabel* lblKanonas = nullptr;
    QLabel* lblparadeigma1 = nullptr;
    QLabel* lblParadeigma = nullptr;
    QLabel* lblEjairesh1 = nullptr;
    QLabel* lblEjairesh = nullptr;

    QLabel* lblSostes = nullptr;
    QLabel* lblLauos = nullptr;
    QLabel* lblMetrhthsSostes = nullptr;
    QLabel* lblMetrhthsLauos = nullptr;
    QLabel* lblBaumologia = nullptr;
    QLabel* lblBaumos = nullptr;

    std::array<EmphasisLabel*, 9> Lejh{};
    std::array<QPushButton*, 9> Command{};

    // What a screen reader hears: whether a question was dealt yet, and the
    // description "ΕΠΟΜΕΝΟ" takes once the focus has left it.
    bool prwthErwthsh_ = true;
    bool epomenoMeNea_ = false;
    QString epomenoPerigrafh_;
};

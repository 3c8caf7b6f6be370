#pragma once

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <random>

// One table row: columns 0..3, column 0 always empty.
using GrammhPinaka = std::array<QString, 4>;
// Rows 0..N; row 0 always empty.
using PinakasKeimenwn = QList<GrammhPinaka>;

// Source of pseudo-random values for the deal. Tests script it.
class TyxaiaPhgh {
public:
    virtual ~TyxaiaPhgh() = default;
    // Seeds the source from the clock.
    virtual void spora() = 0;
    // The next value, meant to lie in [0, 1).
    virtual double epomenh() = 0;
};

// The real source: a Mersenne twister seeded from the clock.
class RologiTyxaia final : public TyxaiaPhgh {
public:
    void spora() override;
    double epomenh() override;

private:
    std::mt19937_64 gennhtria_;
};

// The lesson state that both windows share. Exactly one lives for the whole
// run; main creates it and hands it to the windows by reference.
struct Katastash {
    Katastash();
    explicit Katastash(TyxaiaPhgh& tyxaia);
    Katastash(const Katastash&) = delete;
    Katastash& operator=(const Katastash&) = delete;

    PinakasKeimenwn Pinakas;          // word table: correct, misspelled, rule number
    PinakasKeimenwn PinakasKanonvn;   // rules table: rule, examples, exceptions
    QString Pedio;                    // field buffer of the class-file reader
    QString ArxeioTajhs;              // path of the chosen class file
    int AriumosKanonvn = 0;           // rule count M
    int Apanthsh = 0;                 // answer button pressed last, 1..9
    int Sostes = 0;                   // correct answers
    int Lauh = 0;                     // wrong answers
    int Grammh = 0;                   // rows 1..Grammh-1 are complete after a reading
    std::array<int, 10> Epiloges{};   // row shown at positions 1..9; slot 0 unused
    int Tyxaios = 0;                  // row drawn last
    int Deikths = 0;                  // loop index shared by several procedures
    int UeshLauous = 0;               // position 1..9 of the misspelled word
    int AnamonhApanthshs = 0;         // 1 while a dealt question waits for its answer
    int AriumosKanona = 0;            // rule of the misspelled word, 0 for none
    QString ArxeioKanonvn;            // path of kanones.txt beside the class file
    QString SosthLejh;                // correct spelling of the misspelled word
    int DeikthsEikonas = 0;           // feedback picture: 0 right, 1 wrong
    QString Orio;                     // limit word; empty means no limit
    bool Eyrhma = false;              // the limit word was met in this reading

    // A value of the random source, forced into [0, 1) whatever the source gives.
    double tyxaiosAriumos();
    TyxaiaPhgh& tyxaia() { return *tyxaia_; }

private:
    std::unique_ptr<TyxaiaPhgh> idiaTyxaia_;
    TyxaiaPhgh* tyxaia_;
};

// Start-up reset, once per run: seed the random source, no question waiting,
// both counters at zero. Nothing else is touched.
void ArxikhEpanafora(Katastash& k);

// The grade 0..10 for S correct and L wrong answers: S*10/(S+L), halves to even.
int YpologismosBaumoy(int S, int L);

/*
 * Deals one question and judges its answer, all through the shared Katastash. KlhrwshErwthshs must
 * return true first, since LejeisErwthshs reads the rows and position it drew, and
 * ElegxosApanthshs compares the answer with that same position.
 */
#include "moirasma.h"

#include "keimeno.h"

#include <algorithm>
#include <cmath>

namespace {

// floor(r * n) + 1 for r in [0, 1); the min keeps a product that rounds up to
// n itself inside 1..n.
int apoEnaEws(Katastash& k, int n)
{
    // With n = 9, a draw of 0.5 gives floor(4.5) + 1 = 5.
    return std::min(static_cast<int>(std::floor(k.tyxaiosAriumos() * n)) + 1, n);
}

} // namespace

void Mhdenismos(Katastash& k)
{
    for (int thesh = 1; thesh <= 9; ++thesh)
        k.Epiloges[thesh] = 0;
}

void ElegxosGiaEpanalhch(Katastash& k)
{
    for (int thesh = 1; thesh <= 9; ++thesh) {
        // Drawn rows start at 1, so 0 can only mean an empty slot.
        if (k.Epiloges[thesh] == 0) {
            k.Epiloges[thesh] = k.Tyxaios;
            return;
        }
        if (k.Epiloges[thesh] == k.Tyxaios) {
            // Cancels the loop's increment in KlhrwshErwthshs: a repeat at Deikths 4 drops it to
            // 3, then it returns to 4 for another draw.
            --k.Deikths;
            return;
        }
    }
}

bool KlhrwshErwthshs(Katastash& k)
{
    const int K = oloklhromenesGrammes(k);
    if (K < 9)
        return false;
    Mhdenismos(k);
    for (k.Deikths = 1; k.Deikths <= 9; ++k.Deikths) {
        k.Tyxaios = apoEnaEws(k, K);
        ElegxosGiaEpanalhch(k);
    }
    k.UeshLauous = apoEnaEws(k, 9);
    return true;
}

std::array<QString, 9> LejeisErwthshs(Katastash& k)
{
    std::array<QString, 9> lejeis;
    for (k.Deikths = 1; k.Deikths <= 9; ++k.Deikths) {
        const GrammhPinaka& grammh = k.Pinakas.at(k.Epiloges[k.Deikths]);
        if (k.Deikths == k.UeshLauous) {
            lejeis[k.Deikths - 1] = grammh[2];
            k.SosthLejh = grammh[1];
            k.AriumosKanona = numberFromText(grammh[3]);
        } else {
            lejeis[k.Deikths - 1] = grammh[1];
        }
    }
    return lejeis;
}

bool ElegxosApanthshs(Katastash& k)
{
    k.AnamonhApanthshs = 0;
    if (k.Apanthsh == k.UeshLauous) {
        k.DeikthsEikonas = 0;
        ++k.Sostes;
        return false;
    }
    k.DeikthsEikonas = 1;
    ++k.Lauh;
    return true;
}

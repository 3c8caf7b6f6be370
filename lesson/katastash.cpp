/*
 * Supplies the lesson's random numbers, resets its counters and works out the grade. A source
 * passed to Katastash is not owned and must outlive it; its own source repeats one fixed sequence
 * until ArxikhEpanafora seeds it.
 */
#include "katastash.h"

#include <chrono>
#include <cmath>

void RologiTyxaia::spora()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    gennhtria_.seed(seq);
}

double RologiTyxaia::epomenh()
{
    // 53 random bits scaled by 2^-53: always strictly below 1.
    return static_cast<double>(gennhtria_() >> 11) * 0x1.0p-53;
}

// idiaTyxaia_ is declared before tyxaia_, so it is already set when get() runs.
Katastash::Katastash()
    : idiaTyxaia_(std::make_unique<RologiTyxaia>()), tyxaia_(idiaTyxaia_.get())
{
}

Katastash::Katastash(TyxaiaPhgh& tyxaia) : tyxaia_(&tyxaia) {}

double Katastash::tyxaiosAriumos()
{
    const double r = tyxaia_->epomenh();
    if (!(r >= 0.0)) // also NaN
        return 0.0;
    if (r >= 1.0)
        return std::nextafter(1.0, 0.0);
    return r;
}

void ArxikhEpanafora(Katastash& k)
{
    k.tyxaia().spora();
    k.AnamonhApanthshs = 0;
    k.Sostes = 0;
    k.Lauh = 0;
}

// Doubles keep S + L from overflowing. S=1, L=3 gives 2.5, so 2; S=3, L=1 gives 7.5, so 8.
int YpologismosBaumoy(int S, int L)
{
    const double athroisma = static_cast<double>(S) + static_cast<double>(L);
    if (athroisma <= 0.0)
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(S) * 10.0 / athroisma));
}

#pragma once

#include <QRect>

// Window layouts are designed in twips; 15 twips make one logical pixel
// (Qt scales logical pixels on HiDPI screens).
constexpr int kTwipsAnaPixel = 15;

int twips(int t);
QRect twipsRect(int left, int top, int width, int height);

// The same at `factor` times the design size. Each edge is rounded on its
// own, so that boxes that touch in the layout still touch and boxes apart
// stay apart at any factor.
int twips(int t, double factor);
QRect twipsRect(const QRect& box, double factor);

#pragma once

#include <QRect>

// Window layouts are designed in twips; 15 twips make one logical pixel
// (Qt scales logical pixels on HiDPI screens).
constexpr int kTwipsAnaPixel = 15;

int twips(int t);
QRect twipsRect(int left, int top, int width, int height);

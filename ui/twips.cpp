/*
 * Rounds twip lengths to whole pixels, each separately: 22 gives 1, 23 gives 2.
 */
#include "twips.h"

#include <cmath>

int twips(int t)
{
    return static_cast<int>(std::lround(static_cast<double>(t) / kTwipsAnaPixel));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

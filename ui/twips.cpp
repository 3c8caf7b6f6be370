/*
 * Converts layout twips to whole pixels; the forms without a factor use 1.0.
 */
#include "twips.h"

#include <cmath>

int twips(int t)
{
    return twips(t, 1.0);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return twipsRect(QRect(left, top, width, height), 1.0);
}

int twips(int t, double factor)
{
    return static_cast<int>(std::lround(t * factor / kTwipsAnaPixel));
}

QRect twipsRect(const QRect& box, double factor)
{
    // Left 20, width 20 at 1.0: edges 1 and 3, so width 2, though 20 alone rounds to 1.
    const int left = twips(box.x(), factor);
    const int top = twips(box.y(), factor);
    return QRect(left, top, twips(box.x() + box.width(), factor) - left, twips(box.y() + box.height(), factor) - top);
}

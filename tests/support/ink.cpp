/*
 * Compares two images pixel by pixel over the size they share and grows a box around the pixels
 * that differ.
 */
#include "ink.h"

QRectF inkRect(const QImage& without, const QImage& with)
{
    const QImage a = without.convertToFormat(QImage::Format_ARGB32);
    const QImage b = with.convertToFormat(QImage::Format_ARGB32);
    int left = b.width(), top = b.height(), right = -1, bottom = -1;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (ra[x] == rb[x])
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // Still -1 when no pixel differed.
    if (right < 0)
        return {};
    const qreal ratio = b.devicePixelRatio();
    // Both edge pixels count: columns 10 to 19 at ratio 2 give x 5 and width 5.
    return QRectF(left / ratio, top / ratio, (right - left + 1) / ratio, (bottom - top + 1) / ratio);
}

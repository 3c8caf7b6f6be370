#pragma once

#include <QImage>
#include <QRectF>

// Where two renderings of a widget differ (the ink one text adds to the
// other), in the widget's own coordinates; empty when they do not differ.
QRectF inkRect(const QImage& without, const QImage& with);

/*
 * Decodes a picture at reduced size, on another thread where possible, and shows it in a label.
 * The constructor starts the decoding, the first show or paint collects it, and a paint at a new
 * pixel ratio decodes again on the spot.
 */
#include "StartPicture.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPixmap>
#include <QShowEvent>

QImage eikonaGiaKouti(const QString& path, const QSize& kouti)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    int shrink = 1;
    // A 2000 by 2000 picture for a 465 by 472 box stops at 4, giving 500 by 500; an unknown size
    // is negative and leaves 1.
    while (shrink < 8 && !kouti.isEmpty() && full.width() >= 2 * shrink * kouti.width()
           && full.height() >= 2 * shrink * kouti.height())
        shrink *= 2;
    // libjpeg shrinks by 1/2, 1/4 and 1/8 while it decodes, far cheaper than
    // decoding the whole picture; any other size would go through the
    // reader's slow scaler.
    if (shrink > 1)
        reader.setScaledSize(QSize((full.width() + shrink - 1) / shrink, (full.height() + shrink - 1) / shrink));
    return reader.read();
}

StartPicture::StartPicture(const QString& path, const QRect& box, QWidget* parent) : QLabel(parent), path_(path)
{
    setGeometry(box);
    setScaledContents(true);
    ratio_ = devicePixelRatioF();
    decoding_ = std::async(std::launch::async | std::launch::deferred, eikonaGiaKouti, path_,
                           contentsRect().size() * ratio_);
}

void StartPicture::showEvent(QShowEvent* event)
{
    take();
    QLabel::showEvent(event);
}

void StartPicture::paintEvent(QPaintEvent* event)
{
    take();
    if (devicePixelRatioF() != ratio_) {
        ratio_ = devicePixelRatioF();
        setPicture(eikonaGiaKouti(path_, contentsRect().size() * ratio_));
    }
    QLabel::paintEvent(event);
}

void StartPicture::take()
{
    // get() waits for the decoding, or runs it here if it was deferred, and leaves the future
    // invalid, so later calls do nothing.
    if (decoding_.valid())
        setPicture(decoding_.get());
}

void StartPicture::setPicture(const QImage& image)
{
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio_);
    setPixmap(picture);
}

#include "StartPicture.h"

#include "DesignScale.h"
#include "nhmata.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPixmap>
#include <QShowEvent>

int mikrynshGiaKouti(const QSize& full, const QSize& kouti)
{
    int shrink = 1;
    while (shrink < 8 && !kouti.isEmpty() && full.width() >= 2 * shrink * kouti.width()
           && full.height() >= 2 * shrink * kouti.height())
        shrink *= 2;
    return shrink;
}

QImage eikonaGiaKouti(const QString& path, const QSize& kouti)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    const int shrink = mikrynshGiaKouti(full, kouti);
    // libjpeg shrinks by 1/2, 1/4 and 1/8 while it decodes, far cheaper than
    // decoding the whole picture; any other size would go through the
    // reader's slow scaler.
    if (shrink > 1)
        reader.setScaledSize(QSize((full.width() + shrink - 1) / shrink, (full.height() + shrink - 1) / shrink));
    return reader.read();
}

StartPicture::Decoded StartPicture::decode(const QString& path, const QSize& full, const QSize& kouti)
{
    return {eikonaGiaKouti(path, kouti), mikrynshGiaKouti(full, kouti)};
}

StartPicture::StartPicture(const QString& path, const QRect& twips, const QSize& expected, QWidget* parent)
    : QLabel(parent), path_(path), full_(QImageReader(path).size())
{
    setDesignGeometry(this, twips);
    setScaledContents(true);
    ratio_ = devicePixelRatioF();
    const QSize box = expected - (size() - contentsRect().size());
    decoding_ = std::async(kParallhlh, decode, path_, full_, box * ratio_);
}

void StartPicture::showEvent(QShowEvent* event)
{
    take();
    QLabel::showEvent(event);
}

void StartPicture::paintEvent(QPaintEvent* event)
{
    take();
    const QSize box = contentsRect().size() * devicePixelRatioF();
    if (devicePixelRatioF() != ratio_ || mikrynshGiaKouti(full_, box) != shrink_) {
        ratio_ = devicePixelRatioF();
        setPicture(decode(path_, full_, box));
    }
    QLabel::paintEvent(event);
}

void StartPicture::take()
{
    if (decoding_.valid())
        setPicture(decoding_.get());
}

void StartPicture::setPicture(const Decoded& decoded)
{
    shrink_ = decoded.shrink;
    QPixmap picture = QPixmap::fromImage(decoded.image);
    picture.setDevicePixelRatio(ratio_);
    setPixmap(picture);
}

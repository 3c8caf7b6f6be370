#include "StartPicture.h"

#include "DesignScale.h"
#include "nhmata.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>

#include <algorithm>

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
    // For the box it has now (a window nobody maximises keeps its normal
    // size) and, where that needs another size, for the box expected.
    const QSize frame = size() - contentsRect().size();
    const QSize now = contentsRect().size() * ratio_, later = (expected - frame) * ratio_;
    for (const QSize& box : {now, later}) {
        const int shrink = mikrynshGiaKouti(full_, box);
        if (std::none_of(decoding_.cbegin(), decoding_.cend(), [shrink](const auto& d) { return d.first == shrink; }))
            decoding_.emplace_back(shrink, std::async(kParallhlh, decode, path_, full_, box));
    }
}

void StartPicture::showEvent(QShowEvent* event)
{
    fitBox();
    QLabel::showEvent(event);
}

void StartPicture::paintEvent(QPaintEvent*)
{
    fitBox();
    // Drawn straight into the box: the label would first make a smoothly
    // scaled copy of the whole picture, which at a large box costs the
    // first frame more than the decoding.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect(), pixmap());
}

void StartPicture::fitBox()
{
    if (devicePixelRatioF() != ratio_) {
        ratio_ = devicePixelRatioF();
        decoding_.clear();
        decoded_.clear();
    }
    const QSize box = contentsRect().size() * ratio_;
    const int shrink = mikrynshGiaKouti(full_, box);
    if (shrink == shrink_)
        return;
    // Only the decoding that fits is waited for; without threads the other
    // one then never runs.
    for (auto pending = decoding_.begin(); pending != decoding_.end(); ++pending) {
        if (pending->first == shrink) {
            decoded_.append(pending->second.get());
            decoding_.erase(pending);
            break;
        }
    }
    const auto found = std::find_if(decoded_.cbegin(), decoded_.cend(), [shrink](const Decoded& d) { return d.shrink == shrink; });
    if (found != decoded_.cend()) {
        setPicture(*found);
    } else {
        decoded_.append(decode(path_, full_, box));
        setPicture(decoded_.last());
    }
}

void StartPicture::setPicture(const Decoded& decoded)
{
    shrink_ = decoded.shrink;
    QPixmap picture = QPixmap::fromImage(decoded.image);
    picture.setDevicePixelRatio(ratio_);
    setPixmap(picture);
}

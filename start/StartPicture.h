#pragma once

#include <QImage>
#include <QLabel>
#include <QSize>
#include <QString>

#include <future>

// The picture at `path` for a box of `kouti` device pixels: the smallest of
// its whole, half, quarter and eighth sizes that still covers the box.
QImage eikonaGiaKouti(const QString& path, const QSize& kouti);

// The start picture, decoded for its box in device pixels; the label still
// stretches what is left over. The decoding runs on another thread while the
// window is built, and the label takes the picture when it is shown. On a
// screen of another pixel ratio it is decoded again.
class StartPicture : public QLabel {
public:
    StartPicture(const QString& path, const QRect& box, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void take();
    void setPicture(const QImage& image);

    const QString path_;
    qreal ratio_ = 1;
    std::future<QImage> decoding_;  // until the label has taken it
};

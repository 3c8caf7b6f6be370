#pragma once

#include <QImage>
#include <QLabel>
#include <QList>
#include <QSize>
#include <QString>

#include <future>
#include <utility>
#include <vector>

// The picture at `path` for a box of `kouti` device pixels: the smallest of
// its whole, half, quarter and eighth sizes that still covers the box.
QImage eikonaGiaKouti(const QString& path, const QSize& kouti);
// How much that size is smaller than the whole picture of `full` pixels:
// 1, 2, 4 or 8.
int mikrynshGiaKouti(const QSize& full, const QSize& kouti);

// The start picture, decoded for its box in device pixels; the label still
// stretches what is left over. The decoding runs on another thread while the
// window is built (without threads, in line when it is shown), for the box
// it has then and for the box the window expects to give it, and the label
// takes the one that fits when it is shown. Where the box turns out to need
// another size (another factor of the layout, a screen of another pixel
// ratio) it is decoded again.
class StartPicture : public QLabel {
public:
    // `twips`: the box in the window's design; `expected`: the size the
    // window expects to give it, in its own pixels.
    StartPicture(const QString& path, const QRect& twips, const QSize& expected, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Decoded {
        QImage image;
        int shrink = 1;
    };
    static Decoded decode(const QString& path, const QSize& full, const QSize& kouti);
    // Takes the decoding that fits the box now, decoding anew if none does.
    void fitBox();
    void setPicture(const Decoded& decoded);

    const QString path_;
    QSize full_;
    qreal ratio_ = 1;
    int shrink_ = 0;
    std::vector<std::pair<int, std::future<Decoded>>> decoding_; // by shrink, until taken
    QList<Decoded> decoded_;                      // at ratio_
};
